#include "model/nvtAtomLetters.h"

void nvtAtomLetters::assignBytes(const char* p, size_t n) {
  release();
  if (n <= kInline) {
    std::uintptr_t v = 1 | (static_cast<std::uintptr_t>(n) << 1);
    for (size_t i = 0; i < n; ++i)
      v |= static_cast<std::uintptr_t>(static_cast<unsigned char>(p[i])) << (8 * (i + 1));
    _v = v;
  } else {
    _v = reinterpret_cast<std::uintptr_t>(new std::string(p, n));
  }
}

void nvtAtomLetters::assignCodes(const wxStringCharType* p, size_t n) {
  char small[kInline];
  std::string large;
  char* bytes = small;
  if (n > kInline) {
    large.resize(n);
    bytes = &large[0];
  }
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<unsigned long>(p[i]) > 0xFF) {
      release();
      _v = reinterpret_cast<std::uintptr_t>(new wxString(p, n)) | 2;
      return;
    }
    bytes[i] = static_cast<char>(p[i]);
  }
  assignBytes(bytes, n);
}

void nvtAtomLetters::assign(const wxString& s) { assignCodes(s.wx_str(), s.length()); }

wxString nvtAtomLetters::str() const { return str(0, size()); }

wxString nvtAtomLetters::str(size_t first, size_t count) const {
  char scratch[kInline];
  const char* p = bytes(scratch);
  if (!p) return wide()->Mid(first, count);
  // Each byte is the letter of that code: widened here, which for a
  // syllable of millions of letters is many times faster than a converter.
  std::wstring w(count, L'\0');
  for (size_t i = 0; i < count; ++i) w[i] = static_cast<unsigned char>(p[first + i]);
  return wxString(w);
}
