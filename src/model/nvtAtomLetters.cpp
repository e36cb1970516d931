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

void nvtAtomLetters::assign(const wxString& s) {
  std::string bytes;
  bytes.reserve(s.length());
  for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
    const unsigned int c = (*it).GetValue();
    if (c > 0xFF) {
      release();
      _v = reinterpret_cast<std::uintptr_t>(new wxString(s)) | 2;
      return;
    }
    bytes += static_cast<char>(c);
  }
  assignBytes(bytes.data(), bytes.size());
}

wxString nvtAtomLetters::str() const {
  char scratch[kInline];
  if (const char* p = bytes(scratch)) return wxString(p, wxConvISO8859_1, size());
  return *wide();
}
