#include "files/nvtFileReplacer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ctime>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include "files/nvtFileError.h"

namespace {

const char* const kTempTag = ".norvantis-save-";
const char* const kCopyTag = ".norvantis-copy-";
// Earlier versions named their copies so while they were being made.
const char* const kEarlierCopyTag = ".norvantis-backup-";
const char* const kAccessList = "system.posix_acl_access";

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path as one file name that still tells where it leads: "/a/b.zyl" as "%a%b.zyl".
std::string pathAsName(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '/', '%');
  return name;
}

std::string tempFolder() {
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/";
}

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The letters that end a scratch name, six of them.
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t kRandomLetters = 6;

// Six letters of a scratch name that no other save is likely to pick.
std::string randomLetters() {
  unsigned char bytes[kRandomLetters];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No random bytes yet: the process, the clock and a count still differ.
    static unsigned long count = 0;
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = (static_cast<unsigned long long>(getpid()) << 32) ^ now.tv_nsec ^ now.tv_sec ^ ++count;
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string letters;
  for (unsigned char b : bytes) letters += kLetters[b % (sizeof kLetters - 1)];
  return letters;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

// The start of a scratch name in folder, "<lead><name><tag>", before its six
// random letters; name is cut at a whole character so that the whole fits
// the folder's limit: its end goes, or its start when keepEnd.
std::string scratchStart(const std::string& folder, const std::string& name, const char* lead, const char* tag,
                         bool keepEnd) {
  long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = 255;
  const size_t fixed = std::string(lead).size() + std::string(tag).size() + kRandomLetters;
  std::string part = name;
  if (fixed + part.size() > static_cast<size_t>(limit)) {
    const size_t keep = static_cast<size_t>(limit) > fixed ? limit - fixed : 0;
    if (keepEnd) {
      size_t from = name.size() - keep;
      while (from < name.size() && continues(name[from])) ++from;
      part = name.substr(from);
    } else {
      size_t to = keep;
      while (to > 0 && continues(name[to])) --to;
      part = name.substr(0, to);
    }
  }
  return lead + part + tag;
}

// Creates a new file named by scratchStart and six random letters in folder,
// asking for mode (the umask or the folder's default access list then
// decides, as for any new file). Its path goes to path.
int makeScratch(const std::string& folder, const std::string& name, const char* lead, const char* tag,
                bool keepEnd, mode_t mode, std::string& path) {
  const std::string start = inFolder(folder, scratchStart(folder, name, lead, tag, keepEnd));
  for (int tries = 0; tries < 1000; ++tries) {
    path = start + randomLetters();
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int err = errno;
  path.clear();
  errno = err;
  return -1;
}

// Writes size bytes of buf to fd from offset on; false, with errno, when the
// system could not. A write that takes nothing is a full disk.
bool writeAt(int fd, const char* buf, size_t size, off_t offset) {
  for (size_t put = 0; put < size;) {
    const ssize_t n = pwrite(fd, buf + put, size - put, offset + static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    put += static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename or a new file in folder last through a power cut; false,
// with errno, when the system says it could not. A folder that cannot be
// opened, or whose file system syncs no folders, has nothing to sync.
bool syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = nvtFileReplacer::syncCall(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int err = errno;
  close(fd);
  errno = err;
  return ok;
}

// Copies the whole content of from over the start of to; size gets its length.
bool copyAll(int from, int to, off_t& size) {
  char buf[65536];
  size = 0;
  for (;;) {
    const ssize_t got = pread(from, buf, sizeof buf, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    if (!writeAt(to, buf, static_cast<size_t>(got), size)) return false;
    size += got;
  }
}

// Where the copy of the old content of a file written in place goes: the
// folder, the name it starts with, which end of the name stays when the name
// is too long, and what tells the file from any other there (its name beside
// it, its path elsewhere).
struct copyPlace {
  std::string folder, name;
  bool keepEnd;
  std::string key;
};

copyPlace copyBeside(const std::string& target) { return {folderOf(target), nameOf(target), false, nameOf(target)}; }

copyPlace copyInTemp(const std::string& target) { return {tempFolder(), pathAsName(target), true, target}; }

// Sixteen hex digits that differ for different keys (64-bit FNV-1a).
std::string keyCode(const std::string& key) {
  unsigned long long hash = 14695981039346656037ULL;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char hex[17];
  snprintf(hex, sizeof hex, "%016llx", hash);
  return hex;
}

// The start of the names of the copies of one file, before six letters: its
// name (or spelled path) and the tag where that fits whole and the key holds
// no "%"; else what fits of it, "%%" and the key's code. Only the latter
// holds "%%", so no two files' copies share a start.
std::string copyStart(const copyPlace& place) {
  const std::string whole = place.name + kCopyTag;
  if (place.key.find('%') == std::string::npos &&
      scratchStart(place.folder, place.name, "", kCopyTag, place.keepEnd) == whole)
    return whole;
  const std::string tag = "%%" + keyCode(place.key) + kCopyTag;
  return scratchStart(place.folder, place.name, "", tag.c_str(), place.keepEnd);
}

// The start of the names that earlier versions gave the copies of a file
// beside it, where that is the file's whole name, which no other file's copy
// took; empty where the name was cut.
std::string earlierCopyStart(const copyPlace& beside) {
  const std::string whole = beside.name + kEarlierCopyTag;
  return scratchStart(beside.folder, beside.name, "", kEarlierCopyTag, false) == whole ? whole : std::string();
}

// Whether entry is a name that makeScratch gives from start.
bool isScratchOf(const std::string& entry, const std::string& start) {
  if (entry.size() != start.size() + kRandomLetters || entry.compare(0, start.size(), start) != 0) return false;
  for (size_t i = start.size(); i < entry.size(); ++i)
    if (!strchr(kLetters, entry[i]) || entry[i] == '\0') return false;
  return true;
}

// A file without a name in folder, to be named through /proc once it is
// whole; where either is missing, the error of a file system without them.
int openUnnamed(const char* folder, mode_t mode) {
  if (access("/proc/self/fd", X_OK) != 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

// A file in place's folder for a copy that no look-up for copies finds while
// it is made: one without a name, or where the file system has none such, one
// under a save's scratch name (its path goes to scratch). Asked for as 0600,
// it is closed to group and others, whatever the folder's default list.
int makeCopyFile(const copyPlace& place, std::string& scratch) {
  scratch.clear();
  const int fd = nvtFileReplacer::unnamedFileCall(place.folder.c_str(), 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  return makeScratch(place.folder, place.name, ".", kTempTag, place.keepEnd, 0600, scratch);
}

// Gives the copy fd, whole and synced, its name in folder: start and six
// random letters, replacing nothing. A copy without a name gets it through
// /proc; one under a scratch name is renamed (scratch is then emptied). Its
// path goes to path; false, with errno, when it could not be named.
bool nameCopy(int fd, std::string& scratch, const std::string& start, std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < 1000; ++tries) {
    path = start + randomLetters();
    int named;
    if (scratch.empty()) {
      named = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    } else {
      named = nvtFileReplacer::noReplaceRenameCall(scratch.c_str(), path.c_str());
      // The file system renames only over what is there: a second name, or
      // without those, a rename while the name is still free.
      if (named != 0 && (errno == EINVAL || errno == ENOSYS)) {
        named = link(scratch.c_str(), path.c_str());
        if (named == 0) {
          unlink(scratch.c_str());
        } else if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
          struct stat st;
          if (lstat(path.c_str(), &st) == 0)
            errno = EEXIST;
          else
            named = rename(scratch.c_str(), path.c_str());
        }
      }
      if (named == 0) scratch.clear();
    }
    if (named == 0) return true;
    if (errno != EEXIST) break;
  }
  const int err = errno;
  path.clear();
  errno = err;
  return false;
}

// The names of the extended attributes of the file at path, each ended by a
// null; false, with errno, when they cannot be listed.
bool attributeNames(const std::string& path, std::string& names) {
  for (;;) {
    ssize_t n = listxattr(path.c_str(), nullptr, 0);
    if (n < 0) return false;
    names.resize(n);
    n = listxattr(path.c_str(), &names[0], names.size());
    if (n >= 0) {
      names.resize(n);
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// The value of an extended attribute of the file at path, or of fd when path
// is null; false, with errno, when it cannot be read.
bool attribute(const char* path, int fd, const char* name, std::string& value) {
  for (;;) {
    ssize_t n = path ? getxattr(path, name, nullptr, 0) : fgetxattr(fd, name, nullptr, 0);
    if (n < 0) return false;
    value.resize(n);
    n = path ? getxattr(path, name, &value[0], value.size()) : fgetxattr(fd, name, &value[0], value.size());
    if (n >= 0) {
      value.resize(n);
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// Gives the file fd every extended attribute of the file at path, its access
// control list among them, and no access control list where that has none;
// false, with errno, when one cannot be given.
bool copyAttributes(const std::string& path, int fd) {
  std::string names;
  if (!attributeNames(path, names)) return errno == ENOTSUP;
  bool hasList = false;
  for (size_t at = 0; at < names.size(); at += strlen(&names[at]) + 1) {
    const char* name = &names[at];
    // A write takes a file's capabilities away, as the kernel does in place.
    if (strcmp(name, "security.capability") == 0) continue;
    hasList = hasList || strcmp(name, kAccessList) == 0;
    std::string value, made;
    if (!attribute(path.c_str(), -1, name, value)) return false;
    if (attribute(nullptr, fd, name, made) && made == value) continue;
    if (fsetxattr(fd, name, value.data(), value.size(), 0) != 0) return false;
  }
  // The new file may have taken a list from its folder's default.
  if (!hasList && fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  return true;
}

int renameNoReplace(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int renameExchange(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
}

// The file at path itself, a symbolic link not followed; unknown when there
// is none. Asked without the right to read it.
nvtFileIdentity entryAt(const std::string& path) {
  const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nvtFileIdentity();
  const nvtFileIdentity file = nvtFileIdentity::of(fd);
  close(fd);
  return file;
}

}  // namespace

int (*nvtFileReplacer::syncCall)(int fd) = fsync;
void (*nvtFileReplacer::beforePlacing)() = nullptr;
int (*nvtFileReplacer::noReplaceRenameCall)(const char* from, const char* to) = renameNoReplace;
int (*nvtFileReplacer::exchangeCall)(const char* from, const char* to) = renameExchange;
int (*nvtFileReplacer::unnamedFileCall)(const char* folder, mode_t mode) = openUnnamed;

nvtFileReplacer::nvtFileReplacer(const std::string& path, const nvtFileIdentity& last, mode_t newFileMode)
    : _target(path), _last(last), _newFileMode(newFileMode & 0666) {}

nvtFileReplacer::~nvtFileReplacer() { abandon(); }

bool nvtFileReplacer::fail(int err) {
  _error = err != 0 ? err : EIO;
  return false;
}

bool nvtFileReplacer::open() {
  _error = 0;
  // Saving over a symbolic link replaces the file it names; a link that
  // leads to no file, or round in a loop, is left as it is.
  struct stat link;
  const bool isLink = lstat(_target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  if (char* real = realpath(_target.c_str(), nullptr)) {
    _target = real;
    free(real);
  } else if (isLink) {
    return fail(errno);
  }
  _found = nvtFileIdentity::of(_target);
  // Another file than the one last read or written here is not written over
  // without a question; one deleted since is written again.
  if (_last.known() && _found.known() && _found != _last) return fail(nvtFileError::kChangedAtName);
  struct stat old;
  if (stat(_target.c_str(), &old) != 0) return errno == ENOENT ? openTemp(nullptr) : fail(errno);
  // Only a regular file is replaced, and only one that may be written.
  if (S_ISDIR(old.st_mode)) return fail(EISDIR);
  if (!S_ISREG(old.st_mode)) return fail(nvtFileError::kNotRegularFile);
  if (access(_target.c_str(), W_OK) != 0) return fail(errno);
  _replacing = true;
  _mode = old.st_mode & 07777;
  // A file of several names stays one file, each name showing the new content.
  if (old.st_nlink > 1) return openInPlace();
  if (openTemp(&old)) return true;
  // Why no file could be put beside it is not why the save fails: in place
  // it may still succeed.
  _error = 0;
  return openInPlace();
}

bool nvtFileReplacer::openTemp(const struct stat* old) {
  // A file new to its folder is created as any program creates one; a
  // replacement gets the old one's mode only once its content is written.
  const mode_t mode = old ? 0600 : _last.known() ? _last.modeAgainAt(_target) : _newFileMode;
  const int fd = makeScratch(folderOf(_target), nameOf(_target), ".", kTempTag, false, mode, _temp);
  if (fd < 0) return fail(errno);
  bool ok = true;
  if (old) {
    // The new file takes the old one's owner and group, attributes and
    // access list, or is not used: so no file reaches a new owner, set-id
    // bits stay with their owner, and no one gains a right. Its mode follows
    // the content, since a write clears set-id bits.
    struct stat made;
    ok = fstat(fd, &made) == 0;
    if (ok && (made.st_uid != old->st_uid || made.st_gid != old->st_gid))
      ok = fchown(fd, old->st_uid, old->st_gid) == 0;
    ok = ok && copyAttributes(_target, fd);
  } else if (_last.known()) {
    ok = keepRightsOfDeleted(fd);
  }
  if (ok) _stream = fdopen(fd, "wb");
  if (!_stream) {
    const int err = errno;
    close(fd);
    unlink(_temp.c_str());
    _temp.clear();
    return fail(err);
  }
  return true;
}

bool nvtFileReplacer::keepRightsOfDeleted(int fd) {
  // The group stays where it may; another group gets no rights.
  struct stat made;
  if (fstat(fd, &made) != 0) return false;
  const bool sameGroup = made.st_gid == _last.group() || fchown(fd, static_cast<uid_t>(-1), _last.group()) == 0;
  const mode_t withoutGroup = made.st_mode & 0666 & ~mode_t(0070);
  // A list the new file took from its folder's default may let others in:
  // the deleted file's own instead, or none.
  std::string taken;
  if (!attribute(nullptr, fd, kAccessList, taken)) {
    if (errno != ENODATA && errno != ENOTSUP) return false;
    return sameGroup || fchmod(fd, withoutGroup) == 0;
  }
  const std::string own = _last.accessListAgain(sameGroup);
  if (!own.empty()) return fsetxattr(fd, kAccessList, own.data(), own.size(), 0) == 0;
  // Without the list the mode stays: it asked for no more than the deleted
  // file's, and the list cut it.
  if (fremovexattr(fd, kAccessList) != 0) return false;
  return sameGroup || fchmod(fd, withoutGroup) == 0;
}

bool nvtFileReplacer::openInPlace() {
  _fd = ::open(_target.c_str(), O_RDWR | O_CLOEXEC);
  if (_fd < 0) return fail(errno);
  // A synced copy of the old content before the file changes: beside it, or
  // else in the temporary folder under a name that says where it belongs. It
  // takes that name only once it is whole and synced.
  copyPlace place = copyBeside(_target);
  std::string scratch;
  int copy = makeCopyFile(place, scratch);
  if (copy < 0) {
    place = copyInTemp(_target);
    copy = makeCopyFile(place, scratch);
  }
  off_t size = 0;
  bool ok = copy >= 0 && copyAll(_fd, copy, size) && syncCall(copy) == 0 &&
            nameCopy(copy, scratch, inFolder(place.folder, copyStart(place)), _copy);
  int err = errno;
  if (copy >= 0 && close(copy) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && !syncFolder(place.folder)) {
    ok = false;
    err = errno;
  }
  // The new content is gathered whole before the old file changes at all.
  if (ok) _stream = open_memstream(&_memory, &_memorySize);
  if (!_stream) {
    if (ok) err = errno;
    if (!_copy.empty()) unlink(_copy.c_str());
    if (!scratch.empty()) unlink(scratch.c_str());
    _copy.clear();
    close(_fd);
    _fd = -1;
    return fail(err);
  }
  return true;
}

bool nvtFileReplacer::commit() {
  if (!_stream) return false;
  _error = 0;
  _folderSyncError = 0;
  errno = 0;
  bool ok = fflush(_stream) == 0 && !ferror(_stream);
  int err = errno;
  if (_fd >= 0) return commitInPlace(ok, err);
  const int fd = fileno(_stream);
  if (ok && _replacing && fchmod(fd, _mode) != 0) {
    ok = false;
    err = errno;
  }
  // The data reaches the disk before it replaces the old.
  if (ok && syncCall(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) _written = nvtFileIdentity::of(fd);
  if (fclose(_stream) != 0 && ok) {
    ok = false;
    err = errno;
  }
  _stream = nullptr;
  if (ok) {
    if (beforePlacing) beforePlacing();
    err = placeTemp();
    ok = err == 0;
  }
  if (!ok) {
    unlink(_temp.c_str());
    _temp.clear();
    _written = nvtFileIdentity();
    return fail(err);
  }
  _temp.clear();
  // In place now; the folder's record of it may still not reach the disk.
  if (!syncFolder(folderOf(_target))) _folderSyncError = errno != 0 ? errno : EIO;
  return true;
}

int nvtFileReplacer::placeTemp() {
  // Over the file found at open: the two trade places in one step, so that
  // no file put at the name in the meantime is replaced unseen.
  if (_found.known()) {
    if (exchangeCall(_temp.c_str(), _target.c_str()) == 0) return keepExchanged();
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EXDEV && errno != ENOENT) return errno;
  }
  // The file system cannot trade places (or the name is empty): over the
  // file found at open, while the name holds it.
  const nvtFileIdentity now = nvtFileIdentity::of(_target);
  if (_found.known() && now.known()) {
    if (now != _found) return nvtFileError::kChangedAtName;
    return rename(_temp.c_str(), _target.c_str()) == 0 ? 0 : errno;
  }
  // No file at the name (none at open, or deleted since): one that another
  // program makes there in the last moment stays.
  if (noReplaceRenameCall(_temp.c_str(), _target.c_str()) == 0) return 0;
  if (errno == EEXIST) return nvtFileError::kChangedAtName;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system renames only over what is there: a second name, then
  // the temporary one goes.
  if (link(_temp.c_str(), _target.c_str()) == 0) {
    unlink(_temp.c_str());
    return 0;
  }
  if (errno == EEXIST) return nvtFileError::kChangedAtName;
  if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
  // Nor has it second names: a rename while the name is still free.
  struct stat st;
  if (lstat(_target.c_str(), &st) == 0) return nvtFileError::kChangedAtName;
  return rename(_temp.c_str(), _target.c_str()) == 0 ? 0 : errno;
}

int nvtFileReplacer::keepExchanged() {
  // What came out of the name is at the temporary name now.
  if (entryAt(_temp) == _found) {
    unlink(_temp.c_str());
    return 0;
  }
  // Another program's file: back to its name.
  if (exchangeCall(_temp.c_str(), _target.c_str()) != 0) {
    rename(_temp.c_str(), _target.c_str());
    _temp.clear();
  } else if (entryAt(_temp) != _written) {
    // A third file took the name in between; it is not this save's to remove.
    _temp.clear();
  }
  return nvtFileError::kChangedAtName;
}

bool nvtFileReplacer::commitInPlace(bool ok, int err) {
  errno = 0;
  if (fclose(_stream) != 0 && ok) {
    ok = false;
    err = errno;
  }
  _stream = nullptr;
  if (ok) {
    if (beforePlacing) beforePlacing();
    // Another program's file at the name, or its write into this one, is
    // not written over.
    if (nvtFileIdentity::of(_target) != _found || nvtFileIdentity::of(_fd) != _found) {
      ok = false;
      err = nvtFileError::kChangedAtName;
    }
  }
  if (!ok) {
    // The new content never became whole, or the name holds another
    // program's file: the old file is as it was.
    free(_memory);
    _memory = nullptr;
    closeInPlace();
    return fail(err);
  }
  // Only now does the old file change: the new content over it, the rest
  // of the old cut off, its mode kept, and all of it on the disk.
  ok = writeAt(_fd, _memory, _memorySize, 0) && ftruncate(_fd, static_cast<off_t>(_memorySize)) == 0;
  err = errno;
  free(_memory);
  _memory = nullptr;
  if (ok) keepMode(_fd);
  if (ok && syncCall(_fd) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    fail(err);
    restore();
    return false;
  }
  _written = nvtFileIdentity::of(_fd);
  closeInPlace();
  return true;
}

void nvtFileReplacer::closeInPlace() {
  unlink(_copy.c_str());
  _copy.clear();
  close(_fd);
  _fd = -1;
}

void nvtFileReplacer::abandon() {
  if (!_stream) return;
  fclose(_stream);
  _stream = nullptr;
  if (_fd >= 0) {
    free(_memory);
    _memory = nullptr;
    closeInPlace();
  } else {
    unlink(_temp.c_str());
    _temp.clear();
  }
}

void nvtFileReplacer::keepMode(int fd) {
  // A write by anyone but the superuser clears set-id bits; the owner may
  // set them again, anyone else leaves the file as the write left it.
  struct stat st;
  if (fstat(fd, &st) == 0 && (st.st_mode & 07777) != _mode) fchmod(fd, _mode);
}

bool nvtFileReplacer::restore() {
  // The copy goes only once the old content is whole again.
  const int copy = ::open(_copy.c_str(), O_RDONLY | O_CLOEXEC);
  off_t size = 0;
  bool ok = copy >= 0 && copyAll(copy, _fd, size) && ftruncate(_fd, size) == 0;
  if (ok) keepMode(_fd);
  ok = ok && syncCall(_fd) == 0;
  if (copy >= 0) close(copy);
  _written = nvtFileIdentity::of(_fd);
  close(_fd);
  _fd = -1;
  if (ok) {
    unlink(_copy.c_str());
    _copy.clear();
  }
  return ok;
}

std::vector<std::string> nvtFileReplacer::leftCopies(const std::string& path) {
  std::vector<std::string> found;
  if (path.empty()) return found;
  // Named after the file that a save writes: where the name leads.
  std::string target = path;
  if (char* real = realpath(path.c_str(), nullptr)) {
    target = real;
    free(real);
  }
  struct stat file;
  const bool fileThere = stat(target.c_str(), &file) == 0;
  const copyPlace places[] = {copyBeside(target), copyInTemp(target)};
  for (const copyPlace& place : places) {
    const bool beside = &place == &places[0];
    const std::string start = copyStart(place);
    // An earlier version named its copy while it made it: one beside the
    // file under the file's whole name is whole once the file changed after
    // it was last written, as a write in place does.
    const std::string earlier = beside && fileThere ? earlierCopyStart(place) : std::string();
    DIR* folder = opendir(place.folder.c_str());
    if (!folder) continue;
    std::vector<std::string> here;
    while (const dirent* entry = readdir(folder)) {
      const std::string copy = inFolder(place.folder, entry->d_name);
      struct stat st;
      if (lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      bool named;
      if (isScratchOf(entry->d_name, start)) {
        // Where anyone may put files, only the user's own, closed to others.
        named = beside || (st.st_uid == geteuid() && (st.st_mode & 077) == 0);
      } else {
        named = !earlier.empty() && isScratchOf(entry->d_name, earlier) &&
                (file.st_mtim.tv_sec != st.st_mtim.tv_sec ? file.st_mtim.tv_sec > st.st_mtim.tv_sec
                                                          : file.st_mtim.tv_nsec >= st.st_mtim.tv_nsec);
      }
      if (named) here.push_back(copy);
    }
    closedir(folder);
    std::sort(here.begin(), here.end());
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}
