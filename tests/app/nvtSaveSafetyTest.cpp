// Saving beside other programs, driven as a user drives it: another program's
// change, before the save or while the document is written, is not
// overwritten without a question, a deleted file is written again, a file
// that cannot be written offers Save As at its own name and says why, a link
// that leads nowhere is not replaced, and a save that fails says why (and
// where the old content is when it could not be put back).
// Last, the real program doing it through F8, a typed letter and Ctrl-S.
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <memory>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "files/nvtSaveZyl.h"
#include "nvtAppTestUtil.h"
#include "nvtAsUser.h"
#include "nvtChangeBeforePlacing.h"
#include "nvtFailingSync.h"
#include "nvtFileRights.h"
#include "nvtRealProgram.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;
using nvtTest::ExpectFile;
using nvtTest::ShownFile;

namespace {

const std::string kMine = "<e>hello world";
const wxString kChangedCaption = "File changed by another program";

// The question before overwriting another program's text; lines say what
// the name leads to now when that is another kind of thing.
wxString changedQuestion(const wxString& path, const wxString& lines = wxString()) {
  return "The file \"" + path +
         "\" was changed by another program since it was opened or saved.\n" + lines +
         "Do you want to overwrite it with this document?\n\n"
         "No saves nothing: Save As keeps both, Reopen takes the other program's version.\n";
}

wxString saveFailure(const wxString& path, const wxString& reason) {
  return "Could not save the document as \"" + path + "\".\nYour changes have not been saved.\n" + reason;
}

// What a save says when the new content is at the name but its folder could
// not be synced.
const wxString kFolderNotSyncedCaption = "Document saved, folder not synced";
wxString folderNotSynced(const wxString& path, const wxString& reason) {
  return "The document was saved as \"" + path + "\", but its folder could not be synced to the disk.\n" + reason +
         "\nUntil the system writes the folder out, a power loss may still lose the saved file.";
}

wxString danglingLink(const wxString& link, const wxString& to) {
  return "\"" + link + "\" is a link to \"" + to + "\", which does not exist";
}

// A user's login name, as the question names an owner.
wxString userName(uid_t uid) {
  const passwd* p = getpwuid(uid);
  return p ? wxString("\"") + p->pw_name + "\"" : wxString::Format("user %lu", static_cast<unsigned long>(uid));
}

wxString notWritable(const wxString& path, const wxString& reason) {
  return "The file \"" + path + "\" cannot be written.\n" + reason + "\nSave the document under another name.\n";
}

std::string readBytes(const wxString& path) {
  wxFFile f(path, "rb");
  std::string bytes;
  if (!f.IsOpened()) return "(no file)";
  char buf[4096];
  for (size_t got; (got = f.Read(buf, sizeof buf)) > 0;) bytes.append(buf, got);
  return bytes;
}

void writeBytes(const wxString& path, const std::string& bytes) {
  wxFFile f(path, "wb");
  f.Write(bytes.data(), bytes.size());
}

// Creates a file as any other program does: open with O_CREAT and 0666.
void createAsAnyProgram(const wxString& path, const std::string& bytes) {
  const int fd = ::open(std::string(path.fn_str()).c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
  close(fd);
}

std::string bytesOf(const wxString& path) { return std::string(path.fn_str()); }

struct stat statOf(const wxString& path) {
  struct stat st = {};
  stat(bytesOf(path).c_str(), &st);
  return st;
}

// A path with its links resolved, as the system names the file.
wxString realPathOf(const wxString& path) {
  char* real = realpath(bytesOf(path).c_str(), nullptr);
  const wxString found = real ? wxString(real, *wxConvFileName) : path;
  free(real);
  return found;
}

// How another program puts its text where the document was read from.
enum change_t {
  RENAMED_OVER,   // a new file renamed over it, with the old one's time
  WRITTEN_AGAIN,  // the file written again, longer
  SAME_SIZE,      // written again to the same size, a nanosecond later
};

void changeElsewhere(const wxString& path, change_t how) {
  const struct stat old = statOf(path);
  struct timespec times[2] = {old.st_atim, old.st_mtim};
  switch (how) {
    case RENAMED_OVER:
      writeBytes(path + ".new", "<e>their text");
      utimensat(AT_FDCWD, bytesOf(path + ".new").c_str(), times, 0);
      rename(bytesOf(path + ".new").c_str(), bytesOf(path).c_str());
      break;
    case WRITTEN_AGAIN:
      writeBytes(path, "<e>their longer text");
      break;
    case SAME_SIZE:
      writeBytes(path, "<e>HELLO WORLD");
      if (++times[1].tv_nsec == 1000000000) {
        times[1].tv_nsec = 0;
        ++times[1].tv_sec;
      }
      utimensat(AT_FDCWD, bytesOf(path).c_str(), times, 0);
      break;
  }
}

// A small file system of its own (tmpfs) mounted on a folder while the
// object lives; needs the superuser.
class SmallFileSystem {
public:
  SmallFileSystem(const wxString& folder, const std::string& options) : _path(bytesOf(folder)), _options(options) {
    _ok = mkdir(_path.c_str(), 0755) == 0 && mount("tmpfs", _path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (_ok) umount2(_path.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool ok() const { return _ok; }
  bool makeReadOnly() {
    return mount("tmpfs", _path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, _options.c_str()) == 0;
  }

private:
  std::string _path, _options;
  bool _ok = false;
};

class SaveSafety : public ProgramWithFolder {
protected:
  // Writes bytes to a file of the test's folder and opens it as the document.
  wxString open(const wxString& name, const std::string& bytes = kMine) {
    const wxString path = _dir + "/" + name;
    writeBytes(path, bytes);
    _root->load(path);
    nvtTest::flushEvents();
    return path;
  }
  // Puts the pointer over the text window, which has the keys.
  void pointAtText() {
    text()->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(text()->ClientToScreen(wxPoint(50, 50)));
    nvtTest::flushEvents();
  }
  // Types a letter as a user does (F8 first, to the text mode); the document
  // is then edited.
  void typeLetter() {
    pointAtText();
    wxUIActionSimulator sim;
    if (text()->getEditMode() != nvtEM_TEXT) {
      sim.Char(WXK_F8);
      nvtTest::flushEvents();
    }
    sim.Char('x');
    nvtTest::flushEvents();
    EXPECT_TRUE(nvtTest::waitFor("the typed letter", [&] { return _root->getHasBeenEdited(); }));
  }
  void ctrl(int key) {
    pointAtText();
    wxUIActionSimulator sim;
    sim.Char(key, wxMOD_CONTROL);
    nvtTest::flushEvents();
  }
  // File > Save As, as the menu sends it.
  void saveAs() {
    wxCommandEvent event(wxEVT_MENU, ID_MENU_FILE_SAVE_AS);
    _frame->ProcessWindowEvent(event);
    nvtTest::flushEvents();
  }
  // The document as a save writes it.
  std::string document() { return nvtSaveZyl().write(*text()); }
  // Whether the title says the document at path is edited.
  bool titleSaysEdited(const wxString& path) { return title() == path + "  -  Norvantis *"; }
  bool titleSaysSaved(const wxString& path) { return title() == path + "  -  Norvantis"; }
};

// Another program's text at the document's name (a file renamed over it,
// the file written again, even to the same size a nanosecond later) is not
// overwritten without a question: No writes nothing and leaves the document
// edited; Yes writes it, and the next save, to the file just written, asks
// nothing.
TEST_F(SaveSafety, ChangedFileIsNotOverwrittenWithoutAQuestion) {
  const struct {
    const char* what;
    change_t how;
  } changes[] = {{"renamed over", RENAMED_OVER}, {"written again", WRITTEN_AGAIN}, {"same size", SAME_SIZE}};
  int n = 0;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    const wxString path = open(wxString::Format("doc%d.zyl", n++));
    typeLetter();
    const std::string mine = document();
    changeElsewhere(path, c.how);
    const std::string theirs = readBytes(path);
    ASSERT_NE(kMine, theirs);

    Shown asked;
    wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_NO, &asked));
    EXPECT_EQ(kChangedCaption, asked.caption);
    EXPECT_EQ(changedQuestion(path), asked.message);
    EXPECT_EQ(long(wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION),
              asked.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_MASK));
    EXPECT_EQ(_frame, asked.parent);
    EXPECT_EQ(theirs, readBytes(path)) << "No";
    EXPECT_TRUE(_root->getHasBeenEdited());
    EXPECT_TRUE(titleSaysEdited(path)) << title();
    EXPECT_EQ(mine, document());

    wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_YES));
    EXPECT_EQ(mine, readBytes(path)) << "Yes";
    EXPECT_TRUE(titleSaysSaved(path)) << title();

