#include "files/nvtByteSource.h"

#include <cerrno>
#include <cstdio>
#include "files/nvtFileError.h"

size_t nvtByteSource::utf8MarkLength(const unsigned char* start, size_t size) {
  return size >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF ? 3 : 0;
}

bool nvtByteSource::isUtf16(const unsigned char* start, size_t size) {
  return size >= 2 && ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF));
}

bool nvtByteSource::fill() {
  if (_readError != 0) return false;
  // Read with the stream itself, so that the system's reason is at hand.
  FILE* fp = _file.fp();
  errno = 0;
  _len = fp ? std::fread(_buf, 1, sizeof _buf, fp) : 0;
  _pos = 0;
  if (_len == 0) {
    if (!fp || std::ferror(fp)) {
      _readError = errno != 0 ? errno : EIO;
      // The byte that could not be read stands after the last one read.
      _line += _afterLineEnd;
      _afterLineEnd = false;
    }
    return false;
  }
  if (_atStart) {
    _atStart = false;
    _pos = utf8MarkLength(_buf, _len);
    if (_pos == _len) return fill();
  }
  return true;
}

wxString nvtByteSource::stopped() const {
  if (_readError != 0) return stoppedAt("a read error (" + nvtFileError::text(_readError) + ")");
  return stoppedAt(wxString::Format("a byte outside 7-bit ASCII, 0x%02X", _badByte));
}

wxString nvtByteSource::stoppedAt(const wxString& why) const {
  return wxString::Format("Reading stopped at %s, at line %d.\n", why, _line);
}
