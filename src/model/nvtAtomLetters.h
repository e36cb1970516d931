// The letters of one atom, held as the 8-bit bytes they are: up to seven in
// the eight bytes of the field itself, longer ones on the heap; a string is
// made only when one is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <wx/string.h>

class nvtAtomLetters {
public:
  static const size_t kInline = 7;

  nvtAtomLetters() = default;
  nvtAtomLetters(const nvtAtomLetters& other) : _v(other._v) {
    if (!isInline()) copyHeap();
  }
  nvtAtomLetters& operator=(const nvtAtomLetters& other) {
    if (this != &other) {
      release();
      _v = other._v;
      if (!isInline()) copyHeap();
    }
    return *this;
  }
  ~nvtAtomLetters() { release(); }

  void assign(const wxString& s);
  // Latin-1 bytes, one per letter.
  void assignBytes(const char* p, size_t n);
  // Character codes, one per letter.
  void assignCodes(const wxStringCharType* p, size_t n);
  wxString str() const;
  // Letters first to first + count (within size()).
  wxString str(size_t first, size_t count) const;
  // Adds the letters at the end of s.
  void appendTo(wxString& s) const;

  size_t size() const {
    if (isInline()) return (_v >> 1) & 7;
    return isWide() ? wide()->length() : narrow()->size();
  }
  bool empty() const { return size() == 0; }
  // The code of letter i (below size()).
  unsigned int at(size_t i) const {
    if (isInline()) return static_cast<unsigned int>((_v >> (8 * (i + 1))) & 0xFF);
    return isWide() ? (*wide())[i].GetValue() : static_cast<unsigned char>((*narrow())[i]);
  }
  // Whether the letters are exactly these n characters.
  bool sameAs(const wxStringCharType* p, size_t n) const {
    if (n != size()) return false;
    for (size_t i = 0; i < n; ++i)
      if (at(i) != static_cast<unsigned int>(p[i])) return false;
    return true;
  }
  // The letters as bytes (copied into scratch when held inline); nullptr
  // when one of them lies above U+00FF.
  const char* bytes(char (&scratch)[kInline]) const {
    if (isInline()) {
      for (size_t i = 0, n = size(); i < n; ++i) scratch[i] = static_cast<char>(at(i));
      return scratch;
    }
    return isWide() ? nullptr : narrow()->data();
  }

private:
  static void appendBytes(wxString& s, const char* p, size_t n);

  // Inline: bit 0 set, the count in bits 1 to 3, letter i in byte i + 1.
  // On the heap: the address of a std::string of bytes, or (bit 1 set) of a
  // wxString for letters beyond Latin-1; heap blocks are aligned, so bit 0
  // is clear.
  bool isInline() const { return (_v & 1) != 0; }
  bool isWide() const { return (_v & 2) != 0; }
  std::string* narrow() const { return reinterpret_cast<std::string*>(_v); }
  wxString* wide() const { return reinterpret_cast<wxString*>(_v & ~std::uintptr_t(3)); }
  void copyHeap() {
    _v = isWide() ? reinterpret_cast<std::uintptr_t>(new wxString(*wide())) | 2
                  : reinterpret_cast<std::uintptr_t>(new std::string(*narrow()));
  }
  void release() {
    if (!isInline()) {
      if (isWide())
        delete wide();
      else
        delete narrow();
    }
    _v = 1;
  }

  std::uintptr_t _v = 1;
};
