// The root window: title, edited flag, loading by extension, saving, the
// split, Delete All Links and the external editor.
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "nvtAppTestUtil.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

void writeFile(const wxString& path, const std::string& bytes) {
  wxFFile f(path, "wb");
  f.Write(bytes.data(), bytes.size());
}

wxString readFile(const wxString& path, const wxMBConv& conv = wxConvAuto()) {
  wxFFile f(path, "rb");
  wxString content;
  f.ReadAll(&content, conv);
  return content;
}

class RootWindow : public ProgramWithFolder {
protected:
  std::string paneColour() {
    settle();
    return rgb(pixel(_root->getDefWindow(), 10, -10));
  }
  // Height of the definition pane measured from the bottom edge.
  int paneFromBottom() { return _root->GetClientSize().y - _root->GetSashPosition(); }
  // Writes bytes to a new file of the scratch folder and loads it; returns its path.
  wxString loadNew(const wxString& name, const std::string& bytes) {
    const wxString path = _dir + "/" + name;
    writeFile(path, bytes);
    _root->load(path);
    return path;
  }
  // Appends English letters as one atom at the end of the document.
  void addEnglish(const wxString& letters) {
    nvtTextAtom atom;
    atom.setLetters(letters);
    atom.setLanguage(nvtLANG_ENGLISH);
    text()->getTextManager()->addTextAtom(atom);
  }
};

