// The open and save dialogs, what File > Save writes, and what cannot be
// opened at all.
#include <csignal>
#include <sys/resource.h>
#include <utility>
#include <wx/textctrl.h>
#include "nvtFrameTestUtil.h"
#include "nvtSpecialFiles.h"

namespace {

using nvtFrameTest::FrameTest;
using nvtTest::ExpectFile;
using nvtTest::ExpectMessage;
using nvtTest::Shown;
using nvtTest::ShownFile;

// Writes past `bytes` fail while it lives, as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) : _oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &_old);
    struct rlimit limit = _old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  void (*_oldHandler)(int);
  struct rlimit _old;
};

TEST_F(FrameTest, OpenDialogOffersItsFilters) {
  ShownFile open;
  wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(wxString(), &open));
  EXPECT_EQ(open.message, "Choose a file to open...");
  const wxArrayString parts = wxSplit(open.wildcard, '|', '\0');
  ASSERT_EQ(6u, parts.size()) << open.wildcard;
  EXPECT_EQ(parts[0], "All Files (*.*)");
  EXPECT_EQ(parts[1], "*.*");
  EXPECT_EQ(parts[2], "ACIP Texts (*.act;*.aet;*.inc;*.inl)");
  EXPECT_EQ(parts[4], "Hyperlink Files (*.zyl;*.txt)");
  EXPECT_EQ(open.style & (wxFD_OPEN | wxFD_SAVE | wxFD_CHANGE_DIR | wxFD_OVERWRITE_PROMPT),
            long(wxFD_OPEN | wxFD_CHANGE_DIR));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");

  // The file chooser compares the patterns case-sensitively: each filter
  // shows every file its reader takes, whatever the case of its extension.
  auto shownBy = [&](const wxString& filter, const wxString& name) {
    for (const wxString& p : wxSplit(filter, ';', '\0'))
      if (wxMatchWild(p, name, false)) return true;
    return false;
  };
  auto shown = [&](const wxString& name) { return shownBy(parts[3], name); };
  const std::pair<const char*, bool> files[] = {
      {"TD4222I1.INC", true}, {"lam rim.act", true}, {"X.ACT", true},  {"x.Act", true},
      {"y.aet", true},        {"Y.AeT", true},       {"z.inl", true},  {"Z.INL", true},
      {"a.iNc", true},        {"x.zyl", false},      {"x.txt", false}, {"act", false},
      {"x.actx", false},      {"x.ac", false},       {"x.act.zyl", false},
  };
  for (const auto& f : files) {
    EXPECT_EQ(f.second, shown(f.first)) << f.first;
  }
  const std::pair<const char*, bool> documents[] = {
      {"tutorial.zyl", true}, {"NOTES.ZYL", true}, {"a.Zyl", true}, {"b.txt", true},
      {"B.TXT", true},        {"x.act", false},    {"x.zy", false}, {"x.zyl.act", false},
  };
  for (const auto& f : documents) {
    EXPECT_EQ(f.second, shownBy(parts[5], f.first)) << f.first;
  }
}

