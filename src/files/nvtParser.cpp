#include "files/nvtParser.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/ffile.h>
#include "files/nvtFileError.h"

nvtParser::~nvtParser() {}

wxString nvtParser::getLastError() { return _errorMsg; }

bool nvtParser::getLastErrorWasFatal() { return _errorFatal; }

wxString nvtParser::anyCasePatterns(const wxString& ext) {
  const wxString lower = ext.Lower();
  wxString patterns;
  for (unsigned mask = 0; mask < (1u << lower.length()); ++mask) {
    wxString pattern = "*.";
    for (size_t i = 0; i < lower.length(); ++i)
      pattern += (mask >> i & 1) ? lower.Mid(i, 1).Upper() : lower.Mid(i, 1);
    patterns += (patterns.empty() ? "" : ";") + pattern;
  }
  return patterns;
}

namespace {

bool isRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

// Why what st describes is not read: a folder, or a pipe, device or socket.
int notRegular(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? EISDIR : nvtFileError::kNotRegularFile;
}

// The descriptor of the regular file at path, or -1 with the reason in err.
// A pipe must not be opened blocking (it would wait for a writer) and a
// device not at all, so the type is checked first and again on what was
// opened.
int openRegular(const char* path, int& err) {
  struct stat st;
  if (stat(path, &st) != 0) {
    err = errno;
    return -1;
  }
  if (!isRegular(st)) {
    err = notRegular(st);
    return -1;
  }
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  if (fstat(fd, &st) != 0 || !isRegular(st)) {
    err = isRegular(st) ? errno : notRegular(st);
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool nvtParser::beginParse(const wxString& fileName, inputFile& in) {
  _errorMsg = "Unknown error parsing file.";
  _errorFatal = false;
  // The name reaches the system as the toolkit's file-name conversion gives it,
  // as for every other file the program opens.
  const wxCharBuffer path = fileName.fn_str();
  int err = EILSEQ;  // a name the conversion could not give
  int fd = path.data() ? openRegular(path.data(), err) : -1;
  FILE* stream = fd >= 0 ? fdopen(fd, "r") : nullptr;
  if (!stream) {
    if (fd >= 0) {
      err = errno;
      close(fd);
    }
    // The system's reason on a line of its own.
    _errorMsg = "Could not open file \"" + fileName + "\"\n" + nvtFileError::text(err) + "\n";
    _errorFatal = true;
    return false;
  }
  in.file.Attach(stream, fileName);
  return true;
}