    typeLetter();
    NVT_NO_DIALOG(ctrl('s'));
    EXPECT_EQ(document(), readBytes(path));
    EXPECT_FALSE(_root->getHasBeenEdited());
  }
}

// Answers a message box with answer, once another program has done what
// meanwhile does while the box is open.
class AnswerAfter : public wxExpectModalBase<wxMessageDialog, AnswerAfter> {
public:
  AnswerAfter(int answer, std::function<void()> meanwhile) : _answer(answer), _meanwhile(std::move(meanwhile)) {}

protected:
  int OnInvoked(wxMessageDialog*) const override {
    _meanwhile();
    return _answer;
  }

private:
  int _answer;
  std::function<void()> _meanwhile;
};

// Yes overwrites the file that the question was about: one that another
// program puts at the name while the question is open is met by the save,
// which writes nothing over it and asks again.
TEST_F(SaveSafety, YesIsForTheFileAskedAbout) {
  const wxString path = open("doc.zyl");
  typeLetter();
  changeElsewhere(path, RENAMED_OVER);
  const auto renamedOverAgain = [&] {
    writeBytes(path + ".later", "<e>their later text");
    ASSERT_EQ(0, rename(bytesOf(path + ".later").c_str(), bytesOf(path).c_str()));
  };
  Shown again;
  wxTEST_DIALOG(ctrl('s'), AnswerAfter(wxID_YES, renamedOverAgain), ExpectMessage(wxID_NO, &again));
  EXPECT_EQ(changedQuestion(path), again.message);
  EXPECT_EQ("<e>their later text", readBytes(path));
  EXPECT_TRUE(titleSaysEdited(path)) << title();
}

