// A file written anew as a whole, so that the old content is never lost.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>
#include "files/nvtFileIdentity.h"

// The new content goes to a temporary file beside the old one that takes the
// old one's owner, group, extended attributes (its access control list among
// them) and, once the content is written, its mode; synced, it replaces the
// old one. Where that cannot be (the folder may not be written, the owner or
// an attribute could not be kept, or the file has other names), the old file
// is written in place: a synced copy of its old content is made first and
// kept until the new content is whole, and the new content is gathered whole
// in memory before it is copied over the old. A symbolic link is followed and
// kept; one that leads nowhere is not replaced. A file new to its folder is
// created as any program creates one, so the umask or the folder's default
// access list decides its rights; one written again after it was deleted
// gives no one a right the deleted one did not. Another program's file is not
// replaced: the new content takes the name only while it holds the file found
// there at open (the two trade places, and trade back unless the one that
// comes out is that file), or, where there was none, only if none was made
// there since.
class nvtFileReplacer {
public:
  // last: the file last read or written at path, which alone the save may
  // replace; unknown when none is known, and then the file found at open is
  // replaced. When last was deleted since, the file is written again with no
  // more rights than it had (see nvtFileIdentity::modeAgainAt and
  // accessListAgain). newFileMode: the rights any other file new at the name
  // asks for (0666 at most).
  explicit nvtFileReplacer(const std::string& path, const nvtFileIdentity& last = nvtFileIdentity(),
                           mode_t newFileMode = 0666);
  // Abandons a write that was not committed.
  ~nvtFileReplacer();
  nvtFileReplacer(const nvtFileReplacer&) = delete;
  nvtFileReplacer& operator=(const nvtFileReplacer&) = delete;

  // Prepares the output of the new content; false when the file may not be
  // written, nothing having changed: with the error
  // nvtFileError::kChangedAtName when the name holds another file than last.
  bool open();
  // Where the new content is written, after a successful open.
  FILE* stream() const { return _stream; }
  // Puts the new content in place; false leaves the old content. True once
  // the new content is at the name, also when the folder could not be synced
  // afterwards (folderSyncError says so). False with the error
  // nvtFileError::kChangedAtName, replacing nothing, when the name no longer
  // holds the file it held at open, or a file was made there.
  bool commit();
  // Drops the new content and leaves the old.
  void abandon();

  // Why open or commit failed: a system error number (or
  // nvtFileError::kNotRegularFile); 0 when nothing failed.
  int error() const { return _error; }
  // After a commit that put the new content in place by a rename: why the
  // folder could not be synced, so that a power loss may still lose the new
  // file; 0 when it was synced.
  int folderSyncError() const { return _folderSyncError; }
  // The temporary file of the new content, while it is being written.
  const std::string& tempPath() const { return _temp; }
  // The copy of the old content while the file is written in place; after a
  // write in place that failed and could not put the old content back, the
  // copy that still holds it.
  const std::string& copyPath() const { return _copy; }
  // The file at the name as this replacer last left it (the new content, or
  // the old content put back); unknown while it has changed nothing.
  const nvtFileIdentity& written() const { return _written; }

  // The copies of the old content that writes in place of the file at path
  // left behind when they were cut short: beside it, or in the temporary
  // folder, there only the user's own and closed to others; also those of
  // earlier versions beside it that are whole. A save in progress has one
  // too; files are not read while one runs.
  static std::vector<std::string> leftCopies(const std::string& path);
  // How a copy is made without a name in a folder: a file opened with
  // O_TMPFILE, unless a test puts a stand-in here that refuses it as some
  // file systems do (the copy is then made under a scratch name).
  static int (*unnamedFileCall)(const char* folder, mode_t mode);

  // How files and folders are synced to the disk: fsync, unless a test puts
  // a failing stand-in here.
  static int (*syncCall)(int fd);
  // Called once the new content is written whole, just before it takes its
  // place: nothing, unless a test puts a stand-in for another program here.
  static void (*beforePlacing)();
  // How a file takes a name where none is, replacing nothing: the kernel's
  // no-replace rename, unless a test puts a stand-in here that refuses it as
  // some file systems do.
  static int (*noReplaceRenameCall)(const char* from, const char* to);
  // How the new file and the file at the name trade places: the kernel's
  // exchanging rename, unless a test puts a stand-in here that refuses it as
  // some file systems do.
  static int (*exchangeCall)(const char* from, const char* to);

private:
  bool openTemp(const struct stat* old);
  // Gives the file fd, made at the name of last, deleted, no right last did
  // not give; false, with errno, when that cannot be.
  bool keepRightsOfDeleted(int fd);
  bool openInPlace();
  bool commitInPlace(bool ok, int err);
  // Puts the temporary file at the name (see commit); 0, or why not.
  int placeTemp();
  // After the temporary file traded places with the file at the name: 0 when
  // the one that came out is the file found at open, which then goes; else
  // the two trade back, and kChangedAtName.
  int keepExchanged();
  // Closes the old file written in place and removes the copy of its content.
  void closeInPlace();
  bool restore();
  // Gives the file written in place back the mode that a write took from it.
  void keepMode(int fd);
  // Records err as the reason of the failure; returns false.
  bool fail(int err);

  std::string _target;
  std::string _temp;
  std::string _copy;
  FILE* _stream = nullptr;
  // Written in place: the old file, and the new content gathered in memory.
  int _fd = -1;
  char* _memory = nullptr;
  size_t _memorySize = 0;
  nvtFileIdentity _last;
  mode_t _newFileMode;
  bool _replacing = false;  // an old file is there
  mode_t _mode = 0;         // its mode
  int _error = 0;
  int _folderSyncError = 0;
  // The file at the name when it was opened; unknown when there was none.
  nvtFileIdentity _found;
  nvtFileIdentity _written;
};
