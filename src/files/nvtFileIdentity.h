// Which file a name led to: device, inode, size and modification time.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

// Told apart from any other file, or from the same file after a write: a file
// put in its place has another inode, and a write in place changes the
// modification time (to the nanosecond) or the size. Its owner, group, mode
// and access list come along: they say whose file is there now, and what
// rights a file made again at the name may have.
class nvtFileIdentity {
public:
  nvtFileIdentity() = default;
  // The file path leads to now, links followed; unknown when there is none.
  static nvtFileIdentity of(const std::string& path);
  // The file open as fd; unknown when it cannot be asked.
  static nvtFileIdentity of(int fd);

  bool known() const { return _known; }
  // Owner and group of a known file.
  uid_t owner() const { return _owner; }
  gid_t group() const { return _group; }
  // The rights a file made at path in place of this one, deleted, asks for
  // (0666 at most): no more than this one gave. With an access list the group
  // bits are its mask, which may allow more than the owning group's own
  // entry: the owning group gets no more than that entry, unless the folder
  // has a default access list, which the new file takes and which
  // accessListAgain then replaces.
  mode_t modeAgainAt(const std::string& path) const;
  // The access list a file made in place of this one, deleted, carries in a
  // folder whose default list it would take otherwise: this one's own, with
  // no right to execute, and with none for the owning group unless that is
  // this one's group; empty when this one had none.
  std::string accessListAgain(bool sameGroup) const;
  // The same file, unchanged; owner and mode are not compared.
  bool operator==(const nvtFileIdentity& other) const;
  bool operator!=(const nvtFileIdentity& other) const { return !(*this == other); }

private:
  // listPath: the file's path, or null to ask fd, for its access list.
  nvtFileIdentity(const struct stat& st, const char* listPath, int fd);

  bool _known = false;
  dev_t _device = 0;
  ino_t _inode = 0;
  off_t _size = 0;
  timespec _modified = {};
  uid_t _owner = 0;
  gid_t _group = 0;
  mode_t _mode = 0;  // permission and set-id bits
  std::string _accessList;  // as the system stores it; empty: none
};