// Another program that puts its file at the name, writes into the file, or
// makes one where there was none while the document is being written: the
// save does not write over it and asks then. No keeps the other program's
// file and the document edited under its name; Yes writes over it. Written
// in place (a second name) alike; and a file made at the name a Save As
// chose. With no change meanwhile nothing is asked.
TEST_F(SaveSafety, FileChangedWhileTheDocumentIsWrittenIsNotOverwritten) {
  struct Case {
    const char* what;
    bool secondName;  // written in place
    bool deleted;     // the document's file deleted before the save
    bool saveAs;      // Save As to a new name
    std::function<void(const wxString& name)> change;  // while it is written; null: none
  };
  const auto renamedOver = [](const wxString& name) { changeElsewhere(name, RENAMED_OVER); };
  const auto writtenInto = [](const wxString& name) { changeElsewhere(name, WRITTEN_AGAIN); };
  const auto made = [](const wxString& name) { writeBytes(name, "<e>their text"); };
  const Case cases[] = {
      {"renamed over", false, false, false, renamedOver},
      {"written into", false, false, false, writtenInto},
      {"made where the deleted file was", false, true, false, made},
      {"renamed over, in place", true, false, false, renamedOver},
      {"written into, in place", true, false, false, writtenInto},
      {"made at the name Save As chose", false, false, true, made},
      {"unchanged", false, false, false, nullptr},
      {"unchanged, in place", true, false, false, nullptr},
      {"unchanged, deleted", false, true, false, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (int answer : {wxID_NO, wxID_YES}) {
      if (!c.change && answer == wxID_YES) continue;
      SCOPED_TRACE(std::string(c.what) + (!c.change ? "" : answer == wxID_YES ? ", Yes" : ", No"));
      const wxString folder = _dir + wxString::Format("/c%d", n++);
      ASSERT_TRUE(wxMkdir(folder));
      const wxString path = folder + "/doc.zyl";
      const wxString name = c.saveAs ? folder + "/new.zyl" : path;
      writeBytes(path, kMine);
      if (c.secondName) {
        ASSERT_EQ(0, link(bytesOf(path).c_str(), bytesOf(folder + "/other.zyl").c_str()));
      }
      _root->load(path);
      nvtTest::flushEvents();
      typeLetter();
      const std::string mine = document();
      if (c.deleted) {
        ASSERT_TRUE(wxRemoveFile(path));
      }
      std::string theirs;
      nvtTest::ChangeBeforePlacing change([&] {
        if (!c.change) return;
        c.change(name);
        theirs = readBytes(name);
      });
      if (!c.change) {
        NVT_NO_DIALOG(ctrl('s'));
        EXPECT_EQ(mine, readBytes(name));
        EXPECT_TRUE(titleSaysSaved(name)) << title();
        continue;
      }
      Shown asked;
      if (c.saveAs) {
        wxTEST_DIALOG(saveAs(), ExpectFile(name), ExpectMessage(answer, &asked));
      } else {
        wxTEST_DIALOG(ctrl('s'), ExpectMessage(answer, &asked));
      }
      EXPECT_EQ(kChangedCaption, asked.caption);
      EXPECT_EQ(changedQuestion(name), asked.message);
      EXPECT_EQ(long(wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION),
                asked.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_MASK));
      if (answer == wxID_NO) {
        EXPECT_EQ(theirs, readBytes(name)) << "No";
        EXPECT_EQ(path, _root->getFileName());
        EXPECT_TRUE(titleSaysEdited(path)) << title();
        EXPECT_EQ(mine, document());
      } else {
        EXPECT_EQ(mine, readBytes(name)) << "Yes";
        EXPECT_EQ(name, _root->getFileName());
        EXPECT_TRUE(titleSaysSaved(name)) << title();
      }
      wxArrayString left;
      wxDir::GetAllFiles(folder, &left, "*.norvantis-*", wxDIR_FILES | wxDIR_HIDDEN);
      EXPECT_EQ(0u, left.size()) << "no temporary file or copy left";
    }
  }
}

// Every road that writes to the document's own name asks: File > Save, the
// save before the external editor (which No still starts), and Yes to the
// save question (No then keeps the document: the action does not go on).
// Save As to the same name asks only its own dialog. Reopen takes the other
// program's text.
TEST_F(SaveSafety, EveryRoadToTheSameNameAsks) {
  const wxString marker = _dir + "/editor-ran";
  const wxString script = _dir + "/editor.sh";
  writeBytes(script, "#!/bin/sh\ntouch '" + bytesOf(marker) + "'\n");
  chmod(bytesOf(script).c_str(), 0755);
  wxSetEnv("NORVANTIS_EDITOR", script);
  struct Road {
    const char* what;
    std::function<void()> take;
    bool stillEdited;
  };
  const Road roads[] = {
      {"File > Save", [&] { wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_NO)); }, true},
      {"the external editor", [&] { wxTEST_DIALOG(ctrl('e'), ExpectMessage(wxID_NO)); }, true},
      {"Yes to the save question of File > New",
       [&] { wxTEST_DIALOG(ctrl('n'), ExpectMessage(wxID_YES), ExpectMessage(wxID_NO)); }, true},
      {"Save As to the same name", [&] { wxTEST_DIALOG(saveAs(), ExpectFile(_root->getFileName())); }, false},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const wxString path = open(wxString::Format("doc%d.zyl", n++));
    typeLetter();
    const std::string mine = document();
    changeElsewhere(path, RENAMED_OVER);
    const std::string theirs = readBytes(path);
    road.take();
    EXPECT_EQ(path, _root->getFileName());
    EXPECT_EQ(road.stillEdited ? theirs : mine, readBytes(path));
    EXPECT_EQ(road.stillEdited, titleSaysEdited(path)) << title();
  }
  EXPECT_TRUE(nvtTest::waitFor("the editor started after No", [&] { return wxFileExists(marker); }));

  // Reopen takes the other program's text; the next save asks nothing.
  const wxString path = open("reopened.zyl");
  typeLetter();
  changeElsewhere(path, WRITTEN_AGAIN);
  wxTEST_DIALOG(ctrl('r'), ExpectMessage(wxID_YES));
  EXPECT_EQ("<e>their longer text", document());
  typeLetter();
  NVT_NO_DIALOG(ctrl('s'));
  EXPECT_EQ(document(), readBytes(path));
}

