// The bytes of an open file one at a time, read from it in large pieces; a
// byte of 0x80 or more counts as a failure, as in every document format here,
// and says on which line reading stopped.
#pragma once

#include <cstddef>
#include <wx/ffile.h>
#include <wx/string.h>

class nvtByteSource {
public:
  // Reads file from where it stands, which is its start: a UTF-8 byte-order
  // mark there (other editors write one before plain ASCII) is skipped.
  explicit nvtByteSource(wxFFile& file) : _file(file) {}
  nvtByteSource(const nvtByteSource&) = delete;
  nvtByteSource& operator=(const nvtByteSource&) = delete;

  enum result_t { BYTE, END, FAILED };
  // The next byte in c; END at the end of the file, FAILED on a read error
  // or a byte above 7 bits (which is then in c).
  result_t next(unsigned char& c) {
    if (_pos == _len && !fill()) return _readError != 0 ? FAILED : END;
    c = _buf[_pos++];
    _line += _afterLineEnd;
    _afterLineEnd = c == '\n';
    if (c < 0x80) return BYTE;
    _badByte = c;
    return FAILED;
  }

  // How many bytes at the start of a file are a UTF-8 byte-order mark: 3 or 0.
  static size_t utf8MarkLength(const unsigned char* start, size_t size);
  // Whether a file that starts so is UTF-16 text, by its byte-order mark.
  static bool isUtf16(const unsigned char* start, size_t size);

  // Where reading stopped after FAILED, and why, as a line of a reader's
  // message: "Reading stopped at a byte outside 7-bit ASCII, 0xE9, at line 2."
  wxString stopped() const;
  // The same line for a reason of the reader's own, at the byte last read.
  wxString stoppedAt(const wxString& why) const;

private:
  // Reads the next piece; false at the end of the file or on a read error.
  bool fill();

  wxFFile& _file;
  unsigned char _buf[65536];
  size_t _pos = 0, _len = 0;
  bool _atStart = true;
  int _line = 1;  // of the byte last read, or of the one a read error kept
  bool _afterLineEnd = false;
  int _badByte = -1;
  int _readError = 0;
};
