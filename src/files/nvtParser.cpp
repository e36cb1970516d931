#include "files/nvtParser.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/ffile.h>
#include "files/nvtByteSource.h"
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

// Why the file fd is no document at all; 0 when it is one. Every reader here
// stops at a byte of 0x80 or more and at a read error; a file that holds
// nothing but control characters and blanks before that place would give no
// text at all (an image, a compressed file): kNotADocument, or the error
// number of the read that failed there. A file that ends first is a
// document, empty or blank, as is one with any other character first. A
// UTF-8 byte-order mark at the start is skipped, as the readers skip it; a
// UTF-16 one makes a UTF-16 text (kUtf16Text), which no reader here reads.
// The file is read with pread, so that its stream stays at the start.
int holdsText(int fd) {
  unsigned char buf[65536];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, buf, sizeof buf, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno != 0 ? errno : EIO;
    if (got == 0) return 0;
    ssize_t i = 0;
    if (at == 0) {
      if (nvtByteSource::isUtf16(buf, static_cast<size_t>(got))) return nvtFileError::kUtf16Text;
      i = static_cast<ssize_t>(nvtByteSource::utf8MarkLength(buf, static_cast<size_t>(got)));
    }
    for (; i < got; ++i) {
      if (buf[i] >= 0x80) return nvtFileError::kNotADocument;
      if (buf[i] > ' ' && buf[i] != 0x7F) return 0;
    }
    at += got;
  }
}

}  // namespace

FILE* nvtParser::openStream(const wxString& fileName) {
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
    cannotOpen(fileName, err);
  }
  return stream;
}

void nvtParser::cannotOpen(const wxString& fileName, int err) {
  // The system's reason on a line of its own; for a link that leads
  // nowhere, where it leads.
  _errorMsg = "Could not open file \"" + fileName + "\"\n" + nvtFileError::text(err, fileName) + "\n";
  _errorFatal = true;
}

bool nvtParser::open(const wxString& fileName) {
  _errorMsg = "Unknown error parsing file.";
  _errorFatal = false;
  FILE* stream = openStream(fileName);
  if (!stream) return false;
  const int err = holdsText(fileno(stream));
  if (err != 0) {
    fclose(stream);
    cannotOpen(fileName, err);
    return false;
  }
  _opened.Attach(stream, fileName);
  _openedName = fileName;
  return true;
}

bool nvtParser::beginParse(const wxString& fileName, inputFile& in) {
  _errorMsg = "Unknown error parsing file.";
  _errorFatal = false;
  if (_opened.IsOpened() && fileName == _openedName) {
    in.file.Attach(_opened.Detach(), fileName);
    return true;
  }
  FILE* stream = openStream(fileName);
  if (!stream) return false;
  in.file.Attach(stream, fileName);
  return true;
}