// A file deleted while it was open is written again at its name, without a
// question and without a Save As dialog, asking no more rights than it had:
// a private 600 file stays private, and the umask still applies on top.
// With an access list, the group bits are the list's mask: the owning group
// gets no more than its own entry gave it (a 600 file that lets another user
// write shows rw-rw----+, yet its group may not read it). Save As to its own
// name writes it again alike.
TEST_F(SaveSafety, DeletedFileIsWrittenAgainAtItsName) {
  const mode_t oldMask = umask(022);
  const bool lists = nvtTest::haveRightsTools();
  const struct {
    mode_t mode;
    const char* list;  // setfacl's entries, or nothing
    mode_t again;
    const char* groupAgain;  // the owning group's entry of the file written again
  } cases[] = {{0600, "", 0600, "group::---"},
               {0640, "", 0640, "group::r--"},
               {0644, "", 0644, "group::r--"},
               {0660, "", 0640, "group::r--"},
               {0666, "", 0644, "group::r--"},
               {04755, "", 0644, "group::r--"},
               {0600, "u:daemon:rw", 0600, "group::---"},
               {0640, "u:daemon:rw", 0640, "group::r--"},
               {0600, "u:daemon:r,g::rw,m::r", 0640, "group::r--"},
               {0604, "g:daemon:rw", 0604, "group::---"}};
  const struct {
    const char* what;
    std::function<void(const wxString& path)> save;
  } roads[] = {
      {"Ctrl-S", [&](const wxString&) { NVT_NO_DIALOG(ctrl('s')); }},
      {"Save As to its name", [&](const wxString& path) { wxTEST_DIALOG(saveAs(), ExpectFile(path)); }},
  };
  int n = 0;
  for (const auto& road : roads) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(road.what) + ", mode " + wxString::Format("%04o ", c.mode).ToStdString() + c.list);
      if (*c.list && !lists) continue;
      const wxString path = _dir + wxString::Format("/doc%d.zyl", n++);
      writeBytes(path, kMine);
      ASSERT_EQ(0, chmod(bytesOf(path).c_str(), c.mode));
      if (*c.list) {
        const std::string command = "setfacl -m " + std::string(c.list) + " " + nvtTest::shellQuoted(bytesOf(path));
        ASSERT_TRUE(nvtTest::runCommand(command));
      }
      _root->load(path);
      nvtTest::flushEvents();
      typeLetter();
      ASSERT_TRUE(wxRemoveFile(path));
      road.save(path);
      EXPECT_EQ(document(), readBytes(path));
      EXPECT_TRUE(titleSaysSaved(path)) << title();
      EXPECT_EQ(c.again, statOf(path).st_mode & 07777);
      if (lists) {
        const std::string rights = nvtTest::rightsOf(bytesOf(path));
        EXPECT_NE(std::string::npos, rights.find(std::string(c.groupAgain) + "\n")) << rights;
      }
    }
  }
  umask(oldMask);
}

// In a folder whose default access list lets another user write, a new file
// made by Save As gets what the folder gives any program's new file there,
// and so does a file written again after it was deleted that had been made
// there by another program (it keeps the list it had): the user the list lets
// write may write them.
TEST_F(SaveSafety, FolderDefaultAccessListDecidesTheRightsOfANewFile) {
  const wxString folder = _dir + "/shared";
  ASSERT_TRUE(wxMkdir(folder));
  if (!nvtTest::haveRightsTools() ||
      !nvtTest::runCommand("setfacl -d -m u:nobody:rw " + nvtTest::shellQuoted(bytesOf(folder))))
    GTEST_SKIP() << "needs setfacl and a file system with access lists";
  createAsAnyProgram(folder + "/other.zyl", kMine);
  const std::string anyProgram = nvtTest::rightsOf(bytesOf(folder + "/other.zyl"));
  ASSERT_NE(std::string::npos, anyProgram.find("mask::rw-")) << anyProgram;

  const struct {
    const char* what;
    std::function<wxString(const wxString& doc)> save;  // the file it makes
  } roads[] = {
      {"written again after it was deleted",
       [&](const wxString& doc) {
         EXPECT_TRUE(wxRemoveFile(doc));
         NVT_NO_DIALOG(ctrl('s'));
         return doc;
       }},
      {"a new file by Save As",
       [&](const wxString& doc) {
         const wxString made = doc + ".new.zyl";
         wxTEST_DIALOG(saveAs(), ExpectFile(made));
         return made;
       }},
  };
  int n = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    // The document: a file that another program made there.
    const wxString doc = folder + wxString::Format("/doc%d.zyl", n++);
    createAsAnyProgram(doc, kMine);
    _root->load(doc);
    nvtTest::flushEvents();
    typeLetter();
    const wxString made = road.save(doc);
    EXPECT_EQ(document(), readBytes(made));
    EXPECT_TRUE(titleSaysSaved(made)) << title();
    EXPECT_EQ(anyProgram, nvtTest::rightsOf(bytesOf(made)));
  }
}

// A file deleted while it was open and written again gives no one a right to
// read it that the deleted file did not give, whatever the folder's default
// access list gives a new file: it carries its own list instead. Where the
// folder has none, the file has no list, its owning group no more than its own
// entry. It keeps its group. Each row: the folder's default list, the file's
// mode, list and group, and who may read the file written again.
TEST_F(SaveSafety, FileWrittenAgainGivesNoOneARightTheOldOneDidNot) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as other users";
  if (!nvtTest::haveRightsTools()) GTEST_SKIP() << "needs setfacl";
  const gid_t adm = 4, daemon = 1, nogroup = 65534;
  const uid_t daemonUser = 1, nobody = 65534;
  struct Row {
    const char* folderList;  // setfacl -d entries, or nothing
    mode_t mode;
    const char* fileList;    // setfacl entries, or nothing
    bool daemonReads, admReads, groupReads, othersRead;
    bool ofAdm = false;      // the file's group is adm, not the saver's
  };
  const Row rows[] = {
      {"u:daemon:rw", 0640, "g:adm:r", false, true, true, false},
      {"u:daemon:rw", 0600, "", false, false, false, false},
      {"u:daemon:rw", 0640, "u:daemon:r", true, false, true, false},
      {"g:adm:rw", 0600, "u:daemon:rw", true, false, false, false},
      {"u:daemon:r,o::r", 0640, "", false, false, true, false},
      {"", 0640, "g:adm:r", false, false, true, false},
      {"", 0644, "", true, true, true, true},
      {"", 0640, "", false, true, true, false, true},
      {"u:daemon:rw", 0640, "u:daemon:r", true, true, true, false, true},
  };
  // Others reach the folders.
  ASSERT_EQ(0, chmod(bytesOf(_dir).c_str(), 0755));
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("folder ") + (*r.folderList ? r.folderList : "without a list") + ", file " +
                 wxString::Format("%04o ", r.mode).ToStdString() + r.fileList + (r.ofAdm ? ", group adm" : ""));
    const wxString folder = _dir + wxString::Format("/w%d", n++);
    ASSERT_TRUE(wxMkdir(folder, 0755));
    const wxString path = folder + "/doc.zyl";
    writeBytes(path, kMine);
    ASSERT_EQ(0, chmod(bytesOf(path).c_str(), r.mode));
    if (r.ofAdm) {
      ASSERT_EQ(0, chown(bytesOf(path).c_str(), -1, adm));
    }
    if (*r.fileList) {
      ASSERT_TRUE(nvtTest::runCommand("setfacl -m " + std::string(r.fileList) + " " + nvtTest::shellQuoted(bytesOf(path))));
    }
    if (*r.folderList) {
      ASSERT_TRUE(nvtTest::runCommand("setfacl -d -m " + std::string(r.folderList) + " " +
                                      nvtTest::shellQuoted(bytesOf(folder))));
    }
    const gid_t owningGroup = statOf(path).st_gid;
    _root->load(path);
    nvtTest::flushEvents();
    typeLetter();
    ASSERT_TRUE(wxRemoveFile(path));
    NVT_NO_DIALOG(ctrl('s'));
    EXPECT_EQ(document(), readBytes(path));
    const std::string file = bytesOf(path);
    EXPECT_EQ(r.daemonReads, nvtTest::readableBy(file, daemonUser, daemon, {})) << "daemon";
    EXPECT_EQ(r.admReads, nvtTest::readableBy(file, nobody, nogroup, {adm})) << "a member of adm";
    EXPECT_EQ(r.groupReads, nvtTest::readableBy(file, nobody, nogroup, {owningGroup})) << "the owning group";
    EXPECT_EQ(r.othersRead, nvtTest::readableBy(file, nobody, nogroup, {})) << "others";
    EXPECT_EQ(owningGroup, statOf(path).st_gid);
  }
}

