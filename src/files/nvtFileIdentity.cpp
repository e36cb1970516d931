#include "files/nvtFileIdentity.h"

#include <cerrno>
#include <cstdint>
#include <linux/limits.h>
#include <sys/xattr.h>
#include <vector>

namespace {

const char* const kAccessList = "system.posix_acl_access";
const char* const kFolderList = "system.posix_acl_default";
// The stored list: a version, then entries of a tag, the rights and an id,
// little-endian.
const uint32_t kListVersion = 2;
const uint16_t kOwningGroupTag = 0x04;
const size_t kHeaderSize = 4, kEntrySize = 8;

uint32_t little(const unsigned char* at, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = bytes; i-- > 0;) value = value << 8 | at[i];
  return value;
}

ssize_t readList(const char* path, int fd, void* buf, size_t size) {
  return path ? getxattr(path, kAccessList, buf, size) : fgetxattr(fd, kAccessList, buf, size);
}

// The owning group's entry of the file's access list, as group bits; all of
// them when the file has no list (its group bits are then the group's own).
mode_t groupEntryOf(const char* path, int fd) {
  unsigned char small[1024];
  std::vector<unsigned char> large;
  const unsigned char* list = small;
  ssize_t n = readList(path, fd, small, sizeof small);
  if (n < 0 && errno == ERANGE) {
    large.resize(XATTR_SIZE_MAX);
    list = large.data();
    n = readList(path, fd, large.data(), large.size());
  }
  if (n < static_cast<ssize_t>(kHeaderSize) || little(list, 4) != kListVersion) return 0070;
  for (size_t at = kHeaderSize; at + kEntrySize <= static_cast<size_t>(n); at += kEntrySize)
    if (little(list + at, 2) == kOwningGroupTag) return (little(list + at + 2, 2) & 07) << 3;
  return 0070;
}

}  // namespace

nvtFileIdentity::nvtFileIdentity(const struct stat& st, const char* listPath, int fd)
    : _known(true), _device(st.st_dev), _inode(st.st_ino), _size(st.st_size), _modified(st.st_mtim),
      _owner(st.st_uid), _mode(st.st_mode & 07777), _groupEntry(groupEntryOf(listPath, fd)) {}

nvtFileIdentity nvtFileIdentity::of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? nvtFileIdentity(st, path.c_str(), -1) : nvtFileIdentity();
}

nvtFileIdentity nvtFileIdentity::of(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? nvtFileIdentity(st, nullptr, fd) : nvtFileIdentity();
}

mode_t nvtFileIdentity::modeAgainAt(const std::string& path) const {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const bool folderList = getxattr(folder.c_str(), kFolderList, nullptr, 0) > 0;
  return 0666 & (folderList ? _mode : _mode & (~mode_t(0070) | _groupEntry));
}

bool nvtFileIdentity::operator==(const nvtFileIdentity& other) const {
  if (_known != other._known) return false;
  if (!_known) return true;
  return _device == other._device && _inode == other._inode && _size == other._size &&
         _modified.tv_sec == other._modified.tv_sec && _modified.tv_nsec == other._modified.tv_nsec;
}
