// Replacing a file: owner, group, mode (set-id bits too), access list and
// attributes kept, the old content whole until the new is, in place where the
// folder may not be written, the owner not kept or the file has other names,
// links that lead nowhere left alone, failed syncs reported, another
// program's file at the name never replaced, temporary names that fit and
// say what they are, and copies left by a save cut short named only for their
// own file and only when whole.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "files/nvtFileError.h"
#include "files/nvtFileReplacer.h"
#include "nvtAsUser.h"
#include "nvtChangeBeforePlacing.h"
#include "nvtFailingSync.h"
#include "nvtFileRights.h"
#include "nvtZylTestUtil.h"

namespace {

std::string readAll(const std::string& path) {
  std::string bytes;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
    fclose(f);
  }
  return bytes;
}

void writeAll(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// The names in a folder, hidden ones too.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string folderOfFile(const std::string& path) { return path.substr(0, path.rfind('/')); }

struct stat statOf(const std::string& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st;
}

std::string realPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  const std::string found = real ? real : path;
  free(real);
  return found;
}

// A path written as one file name, its slashes as "%".
std::string asName(std::string path) {
  for (char& c : path)
    if (c == '/') c = '%';
  return path;
}

// The names in after that are not in before.
std::set<std::string> namesAdded(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::set<std::string> added;
  for (const std::string& name : after)
    if (!before.count(name)) added.insert(name);
  return added;
}

// A stand-in for the replacer's sync that kills the process at the sync of a
// file numbered at (1: the copy's, while it is made; 2: the file's, once the
// new content is over the old): a save cut short. before runs just ahead.
struct KillAtSync {
  static int call(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && ++count == at) {
      if (before) before();
      raise(SIGKILL);
    }
    return fsync(fd);
  }
  static inline int at = 0, count = 0;
  static inline std::function<void()> before;
};

using nvtTest::asUser;
using nvtTest::kCannotBecomeUser;
using nvtTest::ordinaryUser;
using nvtTest::User;

const char* const kOld = "<e>old text";

class FileReplacer : public nvtZylTest::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    _root = _dir.ToStdString();
  }
  void TearDown() override {
    for (const std::string& d : _locked) chmod(d.c_str(), 0755);
    WindowTest::TearDown();
  }
  // Saves the document "<e>new" to path as File > Save does, asking for
  // newFileMode where the file is new. A save that succeeds has no error,
  // whichever road it took.
  bool saveNew(const std::string& path, mode_t newFileMode = 0666) {
    if (_win->getText()->empty())
      for (char c : std::string("new")) addChar(c, nvtLANG_ENGLISH, 3);
    nvtSaveZyl writer;
    const bool saved = writer.save(wxString(path.c_str(), wxConvFile), *_win, nvtFileIdentity(), newFileMode);
    if (saved) {
      EXPECT_EQ(0, writer.getError()) << "a complete save";
    }
    return saved;
  }
  // A folder of the scratch folder, owned by the user with the mode.
  std::string folder(const std::string& name, mode_t mode) {
    const std::string path = _root + "/" + name;
    mkdir(path.c_str(), 0700);
    giveToUser(path);
    chmod(path.c_str(), mode);
    return path;
  }
  // Takes the right to write from a folder (not from the superuser).
  void lock(const std::string& folder) {
    chmod(folder.c_str(), 0555);
    _locked.push_back(folder);
  }
  void giveToUser(const std::string& path) {
    const User u = ordinaryUser();
    if (geteuid() == 0) {
      EXPECT_EQ(0, chown(path.c_str(), u.uid, u.gid)) << path;
    }
  }
  // A file of the old content with owner, group and mode.
  std::string oldFile(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    writeAll(path, kOld);
    EXPECT_EQ(0, chown(path.c_str(), uid, gid));
    EXPECT_EQ(0, chmod(path.c_str(), mode));
    return path;
  }
  // A file of the user with the old content and mode, in a folder of the
  // user's that the user may write or not.
  std::string userFile(const std::string& folderName, mode_t mode, bool writableFolder) {
    const std::string dir = folder(folderName, 0755);
    const User u = ordinaryUser();
    const std::string path = oldFile(dir + "/doc.zyl", u.uid, u.gid, mode);
    if (!writableFolder) lock(dir);
    return path;
  }

  // Saves "<e>new" to path as the user, in a process killed at the sync of a
  // file numbered at (see KillAtSync), before running first; where a file
  // without a name cannot be made when unnamed is false. The process's exit
  // status: -1 when it was killed.
  int killedSave(const std::string& path, const std::string& temps, int at,
                 const std::function<void()>& before = nullptr, bool unnamed = true) {
    return asUser([&] {
      setenv("TMPDIR", temps.c_str(), 1);
      if (!unnamed) {
        nvtFileReplacer::unnamedFileCall = [](const char*, mode_t) {
          errno = EOPNOTSUPP;
          return -1;
        };
      }
      KillAtSync::at = at;
      KillAtSync::before = before;
      nvtFileReplacer::syncCall = KillAtSync::call;
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      fputs("<e>new", file.stream());
      file.commit();
    });
  }

  std::string _root;  // the scratch folder
  std::vector<std::string> _locked;
};

// The file names the tests use: short, of 250 bytes and at the limit of 255,
// and a long one of two-byte letters that no cut may split.
std::vector<std::string> testNames() {
  std::string letters = "x";
  for (int i = 0; i < 121; ++i) letters += "\xC3\xA9";
  return {"doc.zyl", std::string(246, 'a') + ".zyl", std::string(251, 'b') + ".zyl", letters + ".zyl"};
}

// Whether bytes are whole UTF-8 characters.
bool wholeUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = bytes[i];
    const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// A name up to the length limit saves; the temporary file's name fits, says
// what it is and begins with the document's name, cut at a whole letter.
TEST_F(FileReplacer, LongNamesSave) {
  for (const std::string& name : testNames()) {
    SCOPED_TRACE(name.substr(0, 3) + "... (" + std::to_string(name.size()) + " bytes)");
    const std::string path = _root + "/" + name;
    writeAll(path, kOld);
    {
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      const std::string temp = nameOf(file.tempPath());
      EXPECT_LE(temp.size(), 255u);
      const size_t tag = temp.find(".norvantis-save-");
      ASSERT_NE(std::string::npos, tag) << temp;
      EXPECT_EQ('.', temp[0]);
      EXPECT_EQ(0u, name.find(temp.substr(1, tag - 1))) << temp;
      EXPECT_TRUE(wholeUtf8(temp)) << temp;
    }
    EXPECT_EQ(kOld, readAll(path)) << "dropped";
    EXPECT_TRUE(saveNew(path));
    EXPECT_EQ("<e>new", readAll(path));
    EXPECT_EQ(std::set<std::string>{name}, namesIn(_root));
    unlink(path.c_str());
  }
}