// The file last read or written at the name goes down to the save itself: a
// change made after File > Save looked (between its check and the write) is
// not written over either. The save says it met a change, so that the frame
// asks; the other program's file stays, the document stays edited. A file
// deleted meanwhile is written again.
TEST_F(SaveSafety, ChangeAfterTheCheckIsMetByTheSaveItself) {
  const struct {
    const char* what;
    bool secondName;  // written in place
    std::function<void(const wxString& path)> change;
    bool saves;
  } cases[] = {
      {"renamed over", false, [](const wxString& path) { changeElsewhere(path, RENAMED_OVER); }, false},
      {"written again", false, [](const wxString& path) { changeElsewhere(path, WRITTEN_AGAIN); }, false},
      {"same size", false, [](const wxString& path) { changeElsewhere(path, SAME_SIZE); }, false},
      {"renamed over, in place", true, [](const wxString& path) { changeElsewhere(path, RENAMED_OVER); }, false},
      {"deleted", false, [](const wxString& path) { wxRemoveFile(path); }, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const wxString path = open(wxString::Format("doc%d.zyl", n));
    if (c.secondName) {
      ASSERT_EQ(0, link(bytesOf(path).c_str(), bytesOf(_dir + wxString::Format("/other%d.zyl", n)).c_str()));
    }
    ++n;
    typeLetter();
    const std::string mine = document();
    c.change(path);
    // At the name afterwards: the other program's file, or the document.
    const std::string after = c.saves ? mine : readBytes(path);
    EXPECT_EQ(c.saves, _root->save());
    EXPECT_EQ(!c.saves, _root->saveMetChange());
    EXPECT_EQ(after, readBytes(path));
    EXPECT_EQ(!c.saves, titleSaysEdited(path)) << title();
  }
}

// When the name now leads to another kind of thing, the question says so: a
// link, and the file it leads to, which Yes would overwrite; a file of
// another owner, named. A document of an ordinary user whose name the
// superuser finds swapped for a link to a system file says both. No leaves
// every file as it was.
TEST_F(SaveSafety, ChangedFileQuestionSaysWhatTheNameLeadsToNow) {
  const bool superuser = geteuid() == 0;
  const uid_t other = nvtTest::ordinaryUser().uid;
  struct Case {
    const char* what;
    bool needsSuperuser;
    bool throughLink;  // the document was opened through a link to a file of its own
    std::function<void(const wxString& doc, const wxString& target)> change;
    bool saysLink, saysOwner;
  };
  const auto linkTo = [](const wxString& doc, const wxString& target) {
    ASSERT_TRUE(wxRemoveFile(doc));
    ASSERT_EQ(0, symlink(bytesOf(target).c_str(), bytesOf(doc).c_str()));
  };
  const Case cases[] = {
      {"a link", false, false, linkTo, true, false},
      {"a link to another owner's file", true, false,
       [&](const wxString& doc, const wxString& target) {
         // The document was the user's; the link leads to the superuser's file.
         ASSERT_EQ(0, chown(bytesOf(target).c_str(), 0, 0));
         linkTo(doc, target);
       },
       true, true},
      {"another owner's file", true, false,
       [&](const wxString& doc, const wxString&) {
         writeBytes(doc + ".new", "<e>their text");
         ASSERT_EQ(0, chown(bytesOf(doc + ".new").c_str(), 0, 0));
         ASSERT_EQ(0, rename(bytesOf(doc + ".new").c_str(), bytesOf(doc).c_str()));
       },
       false, true},
      {"a link that leads elsewhere now", false, true,
       [&](const wxString& doc, const wxString& target) {
         ASSERT_TRUE(wxRemoveFile(doc));
         ASSERT_EQ(0, symlink(bytesOf(target).c_str(), bytesOf(doc).c_str()));
       },
       true, false},
      {"the same link, its file written again", false, true,
       [&](const wxString& doc, const wxString&) { changeElsewhere(doc, WRITTEN_AGAIN); }, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsSuperuser && !superuser) continue;
    const wxString doc = _dir + wxString::Format("/doc%d.zyl", n);
    const wxString target = realPathOf(_dir) + wxString::Format("/system%d.conf", n++);
    writeBytes(target, "<e>system");
    if (c.throughLink) {
      writeBytes(doc + ".own", kMine);
      ASSERT_EQ(0, symlink(bytesOf(doc + ".own").c_str(), bytesOf(doc).c_str()));
    } else {
      writeBytes(doc, kMine);
    }
    // Under the superuser the document is an ordinary user's.
    if (superuser) {
      ASSERT_EQ(0, chown(bytesOf(doc).c_str(), other, nvtTest::ordinaryUser().gid));
      ASSERT_EQ(0, chown(bytesOf(target).c_str(), other, nvtTest::ordinaryUser().gid));
    }
    _root->load(doc);
    nvtTest::flushEvents();
    typeLetter();
    c.change(doc, target);
    const std::string theirs = readBytes(doc);

    wxString lines;
    if (c.saysLink) lines += "\"" + doc + "\" is now a link to \"" + target + "\": Yes overwrites that file.\n";
    if (c.saysOwner) {
      lines += "The file at that name now belongs to " + userName(statOf(doc).st_uid) + ", not to " + userName(other) +
               ".\n";
    }
    Shown asked;
    wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_NO, &asked));
    EXPECT_EQ(changedQuestion(doc, lines), asked.message);
    EXPECT_EQ(theirs, readBytes(doc)) << "No";
    EXPECT_TRUE(titleSaysEdited(doc)) << title();
  }
}

