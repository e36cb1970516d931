// The bytes of an open file one at a time, read from it in large pieces; a
// byte of 0x80 or more counts as a failure, as in every document format here.
#pragma once

#include <cstddef>
#include <wx/ffile.h>

class nvtByteSource {
public:
  explicit nvtByteSource(wxFFile& file) : _file(file) {}
  nvtByteSource(const nvtByteSource&) = delete;
  nvtByteSource& operator=(const nvtByteSource&) = delete;

  enum result_t { BYTE, END, FAILED };
  // The next byte in c; END at the end of the file, FAILED on a read error
  // or a byte above 7 bits (which is then in c).
  result_t next(unsigned char& c) {
    if (_pos == _len) {
      _len = _file.Read(_buf, sizeof _buf);
      _pos = 0;
      if (_len == 0) return _file.Error() ? FAILED : END;
    }
    c = _buf[_pos++];
    return c >= 0x80 ? FAILED : BYTE;
  }

private:
  wxFFile& _file;
  unsigned char _buf[65536];
  size_t _pos = 0, _len = 0;
};