TEST_F(RootWindow, TitleShowsNameAndEditedStar) {
  struct Case {
    wxString name;
    bool edited;
    wxString title;
  };
  const Case cases[] = {
      {"", false, "Norvantis"},
      {"", true, "Norvantis *"},
      {"/a/b.zyl", false, "/a/b.zyl  -  Norvantis"},
      {"/a/b.zyl", true, "/a/b.zyl  -  Norvantis *"},
      {"/a b/c d.act", true, "/a b/c d.act  -  Norvantis *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.ToStdString());
    _root->setFileName(c.name);
    _root->setHasBeenEdited(c.edited);
    _root->updateWindowTitle();
    EXPECT_EQ(c.title, title());
  }
}

TEST_F(RootWindow, EditedFlagRetitlesOnlyWhenItChanges) {
  _frame->SetTitle("marker");
  _root->setHasBeenEdited(false);  // no change
  EXPECT_EQ("marker", title());
  _root->setHasBeenEdited(true);
  EXPECT_EQ("Norvantis *", title());
  _frame->SetTitle("marker");
  _root->setHasBeenEdited(true);  // no change
  EXPECT_EQ("marker", title());
  _root->setHasBeenEdited(false);
  EXPECT_EQ("Norvantis", title());
}

// The extension, in any case, chooses the reader: the ACIP reader keeps the
// edit mode, the hypertext reader sets it from the extension.
TEST_F(RootWindow, LoadChoosesReaderByExtension) {
  struct Case {
    wxString name;
    nvtEditMode_t before;
    bool acip;
    nvtEditMode_t after;
  };
  const Case cases[] = {
      {"a.act", nvtEM_LINK, true, nvtEM_LINK},   {"b.Act", nvtEM_TEXT, true, nvtEM_TEXT},
      {"c.AET", nvtEM_LINK, true, nvtEM_LINK},   {"d.inc", nvtEM_LINK, true, nvtEM_LINK},
      {"e.INL", nvtEM_LINK, true, nvtEM_LINK},   {"f.zyl", nvtEM_TEXT, false, nvtEM_LINK},
      {"g.OLD", nvtEM_TEXT, false, nvtEM_LINK},  {"h.txt", nvtEM_LINK, false, nvtEM_TEXT},
      {"noext", nvtEM_LINK, false, nvtEM_TEXT},  {"i.act.zyl", nvtEM_TEXT, false, nvtEM_LINK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.ToStdString());
    wxString path = _dir + "/" + c.name;
    writeFile(path, "KA KHA GA");
    text()->setEditMode(c.before);
    _root->load(path);
    EXPECT_EQ(c.after, text()->getEditMode());
    EXPECT_EQ(c.acip, _root->getReadFromACIP());
    EXPECT_EQ(path, _root->getFileName());
    EXPECT_EQ(path + "  -  Norvantis", title());
    EXPECT_FALSE(_root->getHasBeenEdited());
  }
}

// A name without a dot is compared whole: a file named ACT is an ACIP text.
TEST_F(RootWindow, NameWithoutDotIsComparedWhole) {
  ASSERT_TRUE(wxSetWorkingDirectory(_dir));
  writeFile("ACT", "KA");
  text()->setEditMode(nvtEM_LINK);
  _root->load("ACT");
  EXPECT_TRUE(_root->getReadFromACIP());
  EXPECT_EQ(nvtEM_LINK, text()->getEditMode());
  EXPECT_FALSE(text()->getText()->empty());
}

TEST_F(RootWindow, LoadReplacesTheDocument) {
  wxString a = _dir + "/a.act", b = _dir + "/b.act";
  writeFile(a, "KA KHA GA NGA");
  writeFile(b, "KA");
  _root->load(a);
  size_t many = text()->getText()->size();
  _root->load(b);
  EXPECT_LT(text()->getText()->size(), many);
  EXPECT_FALSE(text()->getText()->empty());
}

TEST_F(RootWindow, ReadErrorShownOnErrorColourAndNameKept) {
  const wxString path = loadNew("broken.act", "KA KHA \xC3 GA");
  EXPECT_EQ("Error reading file \"" + path + "\"\nReading stopped at a byte outside 7-bit ASCII, 0xC3, at line 1.\n",
            pane());
  EXPECT_EQ(rgb(kError), paneColour());
  EXPECT_EQ(path + "  -  Norvantis", title());
  EXPECT_TRUE(_root->getHasFile());
  EXPECT_TRUE(_root->getReadIncomplete());
  EXPECT_FALSE(_root->getHasBeenEdited());
  // What was read before the error stays.
  EXPECT_FALSE(text()->getText()->empty());
  // The next load of a good file puts the pane back to idle.
  wxString good = _dir + "/good.act";
  writeFile(good, "KA");
  _root->load(good);
  EXPECT_EQ("", pane());
  EXPECT_EQ(rgb(kIdle), paneColour());
  EXPECT_FALSE(_root->getReadIncomplete());
}

TEST_F(RootWindow, MissingFileLeavesDocumentUntitled) {
  wxString path = _dir + "/missing.zyl";
  _root->load(path);
  EXPECT_EQ("Could not open file \"" + path + "\"\nNo such file or directory\n", pane());
  EXPECT_EQ(rgb(kError), paneColour());
  EXPECT_FALSE(_root->getHasFile());
  EXPECT_EQ("Norvantis", title());
  EXPECT_FALSE(_root->canWrite());
}

TEST_F(RootWindow, LoadWithoutNameStartsNewTextDocument) {
  const wxString path = loadNew("x.act", "KA");
  text()->setEditMode(nvtEM_LINK);
  _root->setHasBeenEdited(true);
  _root->setFileName("");
  _root->load();
  EXPECT_TRUE(text()->getText()->empty());
  EXPECT_EQ(nvtEM_TEXT, text()->getEditMode());
  EXPECT_EQ("Norvantis", title());
  EXPECT_FALSE(_root->getHasBeenEdited());
}

TEST_F(RootWindow, TutorialIsReadFromTheProgramsFolder) {
  // Even after the working directory moved (a file dialog does that).
  ASSERT_TRUE(wxSetWorkingDirectory(_dir));
  _root->loadTutorial();
  wxString expected = wxFileName::DirName(nvtTest::dataDir()).GetPath() + "/tutorial.zyl";
  EXPECT_TRUE(wxFileName::FileExists(expected));
  EXPECT_EQ(expected, _root->getFileName());
  EXPECT_EQ(expected + "  -  Norvantis", title());
  EXPECT_EQ(nvtEM_LINK, text()->getEditMode());
}

TEST_F(RootWindow, CanWriteOnlyAnIntactFileOfOurOwnFormat) {
  wxString existing = _dir + "/doc.zyl";
  writeFile(existing, "<e>x");
  wxString acip = _dir + "/text.act";
  writeFile(acip, "KA");
  wxString partial = _dir + "/partial.act";
  writeFile(partial, "KA \xC3");

  EXPECT_FALSE(_root->canWrite()) << "untitled";
  _root->setFileName(_dir + "/not yet.zyl");
  EXPECT_FALSE(_root->canWrite()) << "file does not exist";
  _root->setFileName(existing);
  EXPECT_TRUE(_root->canWrite()) << "existing file";
  _root->load(acip);
  EXPECT_FALSE(_root->canWrite()) << "an ACIP source is never overwritten";
  _root->load(partial);
  EXPECT_FALSE(_root->canWrite()) << "read only in part";
}

TEST_F(RootWindow, SaveOfUntitledDocumentDoesNothing) {
  _root->setHasBeenEdited(true);
  EXPECT_FALSE(_root->save());
  EXPECT_TRUE(_root->getHasBeenEdited());
  EXPECT_EQ("Norvantis *", title());
}

// Saving in place never writes markup over an ACIP source or over a file
// that was read only in part.
TEST_F(RootWindow, SaveInPlaceKeepsSourceFiles) {
  const std::string sources[] = {"KA KHA", "KA \xC3 KHA"};
  for (const std::string& bytes : sources) {
    const wxString path = loadNew("source.act", bytes);
    _root->setHasBeenEdited(true);
    EXPECT_FALSE(_root->save());
    EXPECT_EQ(wxString::From8BitData(bytes.data(), bytes.size()), readFile(path, wxConvISO8859_1));
    EXPECT_TRUE(_root->getHasBeenEdited());
    EXPECT_EQ(path + "  -  Norvantis *", title());
  }
}

// A failed save is reported and changes neither name, flag nor title; what
// is known of the document's file (how it was read, the file last read) is
// all as it was, whatever it was.
TEST_F(RootWindow, FailedSaveIsReportedAndChangesNothing) {
  const struct {
    const char* name;
    std::string bytes;
    bool acip, oldVariant, incomplete;
  } documents[] = {
      {"doc.act", "KA", true, false, false},
      {"letter.old", "<e>one\ntwo", false, true, false},
      {"broken.zyl", "a stray > bracket", false, false, true},
      {"own.zyl", "<e>own", false, false, false},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const wxString path = loadNew(d.name, d.bytes);
    // Changed by another program since: still so after the failed save.
    writeFile(path, d.bytes + " ");
    _root->setHasBeenEdited(true);
    const nvtDocumentFile before = _root->getDocumentFile();
    EXPECT_EQ(d.acip, before.readFromACIP());
    EXPECT_EQ(d.oldVariant, before.readFromOldVariant());
    EXPECT_EQ(d.incomplete, before.readIncomplete());
    EXPECT_TRUE(before.identity().known());
    wxString target = _dir + "/no such folder/doc.zyl";
    Shown shown;
    bool saved = true;
    wxTEST_DIALOG(saved = _root->save(target), ExpectMessage(wxID_OK, &shown));
    EXPECT_FALSE(saved);
    EXPECT_EQ("Could not save the document as \"" + target +
                  "\".\nYour changes have not been saved.\nNo such file or directory",
              shown.message);
    EXPECT_EQ("Error saving file", shown.caption);
    EXPECT_TRUE(before == _root->getDocumentFile());
    EXPECT_EQ(path, _root->getFileName());
    EXPECT_TRUE(_root->fileChangedElsewhere());
    EXPECT_TRUE(_root->getHasBeenEdited());
    EXPECT_EQ(path + "  -  Norvantis *", title());
    EXPECT_FALSE(wxFileName::FileExists(target));
    EXPECT_FALSE(text()->getText()->empty());
  }
}

// A name of 250 characters saves like any other.
TEST_F(RootWindow, LongNameSaves) {
  const wxString path = loadNew(wxString('a', 246) + ".zyl", "<e>old");
  addEnglish("x");
  _root->setHasBeenEdited(true);
  EXPECT_TRUE(_root->save());
  EXPECT_EQ("<e>oldx", readFile(path));
  EXPECT_FALSE(_root->getHasBeenEdited());
  EXPECT_EQ(path + "  -  Norvantis", title());
}

// The format is 7-bit: a character beyond it is saved as "?", and the pane
// says so; the save is still complete.
TEST_F(RootWindow, CharactersBeyond7BitsAreSavedAsQuestionMarks) {
  const wxString path = loadNew("typed.zyl", "<e>caf");
  addEnglish(wxString::FromUTF8("\xC3\xA9"));
  _root->setHasBeenEdited(true);
  EXPECT_TRUE(_root->save());
  EXPECT_EQ("<e>caf?", readFile(path));
  EXPECT_TRUE(pane().Contains("\"?\"")) << pane();
  EXPECT_EQ(rgb(kError), paneColour());
  EXPECT_FALSE(_root->getHasBeenEdited());
  EXPECT_EQ(path + "  -  Norvantis", title());
}

TEST_F(RootWindow, DeleteAllLinksAsksFirst) {
  struct Case {
    int answer;
    bool edited;
  };
  const Case cases[] = {{wxID_NO, false}, {wxID_YES, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    _root->setHasBeenEdited(false);
    Shown shown;
    wxTEST_DIALOG(_root->deleteAllLinks(), ExpectMessage(c.answer, &shown));
    EXPECT_EQ("Really delete all links in this document?", shown.message);
    EXPECT_EQ("Delete All Links", shown.caption);
    EXPECT_TRUE(shown.style & wxYES_NO);
    EXPECT_TRUE(shown.style & wxICON_QUESTION);
    EXPECT_EQ(c.edited, _root->getHasBeenEdited());
    EXPECT_EQ(c.edited ? "Norvantis *" : "Norvantis", title());
  }
}

TEST_F(RootWindow, PaneIs108PixelsHighAndKeepsItsHeight) {
  EXPECT_EQ(108, paneFromBottom());
  int sash = _root->GetSashPosition();
  wxSize size = _frame->GetSize();
  int rootHeight = _root->GetSize().y;
  _frame->SetSize(size.x, size.y + 50);
  ASSERT_TRUE(nvtTest::waitFor("the root window to grow",
                               [&] { return _root->GetSize().y == rootHeight + 50; }));
  nvtTest::flushEvents();
  EXPECT_EQ(sash + 50, _root->GetSashPosition());
  EXPECT_EQ(108, paneFromBottom());
}

// After the user dragged the sash, the next document puts the pane back.
TEST_F(RootWindow, LoadPutsDraggedSashBack) {
  int sash = _root->GetSashPosition();
  wxPoint onSash = _root->ClientToScreen(wxPoint(_root->GetClientSize().x / 2, sash + 2));
  wxUIActionSimulator sim;
  sim.MouseMove(onSash);
  wxYield();
  sim.MouseDown();
  wxYield();
  sim.MouseMove(onSash.x, onSash.y - 60);
  wxYield();
  sim.MouseUp();
  ASSERT_TRUE(nvtTest::waitFor("the sash to move up",
                               [&] { return _root->GetSashPosition() < sash - 30; }));
  loadNew("x.act", "KA");
  nvtTest::flushEvents();
  EXPECT_EQ(108, paneFromBottom());
}

// The external editor gets the document's path as one argument, without a shell.
class Editor : public RootWindow {
protected:
  void SetUp() override {
    RootWindow::SetUp();
    _script = _dir + "/record editor";
    _record = _dir + "/args.txt";
    writeFile(_script,
              "#!/bin/sh\n"
              "out=\"$(dirname \"$0\")/args.txt\"\n"
              "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    wxFileName(_script).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
    wxSetEnv("NORVANTIS_EDITOR", _script);
  }
  // The arguments the editor was started with: count first, then each.
  std::vector<wxString> recorded() {
    std::vector<wxString> lines;
    if (!nvtTest::waitFor("the editor's record", [&] { return wxFileName::FileExists(_record); }))
      return lines;
    wxTextFile f(_record);
    f.Open();
    for (size_t i = 0; i < f.GetLineCount(); ++i) lines.push_back(f.GetLine(i));
    return lines;
  }
  // Marks the document edited and types Ctrl-E in the text window, with the
  // pointer over it; returns the arguments the editor was started with.
  std::vector<wxString> ctrlEOnEdited() {
    _root->setHasBeenEdited(true);
    text()->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(text()->ClientToScreen(wxPoint(50, 50)));
    wxYield();
    sim.Char('e', wxMOD_CONTROL);
    return recorded();
  }
  wxString _script, _record;
};

TEST_F(Editor, PathWithBlanksAndQuotesIsOneArgument) {
  wxString path = _dir + "/my doc $HOME; 'x'.zyl";
  writeFile(path, "<e>x");
  _root->setFileName(path);
  _root->launchTextEdit();
  std::vector<wxString> args = recorded();
  ASSERT_EQ(2u, args.size());
  EXPECT_EQ("1", args[0]);
  EXPECT_EQ(path, args[1]);
}

// A name that is not UTF-8 reaches the editor as the bytes it has on disk.
TEST_F(Editor, PathIsTheBytesOnDisk) {
  const std::string bytes = std::string(_dir.fn_str()) + "/bad\xFF.zyl";
  const wxString path(bytes.c_str(), *wxConvFileName);
  writeFile(path, "<e>x");
  _root->setFileName(path);
  _root->launchTextEdit();
  ASSERT_TRUE(nvtTest::waitFor("the editor's record", [&] { return wxFileName::FileExists(_record); }));
  wxFFile f(_record, "rb");
  std::string record(static_cast<size_t>(f.Length()), '\0');
  f.Read(&record[0], record.size());
  EXPECT_EQ("1\n" + bytes + "\n", record);
}

TEST_F(Editor, UntitledDocumentStartsEditorWithoutArgument) {
  _root->launchTextEdit();
  std::vector<wxString> args = recorded();
  ASSERT_EQ(1u, args.size());
  EXPECT_EQ("0", args[0]);
}

// An editor that cannot be started is not reported and changes nothing.
TEST_F(Editor, MissingEditorIsNotReported) {
  wxSetEnv("NORVANTIS_EDITOR", _dir + "/no such editor");
  const wxString path = loadNew("x.act", "KA");
  _root->launchTextEdit();
  settle();
  EXPECT_EQ(path + "  -  Norvantis", title());
  EXPECT_EQ("", pane());
  EXPECT_FALSE(_root->getHasBeenEdited());
}

// Ctrl-E in the window: an edited untitled document is not saved and no
// question is asked; the editor starts all the same.
TEST_F(Editor, CtrlEStartsEditorWithoutQuestion) {
  const wxString path = loadNew("text one.act", "KA");
  std::vector<wxString> args = ctrlEOnEdited();
  ASSERT_EQ(2u, args.size());
  EXPECT_EQ(path, args[1]);
  // An ACIP source is not overwritten before the editor starts.
  EXPECT_EQ("KA", readFile(path));
  EXPECT_TRUE(_root->getHasBeenEdited());
}

// The editor gets an edited hypertext document saved first.
TEST_F(Editor, CtrlESavesAnEditedDocumentFirst) {
  const wxString path = loadNew("doc.zyl", "<e><1 a> <1 b>");
  addEnglish("c");
  std::vector<wxString> args = ctrlEOnEdited();
  ASSERT_EQ(2u, args.size());
  EXPECT_EQ(path, args[1]);
  EXPECT_EQ("<e><1 a> <1 b>c", readFile(path));
  EXPECT_FALSE(_root->getHasBeenEdited());
}

}  // namespace