// A file that cannot be written (on a read-only file system for the
// superuser, the user's own 444 file otherwise): Ctrl-S opens Save As at the
// document's folder with its name, and the pane says why.
TEST_F(SaveSafety, UnwritableFileOffersSaveAsAtItsNameAndSaysWhy) {
  wxString folder = _dir, reason = "Permission denied";
  std::unique_ptr<SmallFileSystem> readOnly;
  if (geteuid() == 0) {
    folder = _dir + "/read-only";
    readOnly = std::make_unique<SmallFileSystem>(folder, "size=1m");
    if (!readOnly->ok()) GTEST_SKIP() << "cannot mount a file system here";
    reason = "Read-only file system";
  }
  const wxString path = folder + "/doc.zyl";
  writeBytes(path, kMine);
  if (readOnly) {
    ASSERT_TRUE(readOnly->makeReadOnly());
  } else {
    chmod(bytesOf(path).c_str(), 0444);
  }
  _root->load(path);
  nvtTest::flushEvents();
  typeLetter();
  ShownFile dialog;
  wxTEST_DIALOG(ctrl('s'), ExpectFile(wxString(), &dialog));
  EXPECT_EQ("Save as...", dialog.message);
  EXPECT_EQ(folder, dialog.directory);
  EXPECT_EQ("doc.zyl", dialog.filename);
  EXPECT_EQ(notWritable(path, reason), pane());
  EXPECT_EQ(rgb(kError), paneColourShown(_root->getDefWindow()));
  EXPECT_TRUE(titleSaysEdited(path)) << title();
  EXPECT_EQ(kMine, readBytes(path));
  // The external editor then starts on the file as it is on disk, and the
  // pane says so, and why.
  wxSetEnv("NORVANTIS_EDITOR", "true");
  NVT_NO_DIALOG(ctrl('e'));
  EXPECT_EQ("The external editor shows \"" + path + "\" as it is on disk, without the changes made here.\n" +
                reason + "\n",
            pane());
  EXPECT_TRUE(titleSaysEdited(path)) << title();
  EXPECT_EQ(kMine, readBytes(path));
}

// A disk that fills during the save: the message gives the system's reason,
// and the old file stays whole.
TEST_F(SaveSafety, FullDiskSaysWhyAndKeepsTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to mount a small file system";
  const wxString folder = _dir + "/small";
  SmallFileSystem small(folder, "size=16k");
  if (!small.ok()) GTEST_SKIP() << "cannot mount a file system here";
  const std::string old = "<e>" + std::string(10000, 'a');
  const wxString path = folder + "/doc.zyl";
  writeBytes(path, old);
  ASSERT_EQ(old, readBytes(path));
  _root->load(path);
  nvtTest::flushEvents();
  typeLetter();
  Shown failure;
  wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_OK, &failure));
  EXPECT_EQ(saveFailure(path, "No space left on device"), failure.message);
  EXPECT_EQ("Error saving file", failure.caption);
  EXPECT_EQ(old, readBytes(path));
  EXPECT_TRUE(titleSaysEdited(path)) << title();
  wxArrayString files;
  wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(1u, files.size());
}

