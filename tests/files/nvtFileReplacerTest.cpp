// Replacing a file: owner, group and mode kept, the old content whole until
// the new is, in place where the folder may not be written or the owner not
// kept, and temporary names that fit and say what they are.
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "files/nvtFileReplacer.h"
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

// The ordinary user the tests save as: nobody when they run as root.
struct User {
  uid_t uid;
  gid_t gid;
};

User ordinaryUser() {
  if (geteuid() != 0) return {getuid(), getgid()};
  const passwd* p = getpwnam("nobody");
  return p ? User{p->pw_uid, p->pw_gid} : User{65534, 65534};
}

const int kCannotBecomeUser = 77;

// Runs body in a child process as the ordinary user; its failures are
// reported as they happen. The child's exit status: 0 when every check held.
int asUser(const std::function<void()>& body) {
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const User u = ordinaryUser();
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(u.gid) != 0 || setuid(u.uid) != 0))
      _exit(kCannotBecomeUser);
    body();
    fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = -1;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
  // Saves the document "<e>new" to path as File > Save does.
  bool saveNew(const std::string& path) {
    if (_win->getText()->empty())
      for (char c : std::string("new")) addChar(c, nvtLANG_ENGLISH, 3);
    return nvtSaveZyl().save(wxString(path.c_str(), wxConvFile), *_win);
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
// folder when its own may not be written) until the new content is whole; a
// save that fails or is dropped half-way puts the old content back.
TEST_F(FileReplacer, InPlaceTheOldContentIsKeptUntilTheNewIsWhole) {
  const std::string path = userFile("locked", 0644, false);
  const std::string temps = folder("temps", 0700);
  const int status = asUser([&] {
    setenv("TMPDIR", temps.c_str(), 1);
    const std::string text(70000, 'x');
    {
      nvtFileReplacer file(path);
      ASSERT_TRUE(file.open());
      EXPECT_EQ("", file.tempPath());
      const std::string copy = file.copyPath();
      EXPECT_EQ(temps + "/doc.zyl.norvantis-backup-", copy.substr(0, copy.size() - 6));
      EXPECT_EQ(kOld, readAll(copy));
      fputs(text.c_str(), file.stream());
      fflush(file.stream());
      EXPECT_EQ(text, readAll(path));
      EXPECT_EQ(kOld, readAll(copy)) << "kept while the new content is written";
    }
    EXPECT_EQ(kOld, readAll(path)) << "dropped";
    EXPECT_EQ(std::set<std::string>{}, namesIn(temps));

    // A file-size limit stands for a full disk: writes past it fail.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {4096, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    nvtFileReplacer file(path);
    ASSERT_TRUE(file.open());
    fputs(text.c_str(), file.stream());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(kOld, readAll(path)) << "full disk";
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
      EXPECT_EQ(shared + "/doc.zyl.norvantis-backup-", copy.substr(0, copy.size() - 6));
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

}  // namespace
