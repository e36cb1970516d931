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

wxString nvtAtomLetters::str() const {
  wxString s;
  appendTo(s);
  return s;
}

wxString nvtAtomLetters::str(size_t first, size_t count) const {
  char scratch[kInline];
  const char* p = bytes(scratch);
  if (!p) return wide()->Mid(first, count);
  wxString s;
  appendBytes(s, p + first, count);
  return s;
}

void nvtAtomLetters::appendTo(wxString& s) const {
  char scratch[kInline];
  const char* p = bytes(scratch);
  if (p)
    appendBytes(s, p, size());
  else
    s += *wide();
}

// Each byte is the letter of that code: widened in place in the string's own
// buffer, which for a syllable of millions of letters is many times faster
// than a converter or a string made first and copied.
void nvtAtomLetters::appendBytes(wxString& s, const char* p, size_t n) {
  const size_t at = s.length();
  s.append(n, wxUniChar(0));
  wxString::iterator out = s.begin() + at;
  for (size_t i = 0; i < n; ++i, ++out) *out = wxUniChar(static_cast<wchar_t>(static_cast<unsigned char>(p[i])));
}