// A symbolic link that leads nowhere is not replaced by a file: Save As onto
// one says so with the reason, naming the link; and when the document's own
// file is such a link now, Ctrl-S offers Save As at its name and says why.
TEST_F(SaveSafety, LinkThatLeadsNowhereIsNotReplaced) {
  const wxString link = _dir + "/link.zyl";
  ASSERT_EQ(0, symlink("gone.zyl", bytesOf(link).c_str()));
  const wxString path = open("doc.zyl");
  typeLetter();
  Shown failure;
  wxTEST_DIALOG(saveAs(), ExpectFile(link), ExpectMessage(wxID_OK, &failure));
  EXPECT_EQ(saveFailure(link, danglingLink(link, _dir + "/gone.zyl")), failure.message);
  EXPECT_TRUE(titleSaysEdited(path)) << title();

  const wxString own = _dir + "/own.zyl";
  writeBytes(_dir + "/target.zyl", kMine);
  ASSERT_EQ(0, symlink("target.zyl", bytesOf(own).c_str()));
  _root->load(own);
  nvtTest::flushEvents();
  typeLetter();
  ASSERT_TRUE(wxRemoveFile(_dir + "/target.zyl"));
  ShownFile dialog;
  wxTEST_DIALOG(ctrl('s'), ExpectFile(wxString(), &dialog));
  EXPECT_EQ("own.zyl", dialog.filename);
  EXPECT_EQ(notWritable(own, danglingLink(own, _dir + "/target.zyl")), pane());

  struct stat st;
  for (const wxString& l : {link, own}) {
    ASSERT_EQ(0, lstat(bytesOf(l).c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << l;
  }
  EXPECT_FALSE(wxFileExists(_dir + "/gone.zyl"));
  EXPECT_FALSE(wxFileExists(_dir + "/target.zyl"));
}

// A sync that fails is a failed save with the system's reason. Written in
// place (the file has a second name) and unable to put the old content back,
// the message names the copy that holds it. When only the folder could not
// be synced after the new file took the name, the document is saved, and the
// message says so, with the reason and what a power loss may still do. What
// the save left at the name is the document's file after it: the next save
// asks nothing.
TEST_F(SaveSafety, FailedSyncSaysWhyAndNamesTheCopyThatKeepsTheOldContent) {
  const struct {
    const char* what;
    bool secondName;
    bool folders;
    std::set<int> files;
    bool saved;
    bool copyKept;
  } cases[] = {
      {"the folder's sync, replaced", false, true, {}, true, false},
      {"the file's sync, replaced", false, false, {1}, false, false},
      {"the file's sync and the restore's, in place", true, false, {2, 3}, false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const wxString path = open(wxString::Format("doc%d.zyl", n));
    const wxString other = _dir + wxString::Format("/other%d.zyl", n++);
    if (c.secondName) {
      ASSERT_EQ(0, link(bytesOf(path).c_str(), bytesOf(other).c_str()));
    }
    typeLetter();
    const std::string mine = document();
    Shown failure;
    {
      nvtTest::FailingSync failing(c.folders, c.files);
      wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_OK, &failure));
    }
    if (c.saved) {
      EXPECT_EQ(folderNotSynced(path, "Input/output error"), failure.message);
      EXPECT_EQ(kFolderNotSyncedCaption, failure.caption);
      EXPECT_EQ(long(wxICON_WARNING), failure.style & wxICON_MASK);
      EXPECT_EQ(mine, readBytes(path));
      EXPECT_TRUE(titleSaysSaved(path)) << title();
      typeLetter();
      NVT_NO_DIALOG(ctrl('s'));
      EXPECT_EQ(document(), readBytes(path));
      EXPECT_TRUE(titleSaysSaved(path)) << title();
      continue;
    }
    EXPECT_EQ("Error saving file", failure.caption);
    EXPECT_EQ(kMine, readBytes(path));
    wxString expected = saveFailure(path, "Input/output error");
    if (c.copyKept) {
      wxString copy;
      wxDir(_dir).GetFirst(&copy, path.AfterLast('/') + ".norvantis-copy-*", wxDIR_FILES | wxDIR_HIDDEN);
      ASSERT_FALSE(copy.empty());
      expected += "\nThe old content of \"" + path + "\" is kept in \"" + _dir + "/" + copy + "\".";
      EXPECT_EQ(kMine, readBytes(_dir + "/" + copy));
    }
    EXPECT_EQ(expected, failure.message);
    EXPECT_TRUE(titleSaysEdited(path)) << title();
    NVT_NO_DIALOG(ctrl('s'));
    EXPECT_EQ(document(), readBytes(path));
    EXPECT_TRUE(titleSaysSaved(path)) << title();
  }
}

// A save to the document's own name that fails, by Ctrl-S or by Save As to
// that name, is this program's own write undone: with the old content put
// back (written in place: a sync that fails, a full disk), left as it was,
// or even half written, the next Ctrl-S asks nothing and saves.
TEST_F(SaveSafety, FailedSaveToItsOwnNameIsNoOtherProgramsChange) {
  struct Failure {
    const char* what;
    bool secondName;      // written in place
    std::set<int> files;  // these file syncs fail
    bool fullDisk;        // on a small file system that the new content does not fit
    const char* reason;
  };
  const Failure failures[] = {
      {"replaced, the file's sync", false, {1}, false, "Input/output error"},
      {"in place, the file's sync, the old content put back", true, {2}, false, "Input/output error"},
      {"in place, the file's sync and the restore's", true, {2, 3}, false, "Input/output error"},
      {"in place, a full disk, the old content put back", true, {}, true, "No space left on device"},
  };
  Shown failure;
  const struct {
    const char* what;
    std::function<void(const wxString& path)> save;
  } roads[] = {
      {"Ctrl-S", [&](const wxString&) { wxTEST_DIALOG(ctrl('s'), ExpectMessage(wxID_OK, &failure)); }},
      {"Save As to its name",
       [&](const wxString& path) { wxTEST_DIALOG(saveAs(), ExpectFile(path), ExpectMessage(wxID_OK, &failure)); }},
  };
  int n = 0;
  for (const auto& road : roads) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(road.what) + ", " + f.what);
      wxString folder = _dir + wxString::Format("/f%d", n++);
      std::unique_ptr<SmallFileSystem> small;
      std::string old = kMine;
      if (f.fullDisk) {
        if (geteuid() != 0) continue;
        // Four pages: the old file and its copy take one each, a filler two,
        // and the new content needs a second page.
        small = std::make_unique<SmallFileSystem>(folder, "size=16k");
        if (!small->ok()) continue;
        old = "<e>" + std::string(4093, 'a');
        writeBytes(folder + "/filler", std::string(8192, 'f'));
      } else {
        ASSERT_TRUE(wxMkdir(folder));
      }
      const wxString path = folder + "/doc.zyl";
      writeBytes(path, old);
      ASSERT_EQ(old, readBytes(path));
      if (f.secondName) {
        ASSERT_EQ(0, link(bytesOf(path).c_str(), bytesOf(folder + "/other.zyl").c_str()));
      }
      _root->load(path);
      nvtTest::flushEvents();
      typeLetter();
      {
        nvtTest::FailingSync failing(false, f.files);
        road.save(path);
      }
      EXPECT_EQ(0u, failure.message.find(saveFailure(path, f.reason))) << failure.message;
      EXPECT_EQ(path, _root->getFileName());
      EXPECT_TRUE(titleSaysEdited(path)) << title();
      if (f.fullDisk) {
        EXPECT_EQ(old, readBytes(path));
        wxRemoveFile(folder + "/filler");
      }
      NVT_NO_DIALOG(ctrl('s'));
      EXPECT_EQ(document(), readBytes(path));
      EXPECT_TRUE(titleSaysSaved(path)) << title();
    }
  }
}

