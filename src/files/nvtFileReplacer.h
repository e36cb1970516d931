// A file written anew as a whole, so that the old content is never lost.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

// The new content goes to a temporary file beside the old one that takes the
// old one's owner, group and mode and replaces it once written and synced.
// Where that cannot be (the folder may not be written, or the owner could not
// be kept), the old file is written in place, with a synced copy of its old
// content kept until the new content is whole. A symbolic link is followed
// and kept.
class nvtFileReplacer {
public:
  explicit nvtFileReplacer(const std::string& path);
  // Abandons a write that was not committed.
  ~nvtFileReplacer();
  nvtFileReplacer(const nvtFileReplacer&) = delete;
  nvtFileReplacer& operator=(const nvtFileReplacer&) = delete;

  // Prepares the output of the new content; false when the file may not be
  // written, nothing having changed.
  bool open();
  // Where the new content is written, after a successful open.
  FILE* stream() const { return _stream; }
  // Puts the new content in place; false leaves the old content.
  bool commit();
  // Drops the new content and leaves the old.
  void abandon();

  // The temporary file of the new content, while it is being written.
  const std::string& tempPath() const { return _temp; }
  // The copy of the old content, while the file is written in place.
  const std::string& copyPath() const { return _copy; }

private:
  bool openTemp(mode_t mode, const struct stat* old);
  bool openInPlace();
  bool restore();

  std::string _target;
  std::string _temp;
  std::string _copy;
  FILE* _stream = nullptr;
  int _fd = -1;  // the old file, when written in place
};