// Saved by the superuser, another user's file keeps its owner, group and
// mode, set-id bits with it.
TEST_F(FileReplacer, SuperuserKeepsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser";
  const User u = ordinaryUser();
  const mode_t modes[] = {04755, 02640, 06775, 0600, 0444};
  for (mode_t mode : modes) {
    SCOPED_TRACE(mode);
    const std::string path = oldFile(_root + "/doc.zyl", u.uid, u.gid, mode);
    ASSERT_TRUE(saveNew(path));
    const struct stat st = statOf(path);
    EXPECT_EQ(u.uid, st.st_uid);
    EXPECT_EQ(u.gid, st.st_gid);
    EXPECT_EQ(mode, st.st_mode & 07777);
    EXPECT_EQ("<e>new", readAll(path));
    EXPECT_EQ(std::set<std::string>{"doc.zyl"}, namesIn(_root));
  }
}

// A file the user may write in a folder the user may not: saved in place,
// owner and mode kept, nothing left behind.
TEST_F(FileReplacer, FolderThatMayNotBeWrittenIsSavedInPlace) {
  const std::string path = userFile("locked", 0640, false);
  const std::string locked = folderOfFile(path), temps = folder("temps", 0700);
  const int status = asUser([&] {
    setenv("TMPDIR", temps.c_str(), 1);
    {
      // No file could be made beside it; in place nothing failed.
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      EXPECT_EQ(0, file.error());
    }
    EXPECT_TRUE(saveNew(path));
    EXPECT_EQ("<e>new", readAll(path));
  });
  if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
  EXPECT_EQ(0, status) << "checks made as the user";
  EXPECT_EQ("<e>new", readAll(path));
  EXPECT_EQ(std::set<std::string>{"doc.zyl"}, namesIn(locked));
  EXPECT_EQ(std::set<std::string>{}, namesIn(temps));
  const struct stat st = statOf(path);
  EXPECT_EQ(ordinaryUser().uid, st.st_uid);
  EXPECT_EQ(0640u, st.st_mode & 07777);
}

// Written in place, the old content has a complete copy (in the temporary
// folder when its own may not be written) made first and kept until the new
// content is whole; the new content is gathered whole before the old file
// changes at all, so the file is untouched while it is written and until the
// commit. A save dropped half-way leaves the file as it was; one whose copy
// over the old file fails puts the old content back.
TEST_F(FileReplacer, InPlaceTheOldContentIsKeptUntilTheNewIsWhole) {
  const std::string path = userFile("locked", 0644, false);
  const std::string temps = folder("temps", 0700);
  const int status = asUser([&] {
    setenv("TMPDIR", temps.c_str(), 1);
    const std::string text(70000, 'x');
    const nvtFileIdentity before = nvtFileIdentity::of(path);
    for (bool commit : {false, true}) {
      SCOPED_TRACE(commit ? "committed" : "dropped");
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      EXPECT_EQ("", file.tempPath());
      // The copy's name says which file it holds, its folder too.
      const std::string copy = file.copyPath();
      EXPECT_EQ(temps + "/" + asName(realPath(path)) + ".norvantis-copy-", copy.substr(0, copy.size() - 6));
      EXPECT_EQ(kOld, readAll(copy));
      fputs(text.c_str(), file.stream());
      fflush(file.stream());
      EXPECT_EQ(kOld, readAll(path)) << "untouched while the new content is written";
      EXPECT_EQ(before, nvtFileIdentity::of(path));
      EXPECT_EQ(kOld, readAll(copy)) << "kept while the new content is written";
      if (commit) {
        EXPECT_TRUE(file.commit());
        EXPECT_EQ(0, file.error());
        EXPECT_EQ(text, readAll(path));
        EXPECT_EQ(file.written(), nvtFileIdentity::of(path));
      } else {
        file.abandon();
        EXPECT_EQ(kOld, readAll(path));
        EXPECT_EQ(before, nvtFileIdentity::of(path)) << "not even touched";
      }
      EXPECT_EQ("", file.copyPath());
      EXPECT_EQ(std::set<std::string>{}, namesIn(temps));
    }
    writeAll(path, kOld);

    // A file-size limit stands for a full disk: writes past it fail.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {4096, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    nvtFileReplacer file(path);
    ASSERT_TRUE(file.open());
    fputs(text.c_str(), file.stream());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(EFBIG, file.error());
    EXPECT_EQ(kOld, readAll(path)) << "full disk";
    EXPECT_EQ("", file.copyPath());
    EXPECT_EQ(std::set<std::string>{}, namesIn(temps));
  });
  if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
  EXPECT_EQ(0, status) << "checks made as the user";
}

// A file the user may not write is not replaced, whatever its folder allows.
TEST_F(FileReplacer, ReadOnlyFileIsNotReplaced) {
  const std::string path = userFile("open", 0444, true);
  const int status = asUser([&] { EXPECT_FALSE(saveNew(path)); });
  if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
  EXPECT_EQ(0, status) << "checks made as the user";
  EXPECT_EQ(kOld, readAll(path));
  EXPECT_EQ(std::set<std::string>{"doc.zyl"}, namesIn(folderOfFile(path)));
}

// A rename would give another user's file to the one who saves: it is
// written in place, with the copy beside it while the folder may be written.
TEST_F(FileReplacer, OwnerThatCannotBeKeptIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  const std::string shared = folder("shared", 0755);
  const User u = ordinaryUser();
  const std::string path = oldFile(shared + "/doc.zyl", 0, u.gid, 0664);
  const int status = asUser([&] {
    {
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      EXPECT_EQ("", file.tempPath());
      const std::string copy = file.copyPath();
      EXPECT_EQ(shared + "/doc.zyl.norvantis-copy-", copy.substr(0, copy.size() - 6));
    }
    EXPECT_TRUE(saveNew(path));
  });
  if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
  EXPECT_EQ(0, status) << "checks made as the user";
  EXPECT_EQ("<e>new", readAll(path));
  EXPECT_EQ(std::set<std::string>{"doc.zyl"}, namesIn(shared));
  const struct stat st = statOf(path);
  EXPECT_EQ(0u, st.st_uid);
  EXPECT_EQ(u.gid, st.st_gid);
  EXPECT_EQ(0664u, st.st_mode & 07777);
}

