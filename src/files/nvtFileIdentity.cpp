#include "files/nvtFileIdentity.h"

#include <cerrno>
#include <cstdint>
#include <linux/limits.h>
#include <string>
#include <sys/xattr.h>
#include <vector>

namespace {

const char* const kAccessList = "system.posix_acl_access";
const char* const kFolderList = "system.posix_acl_default";
// The stored list: a version, then entries of a tag, the rights and an id,
// little-endian.
const uint32_t kListVersion = 2;
const uint16_t kOwnerTag = 0x01, kOwningGroupTag = 0x04, kMaskTag = 0x10, kOthersTag = 0x20;
const size_t kHeaderSize = 4, kEntrySize = 8;

uint32_t little(const unsigned char* at, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = bytes; i-- > 0;) value = value << 8 | at[i];
  return value;
}

// The file's access list as the system stores it; empty when it has none.
std::string listOf(const char* path, int fd) {
  char small[1024];
  ssize_t n = path ? getxattr(path, kAccessList, small, sizeof small) : fgetxattr(fd, kAccessList, small, sizeof small);
  if (n >= 0) return std::string(small, n);
  if (errno != ERANGE) return std::string();
  std::vector<char> large(XATTR_SIZE_MAX);
  n = path ? getxattr(path, kAccessList, large.data(), large.size()) : fgetxattr(fd, kAccessList, large.data(), large.size());
  return n >= 0 ? std::string(large.data(), n) : std::string();
}

// Whether list holds entries in the form read here.
bool readable(const std::string& list) {
  return list.size() >= kHeaderSize && little(reinterpret_cast<const unsigned char*>(list.data()), 4) == kListVersion;
}

// The owning group's entry of an access list, as group bits; all of them
// when there is no list (the group bits are then the group's own).
mode_t groupEntryOf(const std::string& list) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(list.data());
  if (!readable(list)) return 0070;
  for (size_t at = kHeaderSize; at + kEntrySize <= list.size(); at += kEntrySize)
    if (little(bytes + at, 2) == kOwningGroupTag) return (little(bytes + at + 2, 2) & 07) << 3;
  return 0070;
}

}  // namespace

nvtFileIdentity::nvtFileIdentity(const struct stat& st, const char* listPath, int fd)
    : _known(true), _device(st.st_dev), _inode(st.st_ino), _size(st.st_size), _modified(st.st_mtim),
      _owner(st.st_uid), _group(st.st_gid), _mode(st.st_mode & 07777), _accessList(listOf(listPath, fd)) {}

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
  return 0666 & (folderList ? _mode : _mode & (~mode_t(0070) | groupEntryOf(_accessList)));
}

std::string nvtFileIdentity::accessListAgain(bool sameGroup) const {
  if (!readable(_accessList)) return std::string();
  std::string list = _accessList;
  auto tagAt = [&](size_t at) { return little(reinterpret_cast<const unsigned char*>(&list[at]), 2); };
  bool masked = false;
  for (size_t at = kHeaderSize; at + kEntrySize <= list.size(); at += kEntrySize) masked = masked || tagAt(at) == kMaskTag;
  // The right to execute goes from the entries that the mode shows; the
  // mask takes it from the others. The rights are the low bits of the
  // entry's second field.
  for (size_t at = kHeaderSize; at + kEntrySize <= list.size(); at += kEntrySize) {
    const uint16_t tag = tagAt(at);
    if (tag == kOwningGroupTag && !sameGroup)
      list[at + 2] = 0;
    else if (tag == kOwnerTag || tag == kMaskTag || tag == kOthersTag || (tag == kOwningGroupTag && !masked))
      list[at + 2] = static_cast<char>(list[at + 2] & 06);
  }
  return list;
}

bool nvtFileIdentity::operator==(const nvtFileIdentity& other) const {
  if (_known != other._known) return false;
  if (!_known) return true;
  return _device == other._device && _inode == other._inode && _size == other._size &&
         _modified.tv_sec == other._modified.tv_sec && _modified.tv_nsec == other._modified.tv_nsec;
}
