// A stand-in for the file replacer's sync that fails where a test says.
#pragma once

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include "files/nvtFileReplacer.h"

namespace nvtTest {

// While it lives, the replacer's syncs fail (EIO) on folders when folders
// is set, and on the syncs of files whose numbers are listed (counted from 1).
class FailingSync {
public:
  FailingSync(bool folders, std::set<int> files) : _previous(nvtFileReplacer::syncCall) {
    _folders = folders;
    _files = std::move(files);
    _filesSynced = 0;
    nvtFileReplacer::syncCall = call;
  }
  ~FailingSync() { nvtFileReplacer::syncCall = _previous; }
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;

private:
  static int call(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return -1;
    const bool fails = S_ISDIR(st.st_mode) ? _folders : _files.count(++_filesSynced) > 0;
    if (!fails) return fsync(fd);
    errno = EIO;
    return -1;
  }

  int (*_previous)(int);
  static inline bool _folders = false;
  static inline std::set<int> _files;
  static inline int _filesSynced = 0;
};

}  // namespace nvtTest