// A symbolic link stays a link to the file saved; what is not a regular
// file is not replaced.
TEST_F(FileReplacer, LinksAreFollowedAndOnlyRegularFilesReplaced) {
  const std::string path = _root + "/doc.zyl";
  writeAll(path, kOld);
  const std::string link = _root + "/link.zyl";
  ASSERT_EQ(0, symlink("doc.zyl", link.c_str()));
  ASSERT_TRUE(saveNew(link));
  struct stat st;
  ASSERT_EQ(0, lstat(link.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ("<e>new", readAll(path));

  const std::string fifo = _root + "/pipe.zyl";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
  EXPECT_FALSE(saveNew(fifo));
  EXPECT_FALSE(saveNew(_root)) << "a folder";
  ASSERT_EQ(0, lstat(fifo.c_str(), &st));
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ((std::set<std::string>{"doc.zyl", "link.zyl", "pipe.zyl"}), namesIn(_root));
}

// A file new at its name is created as any program creates one: it asks for
// the rights it is given (those of any new file, or, for one written again
// after it was deleted, no more than the old one had: no set-id or execute
// bit) and the umask, or the folder's default access list, decides the
// rest. It gets exactly what open(O_CREAT, mode) gives another program in
// the same folder: a file the user alone could read stays the user's alone.
TEST_F(FileReplacer, NewFileIsCreatedAsAnyProgramCreatesOne) {
  struct Folder {
    const char* what;
    const char* commands;  // on the folder D
  };
  const Folder folders[] = {
      {"a plain folder", ""},
      {"a folder with a default access list", "setfacl -d -m u:nobody:rw D"},
  };
  const mode_t asked[] = {0666, 0600, 0640, 0644, 0664, 04755, 0};
  const mode_t umasks[] = {022, 077, 002, 0};
  const mode_t oldMask = umask(022);
  int n = 0;
  for (const Folder& f : folders) {
    const std::string dir = folder("new" + std::to_string(n++), 0755);
    if (*f.commands) {
      if (!nvtTest::haveRightsTools() || !nvtTest::runCommand("setfacl -d -m u:nobody:rw " + nvtTest::shellQuoted(dir)))
        continue;
    }
    for (mode_t mask : umasks) {
      for (mode_t mode : asked) {
        SCOPED_TRACE(std::string(f.what) + ", umask " + std::to_string(mask) + ", asked " + std::to_string(mode));
        umask(mask);
        const std::string path = dir + "/doc.zyl", other = dir + "/other.zyl";
        const int fd = ::open(other.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode & 0666);
        ASSERT_GE(fd, 0);
        close(fd);
        EXPECT_TRUE(saveNew(path, mode));
        EXPECT_EQ("<e>new", readAll(path));
        EXPECT_EQ(nvtTest::rightsOf(other), nvtTest::rightsOf(path));
        if (!*f.commands) {
          EXPECT_EQ(mode & 0666 & ~mask, statOf(path).st_mode & 07777);
        }
        EXPECT_EQ((std::set<std::string>{"doc.zyl", "other.zyl"}), namesIn(dir));
        unlink(path.c_str());
        unlink(other.c_str());
      }
    }
  }
  umask(oldMask);
}

// ---------------------------------------------------------------------------
// What stays with a file besides its content

// A file of two names stays one file: both names show the new content.
TEST_F(FileReplacer, HardLinkedFileStaysOneFile) {
  const std::string path = _root + "/h.zyl", other = folder("other", 0755) + "/h2.zyl";
  writeAll(path, kOld);
  ASSERT_EQ(0, link(path.c_str(), other.c_str()));
  const ino_t inode = statOf(path).st_ino;
  ASSERT_TRUE(saveNew(path));
  EXPECT_EQ("<e>new", readAll(path));
  EXPECT_EQ("<e>new", readAll(other));
  EXPECT_EQ(inode, statOf(path).st_ino);
  EXPECT_EQ(2u, statOf(other).st_nlink);
  EXPECT_EQ((std::set<std::string>{"h.zyl", "other"}), namesIn(_root));
  EXPECT_EQ(std::set<std::string>{"h2.zyl"}, namesIn(folderOfFile(other)));
}

// An access control list and an extended attribute stay with the file, and
// no one gains a right: a 640 file that gives nobody rw shows the group bits
// rw (the list's mask), which must not become the group's own. Nor does the
// file take a list from its folder's default that it did not have.
TEST_F(FileReplacer, AccessListAndAttributesStayAndNoOneGainsARight) {
  if (!nvtTest::haveRightsTools())
    GTEST_SKIP() << "needs setfacl and setfattr (the acl and attr packages)";
  struct Case {
    const char* what;
    const char* fileCommands;    // on the file, before the save
    const char* folderCommands;  // on its folder, once the file is there
  };
  const Case cases[] = {
      {"a list and an attribute", "setfacl -m u:nobody:rw F && setfattr -n user.x -v kept F", ""},
      {"a folder's default list", "", "setfacl -d -m u:nobody:rwx,g::rwx,o::rwx D"},
  };
  struct Saver {
    const char* who;
    bool asTheUser;
  };
  const Saver savers[] = {{"the superuser", false}, {"the owner", true}};
  int n = 0;
  for (const Case& c : cases) {
    for (const Saver& saver : savers) {
      SCOPED_TRACE(std::string(c.what) + ", saved by " + saver.who);
      if (!saver.asTheUser && geteuid() != 0) continue;
      const std::string dir = folder("dir" + std::to_string(n++), 0755);
      const User u = ordinaryUser();
      const std::string path = oldFile(dir + "/doc.zyl", u.uid, u.gid, 0640);
      auto withNames = [&](std::string commands) {
        for (size_t at; (at = commands.find(" F")) != std::string::npos;) commands.replace(at, 2, " " + nvtTest::shellQuoted(path));
        for (size_t at; (at = commands.find(" D")) != std::string::npos;) commands.replace(at, 2, " " + nvtTest::shellQuoted(dir));
        return commands;
      };
      if (*c.fileCommands && !nvtTest::runCommand(withNames(c.fileCommands))) GTEST_SKIP() << "no lists or attributes here";
      if (*c.folderCommands && !nvtTest::runCommand(withNames(c.folderCommands))) GTEST_SKIP() << "no lists here";
      const std::string before = nvtTest::rightsOf(path);
      if (saver.asTheUser) {
        const int status = asUser([&] { EXPECT_TRUE(saveNew(path)); });
        if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
        EXPECT_EQ(0, status) << "checks made as the user";
      } else {
        EXPECT_TRUE(saveNew(path));
      }
      EXPECT_EQ("<e>new", readAll(path));
      EXPECT_EQ(before, nvtTest::rightsOf(path));
      EXPECT_EQ(u.uid, statOf(path).st_uid);
      EXPECT_EQ(std::set<std::string>{"doc.zyl"}, namesIn(dir));
    }
  }
}

// A user's own set-id file keeps its mode on every road of a save: the mode
// is set after the content, whose write clears set-id bits.
TEST_F(FileReplacer, UsersOwnSetIdFileKeepsItsMode) {
  const mode_t modes[] = {02775, 04755, 06755};
  const struct {
    const char* road;
    bool writableFolder;
    bool secondName;
  } roads[] = {{"replaced", true, false}, {"in place, folder locked", false, false}, {"in place, two names", true, true}};
  int n = 0;
  for (mode_t mode : modes) {
    for (const auto& road : roads) {
      SCOPED_TRACE(std::string(road.road) + " " + std::to_string(mode));
      const std::string path = userFile("f" + std::to_string(n++), mode, road.writableFolder);
      if (road.secondName) {
        ASSERT_EQ(0, link(path.c_str(), (path + ".2").c_str()));
      }
      const int status = asUser([&] {
        EXPECT_TRUE(saveNew(path));
        EXPECT_EQ("<e>new", readAll(path));
        EXPECT_EQ(mode, statOf(path).st_mode & 07777);
      });
      if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
      EXPECT_EQ(0, status) << "checks made as the user";
      EXPECT_EQ(mode, statOf(path).st_mode & 07777);
      EXPECT_EQ(ordinaryUser().uid, statOf(path).st_uid);
    }
  }
}

// A symbolic link that leads to no file, or round in a loop, is not replaced
// by a file: the save fails with the system's reason and the link stays. The
// reason names the link and the name it leads to that is not there.
TEST_F(FileReplacer, LinksThatLeadNowhereAreNotReplaced) {
  const std::string d = _root + "/";
  const struct {
    const char* name;
    const char* to;
    int error;
    std::string reason;
  } links[] = {
      {"dangling.zyl", "missing.zyl", ENOENT,
       "\"" + d + "dangling.zyl\" is a link to \"" + d + "missing.zyl\", which does not exist"},
      {"chain.zyl", "dangling.zyl", ENOENT,
       "\"" + d + "chain.zyl\" is a link to \"" + d + "dangling.zyl\", which leads to \"" + d +
           "missing.zyl\", which does not exist"},
      {"far.zyl", "/nowhere/at/all.zyl", ENOENT,
       "\"" + d + "far.zyl\" is a link to \"/nowhere/at/all.zyl\", which does not exist"},
      {"loop-a.zyl", "loop-b.zyl", ELOOP, "Too many levels of symbolic links"},
      {"loop-b.zyl", "loop-a.zyl", ELOOP, "Too many levels of symbolic links"},
  };
  std::set<std::string> names;
  for (const auto& l : links) {
    ASSERT_EQ(0, symlink(l.to, (_root + "/" + l.name).c_str()));
    names.insert(l.name);
  }
  for (const auto& l : links) {
    SCOPED_TRACE(l.name);
    const std::string path = _root + "/" + l.name;
    {
      nvtFileReplacer file(path);
      EXPECT_FALSE(file.open());
      EXPECT_EQ(l.error, file.error());
    }
    nvtSaveZyl writer;
    const wxString name(path.c_str(), wxConvFile);
    EXPECT_FALSE(writer.save(name, *_win));
    EXPECT_EQ(l.error, writer.getError());
    EXPECT_EQ(wxString(l.reason.c_str(), wxConvFile), nvtFileError::text(writer.getError(), name));
    char target[256] = {};
    EXPECT_GT(readlink(path.c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(l.to, target);
  }
  EXPECT_EQ(names, namesIn(_root));
}

// A sync that fails is a failed save with its reason, whether it is the
// file's, the copy's or the copy's folder's; the old content stays. When
// only the folder's record of the new file (a replacement, or a file new at
// the name) may not have reached the disk, the new content is there: the
// save is complete and says why the folder could not be synced. Written in
// place, a save that cannot put the old content back keeps the copy that
// holds it.
TEST_F(FileReplacer, FailedSyncIsAFailedSaveWithItsReason) {
  struct Case {
    const char* what;
    bool oldFile;            // there is a file at the name
    bool inPlace;            // it has a second name
    bool folders;            // folder syncs fail
    std::set<int> files;     // these file syncs fail
    bool opens;
    bool commits;
    const char* content;     // afterwards
    bool copyKept;
  };
  const Case cases[] = {
      {"replaced, the file's sync", true, false, false, {1}, true, false, kOld, false},
      {"replaced, the folder's sync", true, false, true, {}, true, true, "<e>new", false},
      {"new, the folder's sync", false, false, true, {}, true, true, "<e>new", false},
      {"in place, the copy's sync", true, true, false, {1}, false, false, kOld, false},
      {"in place, the copy's folder's sync", true, true, true, {}, false, false, kOld, false},
      {"in place, the file's sync", true, true, false, {2}, true, false, kOld, false},
      {"in place, the file's and the restore's", true, true, false, {2, 3}, true, false, kOld, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folder("s" + std::to_string(n++), 0755);
    const std::string path = dir + "/doc.zyl";
    if (c.oldFile) writeAll(path, kOld);
    if (c.inPlace) {
      ASSERT_EQ(0, link(path.c_str(), (dir + "/other.zyl").c_str()));
    }
    std::string copy;
    {
      nvtTest::FailingSync failing(c.folders, c.files);
      nvtFileReplacer file(path);
      EXPECT_EQ(c.opens, file.open());
      if (file.stream()) {
        fputs("<e>new", file.stream());
        EXPECT_EQ(c.commits, file.commit());
      }
      EXPECT_EQ(c.commits ? 0 : EIO, file.error());
      EXPECT_EQ(c.commits ? EIO : 0, file.folderSyncError());
      if (c.commits) {
        EXPECT_EQ(file.written(), nvtFileIdentity::of(path)) << "the file at the name is the one written";
      }
      copy = file.copyPath();
    }
    EXPECT_EQ(c.content, readAll(path));
    std::set<std::string> names = {"doc.zyl"};
    if (c.inPlace) names.insert("other.zyl");
    if (c.copyKept) {
      EXPECT_EQ(dir + "/doc.zyl.norvantis-copy-", copy.substr(0, copy.size() - 6));
      EXPECT_EQ(kOld, readAll(copy));
      names.insert(nameOf(copy));
    } else {
      EXPECT_EQ("", copy);
    }
    EXPECT_EQ(names, namesIn(dir));
  }
}

// Another program's text, and the ways it puts it at a name.
const char* const kTheirs = "<e>their text";

void renameTheirsOver(const std::string& path) {
  writeAll(path + ".theirs", kTheirs);
  ASSERT_EQ(0, rename((path + ".theirs").c_str(), path.c_str()));
}

void writeTheirsInto(const std::string& path) { writeAll(path, kTheirs); }

void deleteFile(const std::string& path) { ASSERT_EQ(0, unlink(path.c_str())); }

// The new content takes the name only while the name holds the file found
// there at open. A file that another program puts at the name, writes into or
// makes where there was none, in the last moment before the new content would
// take its place, stays as that program left it; the commit replaces nothing,
// says why and leaves no temporary file or copy. So does a symbolic link put
// at the name, even one that leads to the file found. A file deleted
// meanwhile is written again. Where the file system refuses the no-replace
// rename, a second name does it; where it refuses to exchange two files, a
// rename while the name holds the file found.
TEST_F(FileReplacer, AnotherProgramsFileAtTheNameIsNeverReplaced) {
  struct Case {
    const char* what;
    bool oldFile;    // there is a file at the name at open
    bool inPlace;    // it has a second name
    std::function<void(const std::string& path)> change;
    bool commits;
    bool noReplaceRefused = false;
    bool exchangeRefused = false;
    const char* content = nullptr;  // at the name when the commit replaced nothing; null: theirs
    const char* alsoNamed = "";     // a name the change leaves beside it
  };
  const auto renamedOver = renameTheirsOver;
  const auto written = writeTheirsInto;
  const auto deleted = deleteFile;
  const auto linkedToFound = [](const std::string& path) {
    ASSERT_EQ(0, rename(path.c_str(), (path + ".moved").c_str()));
    ASSERT_EQ(0, symlink("doc.zyl.moved", path.c_str()));
  };
  const Case cases[] = {
      {"made where there was none", false, false, written, false},
      {"none made", false, false, nullptr, true},
      {"renamed over", true, false, renamedOver, false},
      {"written into", true, false, written, false},
      {"deleted", true, false, deleted, true},
      {"unchanged", true, false, nullptr, true},
      {"renamed over, in place", true, true, renamedOver, false},
      {"written into, in place", true, true, written, false},
      {"unchanged, in place", true, true, nullptr, true},
      {"made where there was none, no-replace rename refused", false, false, written, false, true},
      {"none made, no-replace rename refused", false, false, nullptr, true, true},
      {"deleted, no-replace rename refused", true, false, deleted, true, true},
      {"a link to the file found put at the name", true, false, linkedToFound, false, false, false, kOld,
       "doc.zyl.moved"},
      {"renamed over, exchange refused", true, false, renamedOver, false, false, true},
      {"deleted, exchange refused", true, false, deleted, true, false, true},
      {"unchanged, exchange refused", true, false, nullptr, true, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folder("c" + std::to_string(n++), 0755);
    const std::string path = dir + "/doc.zyl";
    std::set<std::string> names = {"doc.zyl"};
    if (*c.alsoNamed) names.insert(c.alsoNamed);
    if (c.oldFile) writeAll(path, kOld);
    if (c.inPlace) {
      ASSERT_EQ(0, link(path.c_str(), (dir + "/other.zyl").c_str()));
      names.insert("other.zyl");
    }
    nvtTest::ChangeBeforePlacing change([&] {
      if (c.change) c.change(path);
    });
    struct Restore {
      int (*noReplace)(const char*, const char*);
      int (*exchange)(const char*, const char*);
      ~Restore() {
        nvtFileReplacer::noReplaceRenameCall = noReplace;
        nvtFileReplacer::exchangeCall = exchange;
      }
    } kernelRename{nvtFileReplacer::noReplaceRenameCall, nvtFileReplacer::exchangeCall};
    const auto refused = [](const char*, const char*) {
      errno = EINVAL;
      return -1;
    };
    if (c.noReplaceRefused) nvtFileReplacer::noReplaceRenameCall = refused;
    if (c.exchangeRefused) nvtFileReplacer::exchangeCall = refused;
    nvtFileReplacer file(path);
    ASSERT_TRUE(file.open());
    fputs("<e>new", file.stream());
    EXPECT_EQ(c.commits, file.commit());
    EXPECT_EQ(c.commits ? 0 : nvtFileError::kChangedAtName, file.error());
    EXPECT_EQ(c.commits ? "<e>new" : c.content ? c.content : kTheirs, readAll(path));
    if (c.commits) {
      EXPECT_EQ(file.written(), nvtFileIdentity::of(path));
    } else {
      EXPECT_FALSE(file.written().known()) << "nothing written at the name";
    }
    EXPECT_EQ("", file.copyPath());
    EXPECT_EQ(names, namesIn(dir));
  }
}

// Given the file last read or written at the name, a save replaces that file
// only: one that another program renamed over it, wrote into or put as a
// link at the name is left as it is, and open says why, before anything is
// written. A file deleted since is written again; with no file known, the
// one found at open is replaced.
TEST_F(FileReplacer, OnlyTheFileLastThereIsReplaced) {
  struct Case {
    const char* what;
    bool inPlace;  // the file has a second name
    std::function<void(const std::string& path)> change;  // after the file was last seen
    bool known;    // the file last there is known
    bool opens;
  };
  const auto renamedOver = renameTheirsOver;
  const auto writtenInto = writeTheirsInto;
  const auto linked = [&](const std::string& path) {
    writeAll(path + ".theirs", kTheirs);
    ASSERT_EQ(0, unlink(path.c_str()));
    ASSERT_EQ(0, symlink("doc.zyl.theirs", path.c_str()));
  };
  const auto deleted = deleteFile;
  const Case cases[] = {
      {"renamed over", false, renamedOver, true, false},
      {"written into", false, writtenInto, true, false},
      {"a link put at the name", false, linked, true, false},
      {"renamed over, in place", true, renamedOver, true, false},
      {"written into, in place", true, writtenInto, true, false},
      {"deleted", false, deleted, true, true},
      {"unchanged", false, nullptr, true, true},
      {"unchanged, in place", true, nullptr, true, true},
      {"renamed over, none known", false, renamedOver, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folder("o" + std::to_string(n++), 0755);
    const std::string path = dir + "/doc.zyl";
    writeAll(path, kOld);
    if (c.inPlace) {
      ASSERT_EQ(0, link(path.c_str(), (dir + "/other.zyl").c_str()));
    }
    const nvtFileIdentity last = c.known ? nvtFileIdentity::of(path) : nvtFileIdentity();
    if (c.change) c.change(path);
    const std::string before = readAll(path);
    const std::set<std::string> names = namesIn(dir);
    nvtFileReplacer file(path, last);
    EXPECT_EQ(c.opens, file.open());
    if (!c.opens) {
      EXPECT_EQ(int(nvtFileError::kChangedAtName), file.error());
      EXPECT_EQ(before, readAll(path));
      EXPECT_EQ(names, namesIn(dir)) << "nothing made";
      continue;
    }
    fputs("<e>new", file.stream());
    EXPECT_TRUE(file.commit());
    EXPECT_EQ("<e>new", readAll(path));
  }
}

// A file written again after it was deleted keeps the deleted one's group;
// where the user who saves may not give it that group (one the user is not
// in), the group it gets has no rights, whatever the folder gives.
TEST_F(FileReplacer, GroupOfADeletedFileThatCannotBeKeptGetsNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a group the user is not in";
  const gid_t adm = 4;
  const char* folderLists[] = {"", "u:daemon:rw"};
  int n = 0;
  for (const char* list : folderLists) {
    SCOPED_TRACE(*list ? std::string("a folder with the default list ") + list : "a plain folder");
    const std::string dir = folder("g" + std::to_string(n++), 0755);
    if (*list && !(nvtTest::haveRightsTools() && nvtTest::runCommand("setfacl -d -m " + std::string(list) + " " + nvtTest::shellQuoted(dir))))
      continue;
    const User u = ordinaryUser();
    const std::string path = oldFile(dir + "/doc.zyl", u.uid, adm, 0664);
    const nvtFileIdentity last = nvtFileIdentity::of(path);
    ASSERT_EQ(0, unlink(path.c_str()));
    const int status = asUser([&] {
      nvtFileReplacer file(path, last);
      ASSERT_TRUE(file.open());
      fputs("<e>new", file.stream());
      EXPECT_TRUE(file.commit());
    });
    if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
    EXPECT_EQ(0, status) << "checks made as the user";
    EXPECT_EQ("<e>new", readAll(path));
    EXPECT_EQ(u.gid, statOf(path).st_gid);
    // Another user: of that group, and of a group of its own, as others.
    const uid_t bin = 2;
    EXPECT_FALSE(nvtTest::readableBy(path, bin, u.gid, {})) << nvtTest::rightsOf(path);
    EXPECT_TRUE(nvtTest::readableBy(path, bin, bin, {})) << nvtTest::rightsOf(path);
  }
}

// Waits, busy, for a while: the time that a race is to shift by.
void busyFor(std::chrono::nanoseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// How long a rename takes in folder, as the middle of a few: the time a
// racing rename lands after it starts, and what a save takes to put its file
// in place.
std::chrono::nanoseconds renameTime(const std::string& folder) {
  std::vector<std::chrono::nanoseconds> times;
  const std::string from = folder + "/timed.a", to = folder + "/timed.b";
  for (int i = 0; i < 9; ++i) {
    writeAll(from, "x");
    const auto start = std::chrono::steady_clock::now();
    rename(from.c_str(), to.c_str());
    times.push_back(std::chrono::steady_clock::now() - start);
  }
  unlink(to.c_str());
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Another program renames its file to the name at a random moment of a save:
// before or during the check at open, or about the moment the new content
// takes the name. Its file is never lost: at the end the name holds it, the
// save having either finished before it came or said that it met a change,
// and nothing else is left in the folder. Many trials, the other program a
// thread that starts when the save has reached the point; each then waits a
// random while of up to about the time a rename takes, the save twice that,
// so that either may come first.
TEST_F(FileReplacer, FileRenamedToTheNameDuringASaveIsNeverLost) {
  struct Case {
    const char* what;
    bool atOpen;   // the thread starts as the save opens; else once the new content is whole
    bool oldFile;  // a file was last read or written at the name
    bool inPlace;  // it has a second name
    bool deleted;  // it was deleted before the save
  };
  const Case cases[] = {
      {"at open, replaced", true, true, false, false},
      {"at open, in place", true, true, true, false},
      {"at open, written again after it was deleted", true, true, false, true},
      {"placing, replaced", false, true, false, false},
      {"placing, in place", false, true, true, false},
      {"placing, written again after it was deleted", false, true, false, true},
      {"placing, new at the name", false, false, false, false},
  };
  const int kTrials = 400;
  // What races is the rename, not the disk.
  struct Restore {
    int (*sync)(int);
    ~Restore() { nvtFileReplacer::syncCall = sync; }
  } kernelSync{nvtFileReplacer::syncCall};
  nvtFileReplacer::syncCall = [](int) { return 0; };
  std::mt19937 random(34);
  int n = 0;
  for (const Case& c : cases) {
    const std::string dir = folder("r" + std::to_string(n++), 0755);
    const long most = std::max(renameTime(dir).count(), 1000L);
    const std::string path = dir + "/doc.zyl", theirs = dir + "/theirs.zyl", other = dir + "/other.zyl";
    std::set<std::string> names = {"doc.zyl"};
    if (c.inPlace) names.insert("other.zyl");
    int finishedFirst = 0, metChange = 0;
    // The first trial that loses their file ends the case.
    bool held = true;
    for (int trial = 0; trial < kTrials && held; ++trial) {
      const std::chrono::nanoseconds wait(random() % most), saveWait(random() % (2 * most));
      SCOPED_TRACE(std::string(c.what) + ", trial " + std::to_string(trial) + ", " + std::to_string(wait.count()) +
                   " ns against " + std::to_string(saveWait.count()));
      unlink(path.c_str());
      unlink(other.c_str());
      nvtFileIdentity last;
      if (c.oldFile) {
        writeAll(path, kOld);
        if (c.inPlace) {
          ASSERT_EQ(0, link(path.c_str(), other.c_str()));
        }
        last = nvtFileIdentity::of(path);
        if (c.deleted) unlink(path.c_str());
      }
      const std::string mine = "<e>mine " + std::to_string(trial), their = "<e>theirs " + std::to_string(trial);
      writeAll(theirs, their);
      std::atomic<bool> ready(false), go(false);
      std::thread otherProgram([&] {
        ready = true;
        while (!go) {
        }
        busyFor(wait);
        rename(theirs.c_str(), path.c_str());
      });
      while (!ready) {
      }
      bool saved = false;
      int error = 0;
      {
        const auto start = [&] {
          go = true;
          busyFor(saveWait);
        };
        nvtTest::ChangeBeforePlacing placing([&] {
          if (!c.atOpen) start();
        });
        if (c.atOpen) start();
        nvtFileReplacer file(path, last);
        if (file.open()) {
          fputs(mine.c_str(), file.stream());
          saved = file.commit();
        }
        error = file.error();
        go = true;
        otherProgram.join();
      }
      (saved ? finishedFirst : metChange) += 1;
      const std::string left = readAll(path);
      EXPECT_EQ(their, left) << (saved ? "saved" : "met a change");
      EXPECT_EQ(names, namesIn(dir));
      EXPECT_EQ(saved ? 0 : int(nvtFileError::kChangedAtName), error);
      held = left == their && names == namesIn(dir) && error == (saved ? 0 : int(nvtFileError::kChangedAtName));
    }
    RecordProperty(std::string("r") + std::to_string(n) + " finished first / met a change",
                   std::to_string(finishedFirst) + " / " + std::to_string(metChange));
  }
}

// The copy kept in the temporary folder says which file it holds: the
// file's folders and name, or, where a long path does not fit a name, its
// end (the name and the nearest folders), cut at a whole letter and followed
// by "%%" and a code of the whole path.
TEST_F(FileReplacer, CopyElsewhereSaysWhereItBelongs) {
  std::string letters;
  for (int i = 0; i < 120; ++i) letters += "\xC3\xA9";
  const struct {
    std::string folder, file;
  } cases[] = {
      {"short", "doc.zyl"},
      {letters, "doc.zyl"},  // cut 33 bytes into the letters: in the middle of one
      {std::string(250, 'd'), std::string(200, 'f') + ".zyl"},
  };
  const std::string tag = ".norvantis-copy-";
  const size_t room = 255 - tag.size() - 6, codeSize = std::string("%%0123456789abcdef").size();
  const std::string temps = folder("temps", 0700);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.substr(0, 5));
    const std::string dir = folder("o" + std::to_string(n++), 0755) + "/" + c.folder;
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    giveToUser(dir);
    const User u = ordinaryUser();
    const std::string path = oldFile(dir + "/" + c.file, u.uid, u.gid, 0644);
    lock(dir);
    const int status = asUser([&] {
      setenv("TMPDIR", temps.c_str(), 1);
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      const std::string copy = nameOf(file.copyPath());
      EXPECT_EQ(temps, folderOfFile(file.copyPath()));
      EXPECT_LE(copy.size(), 255u);
      EXPECT_TRUE(wholeUtf8(copy)) << copy;
      ASSERT_GT(copy.size(), tag.size() + 6);
      EXPECT_EQ(tag, copy.substr(copy.size() - 6 - tag.size(), tag.size()));
      const std::string start = copy.substr(0, copy.size() - 6 - tag.size());
      const std::string whole = asName(realPath(path));
      if (whole.size() <= room) {
        EXPECT_EQ(whole, start);
      } else {
        ASSERT_GT(start.size(), codeSize);
        const std::string kept = start.substr(0, start.size() - codeSize), code = start.substr(kept.size());
        EXPECT_EQ("%%", code.substr(0, 2));
        EXPECT_EQ(std::string::npos, code.find_first_not_of("0123456789abcdef", 2)) << code;
        EXPECT_EQ(whole.substr(whole.size() - kept.size()), kept);
        EXPECT_GE(kept.size(), room - codeSize - 3) << "cut at most a letter short";
      }
      EXPECT_EQ(kOld, readAll(file.copyPath()));
    });
    if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
    EXPECT_EQ(0, status) << "checks made as the user";
    EXPECT_EQ(std::set<std::string>{}, namesIn(temps));
  }
}

// A save cut short while the new content is copied over the old leaves a
// whole copy, named for its own file alone: files whose spelled paths look
// alike ("%" in a name against a folder), whose long paths end alike, or
// whose long names begin alike each find their own copy, and only it.
TEST_F(FileReplacer, CopiesOfLookAlikeFilesAreTold) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;  // made in this order
    std::string first, second;         // the two files
    bool beside;  // written in place for a second name, the copies beside them, else for a locked folder
  };
  const std::string longName = std::string(225, 'n') + ".zyl", longStart = std::string(230, 's');
  const Case cases[] = {
      {"a %-name against a folder", {"a", "a/b", "a%b"}, "a/b/c.zyl", "a%b/c.zyl", false},
      {"%-names both", {"a", "a%b"}, "a%b/c.zyl", "a/b%c.zyl", false},
      {"long paths that end alike", {"d1", "d2"}, "d1/" + longName, "d2/" + longName, false},
      {"long names that begin alike", {}, longStart + "1.zyl", longStart + "2.zyl", true},
  };
  const std::string temps = folder("temps", 0700);
  const User u = ordinaryUser();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = folder("l" + std::to_string(n++), 0755);
    for (const std::string& f : c.folders) {
      ASSERT_EQ(0, mkdir((root + "/" + f).c_str(), 0755));
      giveToUser(root + "/" + f);
    }
    const std::string paths[] = {root + "/" + c.first, root + "/" + c.second};
    for (const std::string& path : paths) {
      oldFile(path, u.uid, u.gid, 0644);
      writeAll(path, "<e>old " + path);
      if (c.beside) {
        ASSERT_EQ(0, link(path.c_str(), (path + "-2").c_str()));
      }
    }
    if (!c.beside)
      for (const std::string& path : paths) lock(folderOfFile(path));
    const std::string copies = c.beside ? root : temps;
    std::vector<std::string> left;
    for (const std::string& path : paths) {
      const std::set<std::string> before = namesIn(copies);
      const int status = killedSave(path, temps, 2);
      if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
      EXPECT_EQ(-1, status) << "killed";
      EXPECT_EQ("<e>new", readAll(path)) << "cut short over the old content";
      const std::set<std::string> added = namesAdded(before, namesIn(copies));
      ASSERT_EQ(1u, added.size());
      left.push_back(copies + "/" + *added.begin());
      EXPECT_EQ("<e>old " + path, readAll(left.back())) << "the copy is whole";
    }
    const int status = asUser([&] {
      setenv("TMPDIR", temps.c_str(), 1);
      EXPECT_EQ(std::vector<std::string>{left[0]}, nvtFileReplacer::leftCopies(paths[0]));
      EXPECT_EQ(std::vector<std::string>{left[1]}, nvtFileReplacer::leftCopies(paths[1]));
    });
    EXPECT_EQ(0, status) << "checks made as the user";
    for (const std::string& copy : left) unlink(copy.c_str());
  }
}

// A copy is named only when it is this file's and whole: in the temporary
// folder only the user's own, closed to group and others; beside the file,
// anyone's. A save's scratch file is no copy. A copy of an earlier version,
// which named it while it made it, is named beside the file when the file
// changed after it (the copy was whole before the write began), and never in
// the temporary folder, where its name may be another file's.
TEST_F(FileReplacer, LeftCopyIsNamedOnlyWhenItIsThisFilesAndWhole) {
  struct Case {
    const char* what;
    bool beside;        // else in the temporary folder
    const char* lead;   // the name: lead, the file's name (or spelled path), tag and six letters
    const char* tag;
    bool theUsers;      // owned by the user, else by another
    mode_t mode;
    bool fileChangedAfter;  // the file's time is later than the copy's, else earlier
    bool named;
  };
  const char* const copy = ".norvantis-copy-";
  const char* const earlier = ".norvantis-backup-";
  const char* const scratch = ".norvantis-save-";
  const Case cases[] = {
      {"the user's, closed", false, "", copy, true, 0600, true, true},
      {"the user's, closed, later than the file", false, "", copy, true, 0400, false, true},
      {"another user's", false, "", copy, false, 0600, true, false},
      {"open to the group", false, "", copy, true, 0640, true, false},
      {"open to others", false, "", copy, true, 0604, true, false},
      {"beside, another user's, open", true, "", copy, false, 0644, true, true},
      {"beside, a save's scratch file", true, ".", scratch, true, 0600, true, false},
      {"a save's scratch file", false, ".", scratch, true, 0600, true, false},
      {"an earlier version's, beside, the file changed after it", true, "", earlier, true, 0600, true, true},
      {"an earlier version's, beside, cut short while it was made", true, "", earlier, true, 0600, false, false},
      {"an earlier version's, in the temporary folder", false, "", earlier, true, 0600, true, false},
  };
  const std::string temps = folder("temps", 0700);
  const User u = ordinaryUser();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.theUsers && geteuid() != 0) continue;
    const std::string dir = folder("w" + std::to_string(n++), 0755);
    const std::string path = oldFile(dir + "/doc.zyl", u.uid, u.gid, 0644);
    const std::string left = c.beside ? dir + "/" + c.lead + "doc.zyl" + c.tag + "Ab12Cd"
                                      : temps + "/" + c.lead + asName(realPath(path)) + c.tag + "Ab12Cd";
    writeAll(left, kOld);
    ASSERT_EQ(0, chown(left.c_str(), c.theUsers ? u.uid : 0, c.theUsers ? u.gid : 0));
    ASSERT_EQ(0, chmod(left.c_str(), c.mode));
    const timespec copyTime = {1700000000, 0}, fileTime = {c.fileChangedAfter ? 1700000060 : 1699999940, 0};
    const timespec copyTimes[] = {copyTime, copyTime}, fileTimes[] = {fileTime, fileTime};
    ASSERT_EQ(0, utimensat(AT_FDCWD, left.c_str(), copyTimes, 0));
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), fileTimes, 0));
    const int status = asUser([&] {
      setenv("TMPDIR", temps.c_str(), 1);
      EXPECT_EQ(c.named ? std::vector<std::string>{left} : std::vector<std::string>{},
                nvtFileReplacer::leftCopies(path));
    });
    if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
    EXPECT_EQ(0, status) << "checks made as the user";
    unlink(left.c_str());
  }
}

