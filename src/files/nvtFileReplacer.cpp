#include "files/nvtFileReplacer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/string.h>

namespace {

const char* const kTempTag = ".norvantis-save-";
const char* const kCopyTag = ".norvantis-backup-";

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string tempFolder() {
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/";
}

// Creates a new file "<lead><name><tag>XXXXXX" in folder, the name cut (at a
// whole character) so that it fits the folder's limit; its path goes to path.
int makeScratch(const std::string& folder, const std::string& name, const char* lead, const char* tag,
                std::string& path) {
  long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = 255;
  const size_t fixed = std::string(lead).size() + std::string(tag).size() + 6;
  size_t keep = name.size();
  if (fixed + keep > static_cast<size_t>(limit)) {
    keep = static_cast<size_t>(limit) > fixed ? limit - fixed : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  }
  path = folder + (folder.back() == '/' ? "" : "/") + lead + name.substr(0, keep) + tag + "XXXXXX";
  const int fd = mkostemp(&path[0], O_CLOEXEC);
  if (fd < 0) path.clear();
  return fd;
}

// Makes a rename or a new file in folder last through a power cut.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Copies the whole content of from over the start of to; size gets its length.
bool copyAll(int from, int to, off_t& size) {
  char buf[65536];
  size = 0;
  for (;;) {
    const ssize_t got = pread(from, buf, sizeof buf, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = pwrite(to, buf + put, got - put, size + put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      put += n;
    }
    size += got;
  }
}

}  // namespace

nvtFileReplacer::nvtFileReplacer(const std::string& path) : _target(path) {}

nvtFileReplacer::~nvtFileReplacer() { abandon(); }

bool nvtFileReplacer::open() {
  // Saving over a symbolic link replaces the file it names.
  if (char* real = realpath(_target.c_str(), nullptr)) {
    _target = real;
    free(real);
  }
  struct stat old;
  if (stat(_target.c_str(), &old) != 0) {
    // A new file gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    return openTemp(0666 & ~mask, nullptr);
  }
  // Only a regular file is replaced, and only one that may be written.
  if (!S_ISREG(old.st_mode) || access(_target.c_str(), W_OK) != 0) return false;
  return openTemp(old.st_mode & 07777, &old) || openInPlace();
}

bool nvtFileReplacer::openTemp(mode_t mode, const struct stat* old) {
  const int fd = makeScratch(folderOf(_target), nameOf(_target), ".", kTempTag, _temp);
  if (fd < 0) return false;
  bool ok = true;
  if (old) {
    // The new file takes the old one's owner and group, or is not used: so
    // no file reaches a new owner, and set-id bits stay with their owner.
    struct stat made;
    ok = fstat(fd, &made) == 0;
    if (ok && (made.st_uid != old->st_uid || made.st_gid != old->st_gid))
      ok = fchown(fd, old->st_uid, old->st_gid) == 0;
    // After the owner, which clears set-id bits.
    ok = ok && fchmod(fd, mode) == 0;
  } else {
    fchmod(fd, mode);
  }
  if (ok) _stream = fdopen(fd, "wb");
  if (!_stream) {
    close(fd);
    unlink(_temp.c_str());
    _temp.clear();
  }
  return _stream != nullptr;
}

bool nvtFileReplacer::openInPlace() {
  _fd = ::open(_target.c_str(), O_RDWR | O_CLOEXEC);
  if (_fd < 0) return false;
  // A synced copy of the old content, beside it or else in the temporary
  // folder, before the file changes.
  std::string folder = folderOf(_target);
  int copy = makeScratch(folder, nameOf(_target), "", kCopyTag, _copy);
  if (copy < 0) {
    folder = tempFolder();
    copy = makeScratch(folder, nameOf(_target), "", kCopyTag, _copy);
  }
  off_t size = 0;
  bool ok = copy >= 0 && copyAll(_fd, copy, size) && fsync(copy) == 0;
  if (copy >= 0) ok = close(copy) == 0 && ok;
  if (ok) syncFolder(folder);
  const int out = ok ? fcntl(_fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (out >= 0) _stream = fdopen(out, "wb");
  if (!_stream) {
    if (out >= 0) close(out);
    if (copy >= 0) unlink(_copy.c_str());
    _copy.clear();
    close(_fd);
    _fd = -1;
  }
  return _stream != nullptr;
}

bool nvtFileReplacer::commit() {
  if (!_stream) return false;
  bool ok = fflush(_stream) == 0 && !ferror(_stream);
  const off_t length = ftello(_stream);
  // Written in place: the rest of the old content goes.
  if (_fd >= 0) ok = ok && length >= 0 && ftruncate(_fd, length) == 0;
  // The data reaches the disk before it replaces the old.
  ok = ok && fsync(fileno(_stream)) == 0;
  ok = fclose(_stream) == 0 && ok;
  _stream = nullptr;
  if (_fd >= 0) {
    if (!ok) {
      restore();
      return false;
    }
    unlink(_copy.c_str());
    _copy.clear();
    close(_fd);
    _fd = -1;
    return true;
  }
  ok = ok && rename(_temp.c_str(), _target.c_str()) == 0;
  if (ok)
    syncFolder(folderOf(_target));
  else
    unlink(_temp.c_str());
  _temp.clear();
  return ok;
}

void nvtFileReplacer::abandon() {
  if (!_stream) return;
  fclose(_stream);
  _stream = nullptr;
  if (_fd >= 0) {
    restore();
  } else {
    unlink(_temp.c_str());
    _temp.clear();
  }
}

bool nvtFileReplacer::restore() {
  // The copy goes only once the old content is whole again.
  const int copy = ::open(_copy.c_str(), O_RDONLY | O_CLOEXEC);
  off_t size = 0;
  const bool ok = copy >= 0 && copyAll(copy, _fd, size) && ftruncate(_fd, size) == 0 && fsync(_fd) == 0;
  if (copy >= 0) close(copy);
  close(_fd);
  _fd = -1;
  if (ok) {
    unlink(_copy.c_str());
    _copy.clear();
  } else {
    wxLogError("The old content of \"%s\" is kept in \"%s\".", wxString(_target.c_str(), wxConvFile),
               wxString(_copy.c_str(), wxConvFile));
  }
  return ok;
}