TEST_F(FrameTest, SaveOfAnUntitledDocumentOpensSaveAs) {
  openEdited(wxString());
  ShownFile saveAs;
  wxTEST_DIALOG(pressKey('s', wxMOD_CONTROL), ExpectFile(wxString(), &saveAs));
  EXPECT_EQ(saveAs.message, "Save as...");
  EXPECT_EQ(saveAs.wildcard, "*.zyl");
  EXPECT_EQ(saveAs.style & (wxFD_OPEN | wxFD_SAVE | wxFD_CHANGE_DIR | wxFD_OVERWRITE_PROMPT),
            long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
  EXPECT_TRUE(_root->getHasBeenEdited());
}

// File > Save never writes markup over an ACIP source: it offers the same
// name with the extension zyl instead.
TEST_F(FrameTest, SaveOfAnAcipOrOlderVariantTextSuggestsTheSameNameAsZyl) {
  // A document of the older variant is not written over its file either: the
  // next read would take the current form by the older rules.
  const struct {
    const char* name;
    const char* bytes;
    const char* offered;
  } cases[] = {
      {"sutra.act", "KA KHA GA NGA\n", "sutra.zyl"},
      {"letter.old", "<e>one\ntwo <-2 x> <0 y> <0 z>", "letter.zyl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wxString source = makeFile(c.name, c.bytes);
    openEdited(source);
    ShownFile saveAs;
    wxTEST_DIALOG(pressKey('s', wxMOD_CONTROL), ExpectFile(wxString(), &saveAs));
    EXPECT_EQ(saveAs.message, "Save as...");
    EXPECT_EQ(saveAs.filename, c.offered);
    EXPECT_EQ(_frame->GetTitle(), titleFor(source, true));
    // The source is left as it was.
    EXPECT_EQ(fileBytes(source), c.bytes);
  }
}

// A document read only in part never overwrites the file that it came from:
// neither one whose reading stopped, nor one of a link with more blocks than
// a link holds, whose file did open and was read to its end (the pane says
// what was left out, not that the file could not be read).
TEST_F(FrameTest, SaveOfAPartlyReadDocumentOpensSaveAs) {
  std::string overfull;
  for (int i = 1; i <= 22; ++i) overfull += "<7 w" + std::to_string(i) + "> ";
  const struct {
    const char* name;
    std::string bytes;
    const char* paneAfterName;
  } cases[] = {
      {"broken.zyl", "a stray > bracket", nullptr},
      {"overfull.zyl", overfull,
       "\" was read, but link 7 has more than 21 blocks: the blocks after the 21st were left out of the link.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wxString path = makeFile(c.name, c.bytes.c_str());
    _root->load(path);
    nvtTest::flushEvents();
    ASSERT_TRUE(_root->getReadIncomplete());
    const wxString pane = _root->getDefWindow()->GetValue();
    if (c.paneAfterName) {
      EXPECT_EQ("\"" + path + c.paneAfterName, pane);
    } else {
      EXPECT_TRUE(pane.StartsWith("Error reading file \"" + path + "\"")) << pane;
    }
    _root->setHasBeenEdited(true);
    ShownFile saveAs;
    wxTEST_DIALOG(pressKey('s', wxMOD_CONTROL), ExpectFile(wxString(), &saveAs));
    EXPECT_EQ(saveAs.message, "Save as...");
    // Its own name in its own folder: the dialog asks before replacing it.
    EXPECT_EQ(saveAs.directory, _dir);
    EXPECT_EQ(saveAs.filename, c.name);
    EXPECT_EQ(fileBytes(path), wxString(c.bytes));
  }
}

// File > Save As starts at the document's name in the document's folder (an
// ACIP text: the name of our format beside it), not in the program's folder.
TEST_F(FrameTest, SaveAsProposesTheDocumentsNameInItsFolder) {
  const struct {
    const char* name;  // null: untitled
    const char* offered;
  } cases[] = {
      {"doc.zyl", "doc.zyl"},
      {"sutra.act", "sutra.zyl"},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "untitled");
    openEdited(c.name ? makeFile(c.name) : wxString());
    ShownFile saveAs;
    wxTEST_DIALOG(pickMenuItem('f', 4), ExpectFile(wxString(), &saveAs));
    EXPECT_EQ(saveAs.message, "Save as...");
    EXPECT_EQ(saveAs.filename, c.offered);
    if (c.name) {
      EXPECT_EQ(saveAs.directory, _dir);
    }
  }
}

// A hypertext document opened and saved with Ctrl-S is written back byte for
// byte, and the title loses its mark.
TEST_F(FrameTest, OpenAndSaveGiveTheSameBytes) {
  const char* doc =
      "<e><fs+1>A verse<fs>\n<t><1 <2 SANGS RGYAS> <3 CHOS>>,\n<e><1 the <2 Buddha> and the <3 Dharma>>\n\n"
      "<!0 12 notes><!1 see the verse> <+&=0 flags> <0 <!one>> $< $> $$<n> typed\n";
  wxString path = makeFile("verse.zyl", doc);
  wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(path));
  ASSERT_EQ(_frame->GetTitle(), titleFor(path, false));
  EXPECT_EQ(nvtEM_LINK, _root->getTextWindow()->getEditMode());
  _root->setHasBeenEdited(true);
  ASSERT_EQ(_frame->GetTitle(), titleFor(path, true));
  NVT_NO_DIALOG(pressKey('s', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), titleFor(path, false));
  EXPECT_FALSE(_root->getHasBeenEdited());
  EXPECT_EQ(wxString(doc), fileBytes(path));
}

// A save that fails half way (a full disk, here a file-size limit) leaves the
// old file as it was and the document marked edited.
TEST_F(FrameTest, FailedSaveKeepsTheOldFileAndTheEditedMark) {
  std::string doc = "<e>";
  for (int i = 0; i < 2000; ++i) doc += "<0 word> <0 KA> ";
  wxString path = makeFile("long.zyl", doc.c_str());
  _root->load(path);
  nvtTest::flushEvents();
  _root->setHasBeenEdited(true);
  Shown failure;
  {
    FileSizeLimit limit(8192);
    wxTEST_DIALOG(pressKey('s', wxMOD_CONTROL), ExpectMessage(wxID_OK, &failure));
  }
  EXPECT_TRUE(failure.shown);
  expectAbandoned(path);
  EXPECT_EQ(wxString(doc), fileBytes(path));
}

// ---------------------------------------------------------------------------
// What is opened

// A folder, a pipe with no writer or an endless device, by every path that
// opens a document: the could-not-open message in the pane at once, no box,
// and the document open stays; a name that nothing was read from (as one
// given on the command line), reopened, is forgotten.
TEST_F(FrameTest, WhatIsNoRegularFileGivesOneMessageByEveryPath) {
  wxFileName::Mkdir(_dir + "/folder.zyl");
  nvtTest::Fifo fifo(_dir + "/pipe.zyl");
  ASSERT_TRUE(fifo.ok());
  const wxString regular = makeFile("text.zyl");
  const wxString targets[] = {_dir + "/folder.zyl", _dir + "/pipe.zyl", "/dev/zero"};
  struct {
    const char* what;
    std::function<void(const wxString&)> open;
    bool keepsName;
  } paths[] = {
      {"Open", [&](const wxString& t) { wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(t)); }, true},
      {"drop", [&](const wxString& t) { EXPECT_TRUE(dropFiles(wxArrayString(1, &t))); }, true},
      {"Reopen", [&](const wxString& t) {
         _root->setFileName(t);
         pressKey('r', wxMOD_CONTROL);
       },
       false},
  };
  for (auto& path : paths) {
    for (const wxString& target : targets) {
      SCOPED_TRACE(std::string(path.what) + " " + target.ToStdString());
      _root->load(regular);
      nvtTest::flushEvents();
      ASSERT_EQ(titleFor(regular, false), _frame->GetTitle());
      path.open(target);
      const wxString reason = target.EndsWith("folder.zyl") ? "Is a directory" : "Not a regular file";
      EXPECT_EQ(("Could not open file \"" + target + "\"\n" + reason + "\n").ToStdString(),
                _root->getDefWindow()->GetValue().ToStdString());
      EXPECT_EQ(wxColour(255, 150, 120), _root->getDefWindow()->GetBackgroundColour());
      EXPECT_EQ(path.keepsName ? titleFor(regular, false) : wxString("Norvantis"), _frame->GetTitle());
      EXPECT_EQ(path.keepsName, _root->getHasFile());
      EXPECT_EQ("KA KHA GA NGA\n", nvtTest::docText(*_root->getTextWindow()));
    }
  }
}

}  // namespace