// A save cut short while it makes the copy leaves no copy by a copy's name:
// the copy is made without a name, or under a save's scratch name where the
// file system cannot, and takes its name only once it is whole and synced.
// No look-up finds it while it is made, nor after the kill; the file is as
// it was.
TEST_F(FileReplacer, CopyCutShortWhileItIsMadeIsNeverNamed) {
  const std::string temps = folder("temps", 0700);
  int n = 0;
  for (bool unnamed : {true, false}) {
    for (bool beside : {true, false}) {
      SCOPED_TRACE(std::string(unnamed ? "made without a name" : "made under a scratch name") +
                   (beside ? ", beside the file" : ", in the temporary folder"));
      const std::string path = userFile("m" + std::to_string(n++), 0644, true);
      const std::string dir = folderOfFile(path);
      if (beside) {
        ASSERT_EQ(0, link(path.c_str(), (dir + "/other.zyl").c_str()));
      } else {
        lock(dir);
      }
      const std::string copies = beside ? dir : temps;
      const std::set<std::string> before = namesIn(copies);
      const int status = killedSave(path, temps, 1, [&] {
        // The copy is whole and synced, and has no copy's name yet.
        if (!nvtFileReplacer::leftCopies(path).empty()) _exit(1);
      }, unnamed);
      if (status == kCannotBecomeUser) GTEST_SKIP() << "cannot act as an ordinary user";
      EXPECT_EQ(-1, status) << "killed while the copy was made, none named";
      EXPECT_EQ(kOld, readAll(path));
      const int looked = asUser([&] {
        setenv("TMPDIR", temps.c_str(), 1);
        EXPECT_EQ(std::vector<std::string>{}, nvtFileReplacer::leftCopies(path));
      });
      EXPECT_EQ(0, looked) << "checks made as the user";
      const std::set<std::string> added = namesAdded(before, namesIn(copies));
      if (unnamed) {
        EXPECT_EQ(std::set<std::string>{}, added) << "nothing left";
      } else {
        ASSERT_EQ(1u, added.size());
        const std::string start = "." + (beside ? std::string("doc.zyl") : asName(realPath(path))) + ".norvantis-save-";
        EXPECT_EQ(start, added.begin()->substr(0, start.size()));
        unlink((copies + "/" + *added.begin()).c_str());
      }
    }
  }
}

}  // namespace