// The real program, driven as a user drives it: F8, a typed letter and
// Ctrl-S keep a file's second name, its access list and attribute, write a
// deleted file again (a private one private, one that another program made
// in a folder with a default access list as the folder gives any new file),
// and ask before overwriting
// another program's text (Enter takes No, the default; Alt+Y takes Yes).
class RealProgramSaves : public RealProgram {
protected:
  // F8 and a letter; true once the title says the document is edited.
  bool typeLetter(const wxString& doc) {
    type(WXK_F8);
    type('x');
    return nvtTest::waitFor("the title's edited mark", [&] { return windowTitled(saved(doc) + " *"); });
  }
};

TEST_F(RealProgramSaves, F8ALetterAndCtrlSKeepTheFileWhole) {
  struct Case {
    const char* what;
    std::function<bool(const wxString& doc)> before;  // false: the case cannot be made here
    std::function<void(const wxString& doc)> save;
    std::function<void(const wxString& doc)> check;
    std::function<void(const wxString& doc)> first = nullptr;  // before the program starts
  };
  std::string rights;
  bool folderListMade = false;
  const auto savedByCtrlS = [&](const wxString& doc) {
    type('s', wxMOD_CONTROL);
    EXPECT_TRUE(nvtTest::waitFor("the saved title", [&] { return windowTitled(saved(doc)); }));
  };
  const auto typed = [](const wxString& doc) {
    const std::string bytes = readBytes(doc);
    EXPECT_NE(std::string::npos, bytes.find('x')) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("hello")) << bytes;
  };
  const Case cases[] = {
      {"a second name",
       [&](const wxString& doc) { return link(bytesOf(doc).c_str(), bytesOf(doc + ".2").c_str()) == 0; },
       savedByCtrlS,
       [&](const wxString& doc) {
         typed(doc);
         EXPECT_EQ(readBytes(doc), readBytes(doc + ".2"));
         EXPECT_EQ(2u, statOf(doc).st_nlink);
       }},
      {"an access list and an attribute",
       [&](const wxString& doc) {
         const std::string name = nvtTest::shellQuoted(bytesOf(doc));
         const bool made = nvtTest::haveRightsTools() && nvtTest::runCommand("chmod 640 " + name) &&
                           nvtTest::runCommand("setfacl -m u:nobody:rw " + name) &&
                           nvtTest::runCommand("setfattr -n user.x -v kept " + name);
         rights = nvtTest::rightsOf(bytesOf(doc));
         return made;
       },
       savedByCtrlS,
       [&](const wxString& doc) {
         typed(doc);
         EXPECT_EQ(rights, nvtTest::rightsOf(bytesOf(doc)));
       }},
      {"deleted", [](const wxString& doc) { return wxRemoveFile(doc); }, savedByCtrlS, typed},
      {"a private 600 file, deleted", [](const wxString& doc) { return wxRemoveFile(doc); }, savedByCtrlS,
       [&](const wxString& doc) {
         typed(doc);
         EXPECT_EQ(0600u, statOf(doc).st_mode & 07777) << "no right for group or others";
       },
       [](const wxString& doc) { chmod(bytesOf(doc).c_str(), 0600); }},
      {"deleted, in a folder with a default access list",
       [&](const wxString& doc) { return folderListMade && wxRemoveFile(doc); }, savedByCtrlS,
       [&](const wxString& doc) {
         typed(doc);
         const wxString other = doc.BeforeLast('/') + "/other.zyl";
         createAsAnyProgram(other, kMine);
         EXPECT_EQ(nvtTest::rightsOf(bytesOf(other)), nvtTest::rightsOf(bytesOf(doc)));
       },
       [&](const wxString& doc) {
         // The document is a file another program made in the folder.
         folderListMade = nvtTest::haveRightsTools() &&
                          nvtTest::runCommand("setfacl -d -m u:nobody:rw " + nvtTest::shellQuoted(bytesOf(_dir)));
         wxRemoveFile(doc);
         createAsAnyProgram(doc, kMine);
       }},
      {"another program's text",
       [](const wxString& doc) {
         changeElsewhere(doc, RENAMED_OVER);
         return true;
       },
       [&](const wxString& doc) {
         const wxString question = kChangedCaption;
         type('s', wxMOD_CONTROL);
         ASSERT_TRUE(nvtTest::waitFor("the question", [&] { return windowTitled(question); }));
         type(WXK_RETURN);
         EXPECT_TRUE(nvtTest::waitFor("the question gone", [&] { return !windowTitled(question); }));
         EXPECT_EQ("<e>their text", readBytes(doc)) << "No";
         EXPECT_TRUE(windowTitled(saved(doc) + " *"));
         type('s', wxMOD_CONTROL);
         ASSERT_TRUE(nvtTest::waitFor("the question again", [&] { return windowTitled(question); }));
         type('y', wxMOD_ALT);
         EXPECT_TRUE(nvtTest::waitFor("the saved title", [&] { return windowTitled(saved(doc)); }));
       },
       typed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _dir = tempDir();
    const wxString doc = _dir + "/doc.zyl";
    writeBytes(doc, kMine);
    if (c.first) c.first(doc);
    const bool started = startOn(doc);
    EXPECT_TRUE(started);
    if (started && typeLetter(doc)) {
      if (c.before(doc)) {
        c.save(doc);
        c.check(doc);
      } else {
        ADD_FAILURE() << "could not prepare the file";
      }
    } else {
      ADD_FAILURE() << "the program did not take F8 and a letter";
    }
    stop(_pid);
    _pid = 0;
  }
}

}  // namespace
