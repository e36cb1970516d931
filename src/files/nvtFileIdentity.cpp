#include "files/nvtFileIdentity.h"

nvtFileIdentity::nvtFileIdentity(const struct stat& st)
    : _known(true), _device(st.st_dev), _inode(st.st_ino), _size(st.st_size), _modified(st.st_mtim),
      _owner(st.st_uid), _mode(st.st_mode & 07777) {}

nvtFileIdentity nvtFileIdentity::of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? nvtFileIdentity(st) : nvtFileIdentity();
}

nvtFileIdentity nvtFileIdentity::of(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? nvtFileIdentity(st) : nvtFileIdentity();
}

bool nvtFileIdentity::operator==(const nvtFileIdentity& other) const {
  if (_known != other._known) return false;
  if (!_known) return true;
  return _device == other._device && _inode == other._inode && _size == other._size &&
         _modified.tv_sec == other._modified.tv_sec && _modified.tv_nsec == other._modified.tv_nsec;
}
