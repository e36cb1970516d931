// The main frame driven as a user drives it: keys, tools, menus, dialogs.
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>
#include <wx/cursor.h>
#include <wx/dir.h>
#include <wx/dnd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "app/nvtAboutWindow.h"
#include "app/nvtApp.h"
#include "app/nvtHelpWindow.h"
#include "app/nvtRootWindow.h"
#include "nvtDocText.h"
#include "nvtSpecialFiles.h"
#include "nvtTestDialogs.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

using nvtTest::ExpectFile;
using nvtTest::ExpectMessage;
using nvtTest::Shown;
using nvtTest::ShownFile;

namespace {

const wxString kSaveQuestion =
    "It looks like you have edited the current file.\nWould you like to save your changes?\n";
const wxString kSaveCaption = "Last chance to save...";

class FrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    _noDialog.Register();
    wxString tmpl = wxFileName::GetTempDir() + "/nvtframeXXXXXX";
    std::string buf = tmpl.ToStdString();
    ASSERT_NE(mkdtemp(&buf[0]), nullptr);
    _dir = buf;
    _cwd = wxGetCwd();

    // The frame is made the way the program makes it; its deferred start-up
    // runs at the first idle (a missing kerning table shows a message box).
    wxGetApp().OnInit();
    _frame = wxDynamicCast(wxTheApp->GetTopWindow(), nvtRootFrame);
    ASSERT_NE(_frame.get(), nullptr);
    _root = _frame->getRootWindow();
    ASSERT_NE(_root, nullptr);
    wxTEST_DIALOG(nvtTest::flushEvents(), ExpectMessage(wxID_OK).Optional());
  }

  void TearDown() override {
    if (_frame) {
      _frame->getRootWindow()->setHasBeenEdited(false);
      _frame->Destroy();
    }
    nvtTest::flushEvents();
    wxSetWorkingDirectory(_cwd);
    wxDir::Remove(_dir, wxPATH_RMDIR_RECURSIVE);
  }

  bool frameAlive() const { return _frame.get() != nullptr; }

  // A file in the test folder with some text in it.
  wxString makeFile(const wxString& name, const char* text = "KA KHA GA NGA\n") {
    wxString path = _dir + "/" + name;
    wxFFile f(path, "w");
    f.Write(text, strlen(text));
    return path;
  }

  // Loads path as the current document and marks it edited.
  void openEdited(const wxString& path) {
    if (path.empty())
      _root->newDoc();
    else
      _root->load(path);
    _root->setHasBeenEdited(true);
    nvtTest::flushEvents();
  }

  wxString titleFor(const wxString& path, bool edited) const {
    wxString t = path.empty() ? wxString("Norvantis") : path + "  -  Norvantis";
    return edited ? t + " *" : t;
  }

  // Gives the frame the keyboard and the pointer.
  void focusFrame() {
    _frame->Raise();
    nvtTextWindow* text = _root->getTextWindow();
    text->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(text->GetScreenPosition() + wxPoint(40, 40));
    nvtTest::flushEvents();
  }

  void pressKey(int key, int modifiers = wxMOD_NONE) {
    focusFrame();
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    nvtTest::flushEvents();
  }

  // Picks an item of a menu with the keyboard: Alt+mnemonic, then down steps.
  void pickMenuItem(int mnemonic, int steps) {
    focusFrame();
    wxUIActionSimulator sim;
    sim.Char(mnemonic, wxMOD_ALT);
    nvtTest::flushEvents();
    for (int i = 0; i < steps; ++i) {
      sim.Char(WXK_DOWN);
      nvtTest::flushEvents();
    }
    sim.Char(WXK_RETURN);
    nvtTest::flushEvents();
  }

  bool dropFiles(const wxArrayString& names) {
    wxFileDropTarget* target = dynamic_cast<wxFileDropTarget*>(_frame->GetDropTarget());
    EXPECT_NE(target, nullptr);
    if (!target) return false;
    bool accepted = target->OnDropFiles(30, 30, names);
    nvtTest::flushEvents();
    return accepted;
  }

  nvtTest::NoDialogGuard _noDialog;  // unregisters itself when the test ends
  wxString _dir, _cwd;
  wxWeakRef<nvtRootFrame> _frame;
  nvtRootWindow* _root = nullptr;
};

// ---------------------------------------------------------------------------
// What the frame shows

struct menuItemText {
  int menu;  // 0 File, 1 Edit, 2 Help
  int id;    // wxID_SEPARATOR for a separator
  const char* label;
  const char* help;
};

const menuItemText kMenuItems[] = {
    {0, 1, "New\tCtrl-N", "Create a new document"},
    {0, 2, "Open...\tCtrl-O", "Open a file"},
    {0, 3, "Reopen\tCtrl-R", "Re-open last file opened or saved"},
    {0, wxID_SEPARATOR, "", ""},
    {0, 4, "Save\tCtrl-S", "Save current file"},
    {0, 6, "Save As...", "Save current file to specific location"},
    {0, wxID_SEPARATOR, "", ""},
    {0, 7, "Exit\tAlt-F4", "Quit Norvantis"},
    {1, 11, "Cut (NYI)\tCtrl-X", "Move text to clipboard (not yet implemented)"},
    {1, 12, "Copy\tCtrl-C", "Copy text to clipboard"},
    {1, 13, "Paste (NYI)\tCtrl-V", "Copy text into document (not yet implemented)"},
    {1, wxID_SEPARATOR, "", ""},
    {1, 8, "Open in External Editor\tCtrl-E", "Open currently loaded file in an external text editor"},
    {1, 9, "Delete All Links", "Delete all the links in this document"},
    {1, 10, "Copy Links From Template", "Uses currently selected text as template"},
    {2, 14, "Show Help\tF1", "Basic help using program"},
    {2, 15, "Load Tutorial", "Basic help using program"},
    {2, 16, "About", "About Norvantis"},
};

TEST_F(FrameTest, MenusHoldEveryItemWithItsLabelAcceleratorAndHelp) {
  wxMenuBar* bar = _frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabel(0), "&File");
  EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
  EXPECT_EQ(bar->GetMenuLabel(2), "&Help");

  size_t next[3] = {0, 0, 0};
  for (const menuItemText& want : kMenuItems) {
    const wxMenuItemList& items = bar->GetMenu(want.menu)->GetMenuItems();
    size_t& i = next[want.menu];
    ASSERT_LT(i, items.size()) << want.label;
    wxMenuItem* item = items[i++];
    SCOPED_TRACE(want.label);
    if (want.id == wxID_SEPARATOR) {
      EXPECT_TRUE(item->IsSeparator());
      continue;
    }
    EXPECT_EQ(item->GetId(), want.id);
    EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
    EXPECT_EQ(item->GetItemLabel(), want.label);
    EXPECT_EQ(item->GetHelp(), want.help);
  }
  for (int m = 0; m < 3; ++m) EXPECT_EQ(bar->GetMenu(m)->GetMenuItemCount(), next[m]);
}

// Walking through the menus with the keyboard shows each item's help string
// in the status bar.
TEST_F(FrameTest, HighlightedMenuItemShowsItsHelpInTheStatusBar) {
  const int mnemonics[3] = {'f', 'e', 'h'};
  wxUIActionSimulator sim;
  for (int menu = 0; menu < 3; ++menu) {
    focusFrame();
    sim.Char(mnemonics[menu], wxMOD_ALT);
    nvtTest::flushEvents();
    bool first = true;
    for (const menuItemText& want : kMenuItems) {
      if (want.menu != menu || want.id == wxID_SEPARATOR) continue;
      if (!first) {
        sim.Char(WXK_DOWN);
        nvtTest::flushEvents();
      }
      first = false;
      EXPECT_EQ(_frame->GetStatusBar()->GetStatusText(0), want.help) << want.label;
    }
    sim.Char(WXK_ESCAPE);
    nvtTest::flushEvents();
  }
}

struct toolText {
  int id;
  const char* label;
  const char* shortHelp;
};

const toolText kTools[] = {
    {2, "Open", "Open a file"},
    {4, "Save", "Save current file"},
    {wxID_SEPARATOR, "", ""},
    {8, "Edit", "Open current file in text editor"},
    {3, "Reopen", "Re-open last file opened or saved"},
};

TEST_F(FrameTest, ToolbarHoldsFourToolsWithTheirImagesAndTips) {
  wxToolBar* bar = _frame->GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetName(), "toolbar");
  ASSERT_EQ(bar->GetToolsCount(), WXSIZEOF(kTools));
  for (size_t i = 0; i < WXSIZEOF(kTools); ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(i);
    SCOPED_TRACE(kTools[i].label);
    if (kTools[i].id == wxID_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator());
      continue;
    }
    EXPECT_EQ(tool->GetId(), kTools[i].id);
    EXPECT_EQ(tool->GetLabel(), kTools[i].label);
    EXPECT_EQ(tool->GetShortHelp(), kTools[i].shortHelp);
    EXPECT_EQ(tool->GetLongHelp(), "");
    EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
    wxBitmap image = tool->GetNormalBitmap();
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(16, 16));
  }
}

TEST_F(FrameTest, StatusBarHasTwoFieldsAndTheFrameHasItsIcon) {
  wxStatusBar* status = _frame->GetStatusBar();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetFieldsCount(), 2);
  EXPECT_EQ(status->GetName(), "status_line");
  EXPECT_EQ(_frame->GetName(), "frame");
  ASSERT_EQ(_frame->GetIcons().GetIconCount(), 1u);
  wxIcon icon = _frame->GetIcons().GetIconByIndex(0);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetSize(), wxSize(16, 16));
}

// ---------------------------------------------------------------------------
// The save question

enum action_t { NEW_DOC, OPEN, CLOSE_BOX, DROP, EXIT };

const char* actionName(action_t a) {
  switch (a) {
    case NEW_DOC: return "New";
    case OPEN: return "Open";
    case CLOSE_BOX: return "close box";
    case DROP: return "drop";
    case EXIT: return "Exit";
  }
  return "";
}

struct saveQuestionCase {
  action_t action;
  int answer;
};

class SaveQuestionTest : public FrameTest,
                         public ::testing::WithParamInterface<saveQuestionCase> {
protected:
  // Starts the action as the user does; `other` is the file that Open and the
  // drop bring in.
  void startAction(action_t action, const wxString& other) {
    switch (action) {
      case NEW_DOC: pressKey('n', wxMOD_CONTROL); break;
      case OPEN: pressKey('o', wxMOD_CONTROL); break;
      case CLOSE_BOX: _frame->Close(false); nvtTest::flushEvents(); break;
      case DROP: dropFiles(wxArrayString(1, &other)); break;
      case EXIT: pressKey(WXK_F4, wxMOD_ALT); break;
    }
  }
};

// No goes on without saving; Cancel abandons the action and keeps everything.
TEST_P(SaveQuestionTest, NoGoesOnAndCancelKeepsTheEditedDocument) {
  const saveQuestionCase c = GetParam();
  SCOPED_TRACE(actionName(c.action));
  wxString first = makeFile("first.act");
  wxString other = makeFile("other.act");
  openEdited(first);
  ASSERT_EQ(_frame->GetTitle(), titleFor(first, true));

  Shown question;
  ShownFile open;
  if (c.action == OPEN && c.answer == wxID_NO) {
    wxTEST_DIALOG(startAction(c.action, other), ExpectMessage(c.answer, &question),
                  ExpectFile(other, &open));
  } else {
    wxTEST_DIALOG(startAction(c.action, other), ExpectMessage(c.answer, &question));
  }

  EXPECT_EQ(question.message, kSaveQuestion);
  EXPECT_EQ(question.caption, kSaveCaption);
  EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxCANCEL_DEFAULT | wxICON_MASK),
            long(wxYES_NO | wxCANCEL | wxICON_QUESTION));

  if (c.answer == wxID_CANCEL) {
    ASSERT_TRUE(frameAlive());
    EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));
    EXPECT_TRUE(_root->getHasBeenEdited());
    return;
  }
  switch (c.action) {
    case NEW_DOC:
      EXPECT_EQ(_frame->GetTitle(), "Norvantis");
      break;
    case OPEN:
    case DROP:
      EXPECT_EQ(_frame->GetTitle(), titleFor(other, false));
      break;
    case CLOSE_BOX:
    case EXIT:
      EXPECT_FALSE(frameAlive());
      break;
  }
}

const saveQuestionCase kNoCancelCases[] = {
    {NEW_DOC, wxID_NO}, {NEW_DOC, wxID_CANCEL}, {OPEN, wxID_NO}, {OPEN, wxID_CANCEL},
    {CLOSE_BOX, wxID_NO}, {CLOSE_BOX, wxID_CANCEL}, {DROP, wxID_NO}, {DROP, wxID_CANCEL},
    {EXIT, wxID_NO}, {EXIT, wxID_CANCEL},
};
INSTANTIATE_TEST_SUITE_P(Actions, SaveQuestionTest, ::testing::ValuesIn(kNoCancelCases));

class SaveQuestionYesTest : public SaveQuestionTest {};

// Yes on an untitled document opens "Save as..."; when that dialog is
// cancelled nothing was saved, so the action is abandoned and the edits stay.
TEST_P(SaveQuestionYesTest, YesWithSaveAsCancelledAbandonsTheAction) {
  const action_t action = GetParam().action;
  SCOPED_TRACE(actionName(action));
  wxString other = makeFile("other.act");
  openEdited(wxString());
  ASSERT_EQ(_frame->GetTitle(), "Norvantis *");

  ShownFile saveAs;
  wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(wxString(), &saveAs));
  EXPECT_EQ(saveAs.message, "Save as...");
  ASSERT_TRUE(frameAlive());
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
  EXPECT_TRUE(_root->getHasBeenEdited());
}

// Yes whose write fails (the folder does not exist) reports the failure and
// abandons the action too.
TEST_P(SaveQuestionYesTest, YesWithFailedWriteAbandonsTheAction) {
  const action_t action = GetParam().action;
  SCOPED_TRACE(actionName(action));
  wxString other = makeFile("other.act");
  // Nothing can be created in /proc, not even by the superuser.
  wxString nowhere = "/proc/norvantis-test.zyl";
  openEdited(wxString());

  Shown failure;
  wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(nowhere),
                ExpectMessage(wxID_OK, &failure));
  EXPECT_TRUE(failure.shown);
  EXPECT_FALSE(wxFileExists(nowhere));
  ASSERT_TRUE(frameAlive());
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
  EXPECT_TRUE(_root->getHasBeenEdited());
}

// Yes whose save succeeds lets the action go on.
TEST_P(SaveQuestionYesTest, YesThatSavesLetsTheActionGoOn) {
  const action_t action = GetParam().action;
  SCOPED_TRACE(actionName(action));
  wxString other = makeFile("other.act");
  wxString saved = _dir + "/saved.zyl";
  openEdited(wxString());
  if (action == OPEN) {
    wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(saved),
                  ExpectFile(other));
  } else {
    wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(saved));
  }
  EXPECT_TRUE(wxFileExists(saved));
  switch (action) {
    case NEW_DOC: EXPECT_EQ(_frame->GetTitle(), "Norvantis"); break;
    case OPEN:
    case DROP: EXPECT_EQ(_frame->GetTitle(), titleFor(other, false)); break;
    case CLOSE_BOX:
    case EXIT: EXPECT_FALSE(frameAlive()); break;
  }
}

const saveQuestionCase kYesCases[] = {
    {NEW_DOC, wxID_YES}, {OPEN, wxID_YES}, {CLOSE_BOX, wxID_YES}, {DROP, wxID_YES}, {EXIT, wxID_YES},
};
INSTANTIATE_TEST_SUITE_P(Actions, SaveQuestionYesTest, ::testing::ValuesIn(kYesCases));

TEST_F(FrameTest, UneditedDocumentIsReplacedWithoutAQuestion) {
  wxString first = makeFile("first.act");
  wxString other = makeFile("other.act");
  _root->load(first);
  nvtTest::flushEvents();
  // Any message box here would fail the test.
  NVT_NO_DIALOG(dropFiles(wxArrayString(1, &other)));
  EXPECT_EQ(_frame->GetTitle(), titleFor(other, false));
  NVT_NO_DIALOG(pressKey('n', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");
  NVT_NO_DIALOG(pressKey(WXK_F4, wxMOD_ALT));
  EXPECT_FALSE(frameAlive());
}

TEST_F(FrameTest, DropOfNoneOrSeveralFilesIsRefusedWithoutAQuestion) {
  wxString first = makeFile("first.act");
  openEdited(first);
  wxArrayString none, two;
  two.Add(makeFile("a.act"));
  two.Add(makeFile("b.act"));
  NVT_NO_DIALOG({
    EXPECT_FALSE(dropFiles(none));
    EXPECT_FALSE(dropFiles(two));
  });
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));
}

TEST_F(FrameTest, DropCancelledAtTheQuestionIsRefused) {
  wxString first = makeFile("first.act");
  wxString other = makeFile("other.act");
  openEdited(first);
  bool accepted = true;
  wxTEST_DIALOG(accepted = dropFiles(wxArrayString(1, &other)), ExpectMessage(wxID_CANCEL));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));
}

TEST_F(FrameTest, CloseThatCannotBeRefusedAsksNothing) {
  openEdited(wxString());
  NVT_NO_DIALOG(_frame->Close(true); nvtTest::flushEvents());
  EXPECT_FALSE(frameAlive());
}

// A document is read under the wait cursor, and the arrow comes back after.
// The moment of reading is caught where the pane shows the read error.
TEST_F(FrameTest, DocumentsAreReadUnderTheWaitCursor) {
  wxString missing = _dir + "/missing.zyl";
  wxString broken = makeFile("broken.zyl", "a stray > bracket");
  GdkCursor* waitCursor = wxCursor(wxCURSOR_WAIT).GetCursor();
  GdkCursor* arrowCursor = wxCursor(wxCURSOR_ARROW).GetCursor();
  ASSERT_NE(waitCursor, arrowCursor);
  std::vector<GdkCursor*> whileReading;
  wxTextCtrl* pane = _root->getDefWindow();
  auto record = [&](wxCommandEvent& event) {
    whileReading.push_back(_frame->GetCursor().GetCursor());
    event.Skip();
  };
  pane->Bind(wxEVT_TEXT, record);

  struct {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"Open", [&] { wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(broken)); }},
      {"drop", [&] { dropFiles(wxArrayString(1, &missing)); }},
      {"Reopen", [&] {
         _root->load(broken);
         whileReading.clear();
         pressKey('r', wxMOD_CONTROL);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    whileReading.clear();
    c.run();
    ASSERT_FALSE(whileReading.empty());
    for (GdkCursor* cursor : whileReading) EXPECT_EQ(cursor, waitCursor);
    EXPECT_EQ(_frame->GetCursor().GetCursor(), arrowCursor);
  }
  pane->Unbind(wxEVT_TEXT, record);
}

// ---------------------------------------------------------------------------
// Reopen and Load Tutorial ask their own Yes/No question, No by default

TEST_F(FrameTest, ReopenAsksBeforeDroppingEditsWithNoAsDefault) {
  wxString first = makeFile("first.act");
  openEdited(first);

  Shown question;
  wxTEST_DIALOG(pressKey('r', wxMOD_CONTROL), ExpectMessage(wxID_NO, &question));
  EXPECT_EQ(question.message,
            "It looks like you have edited the current file.\nDo you really want to loose all these "
            "changes and reload your last saved file?\n");
  EXPECT_EQ(question.caption, "Really revert to last saved?");
  EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_MASK),
            long(wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION));
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));

  wxTEST_DIALOG(pressKey('r', wxMOD_CONTROL), ExpectMessage(wxID_YES));
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
  EXPECT_FALSE(_root->getHasBeenEdited());

  // Clean now: reloads without a question.
  _root->setHasBeenEdited(false);
  NVT_NO_DIALOG(pressKey('r', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
}

TEST_F(FrameTest, ReopenOfAnUntitledDocumentDoesNothing) {
  openEdited(wxString());
  NVT_NO_DIALOG(pressKey('r', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
  EXPECT_TRUE(_root->getHasBeenEdited());
}

TEST_F(FrameTest, LoadTutorialAsksBeforeDroppingEditsWithNoAsDefault) {
  openEdited(wxString());
  Shown question;
  wxTEST_DIALOG(pickMenuItem('h', 1), ExpectMessage(wxID_NO, &question));
  EXPECT_EQ(question.message,
            "It looks like you have edited the current file.\nDo you really want to loose all these "
            "changes and load the tutorial?\n");
  EXPECT_EQ(question.caption, "Really loose all changes?");
  EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_MASK),
            long(wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");

  wxTEST_DIALOG(pickMenuItem('h', 1), ExpectMessage(wxID_YES));
  EXPECT_FALSE(_root->getHasBeenEdited());
  EXPECT_FALSE(_frame->GetTitle().EndsWith(" *")) << _frame->GetTitle();
}

// ---------------------------------------------------------------------------
// Open and save dialogs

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
  for (const auto& f : files) EXPECT_EQ(f.second, shown(f.first)) << f.first;
  const std::pair<const char*, bool> documents[] = {
      {"tutorial.zyl", true}, {"NOTES.ZYL", true}, {"a.Zyl", true}, {"b.txt", true},
      {"B.TXT", true},        {"x.act", false},    {"x.zy", false}, {"x.zyl.act", false},
  };
  for (const auto& f : documents) EXPECT_EQ(f.second, shownBy(parts[5], f.first)) << f.first;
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
    wxFFile f(source, "r");
    wxString content;
    f.ReadAll(&content);
    EXPECT_EQ(content, c.bytes);
  }
}

// A document read only in part never overwrites the file that it came from.
TEST_F(FrameTest, SaveOfAPartlyReadDocumentOpensSaveAs) {
  wxString broken = makeFile("broken.zyl", "a stray > bracket");
  _root->load(broken);
  nvtTest::flushEvents();
  ASSERT_TRUE(_root->getReadIncomplete());
  _root->setHasBeenEdited(true);
  ShownFile saveAs;
  wxTEST_DIALOG(pressKey('s', wxMOD_CONTROL), ExpectFile(wxString(), &saveAs));
  EXPECT_EQ(saveAs.message, "Save as...");
  wxFFile f(broken, "r");
  wxString content;
  f.ReadAll(&content);
  EXPECT_EQ(content, "a stray > bracket");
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
  wxFFile f(path, "rb");
  wxString content;
  f.ReadAll(&content, wxConvISO8859_1);
  EXPECT_EQ(wxString(doc), content);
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
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 8192;
  setrlimit(RLIMIT_FSIZE, &small);
  Shown failure;
  wxTEST_DIALOG(pressKey('s', wxMOD_CONTROL), ExpectMessage(wxID_OK, &failure));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(failure.shown);
  EXPECT_EQ(_frame->GetTitle(), titleFor(path, true));
  EXPECT_TRUE(_root->getHasBeenEdited());
  wxFFile f(path, "rb");
  wxString content;
  f.ReadAll(&content, wxConvISO8859_1);
  EXPECT_EQ(wxString(doc), content);
}

// Where a tool's image is drawn on screen: the centre of the first place in
// the toolbar whose pixels match every opaque pixel of the image.
wxPoint findToolOnScreen(wxToolBar* bar, int id) {
  wxImage want = bar->FindById(id)->GetNormalBitmap().ConvertToImage();
  wxSize size = bar->GetClientSize();
  wxImage seen = nvtTest::grabClient(bar);
  for (int y = 0; y + want.GetHeight() <= size.y; ++y)
    for (int x = 0; x + want.GetWidth() <= size.x; ++x) {
      bool match = true;
      for (int j = 0; match && j < want.GetHeight(); ++j)
        for (int i = 0; match && i < want.GetWidth(); ++i) {
          if (want.IsTransparent(i, j)) continue;
          match = want.GetRed(i, j) == seen.GetRed(x + i, y + j) &&
                  want.GetGreen(i, j) == seen.GetGreen(x + i, y + j) &&
                  want.GetBlue(i, j) == seen.GetBlue(x + i, y + j);
        }
      if (match) return bar->ClientToScreen(wxPoint(x + want.GetWidth() / 2, y + want.GetHeight() / 2));
    }
  return wxDefaultPosition;
}

// The tools, clicked where their images are drawn, send the same commands as
// the menu items.
TEST_F(FrameTest, ToolsDoWhatTheirMenuItemsDo) {
  wxString first = makeFile("first.act");
  wxString previousEditor;
  bool hadEditor = wxGetEnv("NORVANTIS_EDITOR", &previousEditor);
  wxSetEnv("NORVANTIS_EDITOR", "true");
  wxToolBar* bar = _frame->GetToolBar();
  for (int id : {ID_MENU_FILE_OPEN, ID_MENU_FILE_SAVE, ID_MENU_EDIT_LAUNCH_TEXT_EDIT, ID_MENU_FILE_REOPEN}) {
    SCOPED_TRACE(bar->FindById(id)->GetLabel());
    openEdited(id == ID_MENU_FILE_REOPEN ? first : wxString());
    focusFrame();
    // Under a window manager the frame may still be on its way to the screen.
    wxPoint where = wxDefaultPosition;
    ASSERT_TRUE(nvtTest::waitFor("the tool on the screen", [&] {
      where = findToolOnScreen(bar, id);
      return where != wxDefaultPosition;
    }));
    wxUIActionSimulator sim;
    auto click = [&] {
      sim.MouseMove(where);
      nvtTest::flushEvents();
      sim.MouseClick();
      nvtTest::flushEvents();
    };
    ShownFile file;
    Shown question;
    switch (id) {
      case ID_MENU_FILE_OPEN:
        wxTEST_DIALOG(click(), ExpectMessage(wxID_NO, &question), ExpectFile(wxString(), &file));
        EXPECT_EQ(question.message, kSaveQuestion);
        EXPECT_EQ(file.message, "Choose a file to open...");
        break;
      case ID_MENU_FILE_SAVE:
        wxTEST_DIALOG(click(), ExpectFile(wxString(), &file));
        EXPECT_EQ(file.message, "Save as...");
        break;
      case ID_MENU_EDIT_LAUNCH_TEXT_EDIT:
        NVT_NO_DIALOG(click());
        EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
        break;
      case ID_MENU_FILE_REOPEN:
        wxTEST_DIALOG(click(), ExpectMessage(wxID_YES, &question));
        EXPECT_EQ(question.caption, "Really revert to last saved?");
        EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
        break;
    }
  }
  if (hadEditor) wxSetEnv("NORVANTIS_EDITOR", previousEditor); else wxUnsetEnv("NORVANTIS_EDITOR");
}

// ---------------------------------------------------------------------------
// Help and About windows

// Child windows of the frame, top-level ones included, with this name.
int countChildrenNamed(wxWindow* parent, const wxString& name) {
  int n = 0;
  for (wxWindow* child : parent->GetChildren())
    if (child->GetName() == name) ++n;
  return n;
}

wxWindow* childNamed(wxWindow* parent, const wxString& name) {
  for (wxWindow* child : parent->GetChildren())
    if (child->GetName() == name) return child;
  return nullptr;
}

const wxString kHelpText =
    "Keyboard Map:   (for \"Link Edit\" mode)\n"
    "  F1 - Help\n  F4 - Copy word to clipboard\n  F6 - Toggle Wylie/Native display mode\n"
    "  F8 - Toggle Link/Text edit mode\n  Esc - Cancel selection\n  Spacebar - Link selected text\n"
    "  X - Unlink focused text\n  D - Delete focused link\n  Enter - Cycle Tibetan words\n"
    "  Left/Right Arrows - Prev/Next word\n"
    "\nUsing the Mouse:\n"
    "Left Button: Select text  --  "
    "Click to select words, click-and-drag-outside to select areas. "
    "Multiple-selection is enabled by default across different languages. "
    "Hold down <Ctrl> and click to select multiple words in the same language. "
    "Click on non-text area to deselect all.  "
    "Tibetan syllables are combined into the longest word possible and defined in the window "
    "below.  If \"subwords\" are also found within this selection, black vertical lines will "
    "separate each word, and clicking on the far left syllable will step through each one.\n"
    "Right Button: Link/Unlink text --  "
    "Right-clicking (anywhere in main window) links together all selected text. Right-clicking on any "
    "focused text unlinks all text within that link, leaving it selected.\n";

TEST_F(FrameTest, F1TwiceGivesOneHelpWindowWithItsText) {
  pressKey(WXK_F1);
  wxWindow* help = childNamed(_frame, "helpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->IsShown());
  EXPECT_EQ(help->GetLabel(), "Norvantis Help");
  // A window manager maps the window a little later; the toolkit takes that
  // late map as a show, so close it once it is on the screen.
  EXPECT_TRUE(nvtTest::waitFor("the help window on the screen", [&] {
    const wxImage img = nvtTest::grab(help);
    return nvtTest::countColour(img, wxRect(img.GetSize()), wxColour(162, 220, 234)) > 0;
  }));

  // The close box only hides the window; the frame goes on working meanwhile.
  help->Close();
  nvtTest::flushEvents();
  EXPECT_FALSE(help->IsShown());
  openEdited(wxString());
  wxTEST_DIALOG(pressKey('n', wxMOD_CONTROL), ExpectMessage(wxID_NO));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");

  pressKey(WXK_F1);
  EXPECT_EQ(countChildrenNamed(_frame, "helpWindow"), 1);
  EXPECT_EQ(childNamed(_frame, "helpWindow"), help);
  EXPECT_TRUE(help->IsShown());

  wxTextCtrl* text = static_cast<nvtHelpWindow*>(help)->getTextCtrl();
  EXPECT_EQ(text->GetValue(), kHelpText);
  EXPECT_FALSE(text->IsEditable());
  EXPECT_EQ(text->GetBackgroundColour(), wxColour(162, 220, 234));
  EXPECT_FALSE(static_cast<wxDialog*>(help)->IsModal());
}

TEST_F(FrameTest, AboutTwiceGivesOneAboutWindowWithItsText) {
  pickMenuItem('h', 2);
  pickMenuItem('h', 2);
  EXPECT_EQ(countChildrenNamed(_frame, "aboutWindow"), 1);
  wxWindow* about = childNamed(_frame, "aboutWindow");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->IsShown());
  EXPECT_EQ(about->GetLabel(), "Norvantis Version 0.7 Beta");
  wxString text = static_cast<nvtAboutWindow*>(about)->getTextCtrl()->GetValue();
  EXPECT_TRUE(text.StartsWith(" Many thanks to the Holy Beings who\n helped make Norvantis happen:\n\n   "))
      << text;
  EXPECT_TRUE(text.EndsWith("   ...and many others!\n\n May all beings benefit!\n")) << text;
  // Every credit line is three blanks, a name and a line break.
  wxString credits = text.AfterFirst(':').Mid(2).BeforeFirst('.');
  for (const wxString& line : wxSplit(credits.BeforeLast('\n'), '\n', 0)) {
    EXPECT_TRUE(line.StartsWith("   ")) << line;
    EXPECT_GT(line.length(), 3u);
  }
}

// ---------------------------------------------------------------------------
// Edit menu

TEST_F(FrameTest, CutAndPasteChangeNothing) {
  wxString first = makeFile("first.act");
  _root->load(first);
  nvtTest::flushEvents();
  NVT_NO_DIALOG({
    pressKey('x', wxMOD_CONTROL);
    pressKey('v', wxMOD_CONTROL);
  });
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
  EXPECT_FALSE(_root->getHasBeenEdited());
}

TEST_F(FrameTest, DeleteAllLinksAsksItsOwnQuestion) {
  Shown question;
  wxTEST_DIALOG(pickMenuItem('e', 4), ExpectMessage(wxID_NO, &question));
  EXPECT_EQ(question.message, "Really delete all links in this document?");
  EXPECT_EQ(question.caption, "Delete All Links");
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");
}

// The external editor starts without a question; an edited untitled
// document is not saved first.
TEST_F(FrameTest, ExternalEditorOnAnEditedUntitledDocumentAsksNothing) {
  wxString marker = _dir + "/editor-ran";
  wxString script = makeFile("editor.sh", "");
  {
    wxFFile f(script, "w");
    f.Write("#!/bin/sh\necho \"$#\" > '" + marker + "'\n");
  }
  wxExecute(wxString("chmod +x '") + script + "'", wxEXEC_SYNC);
  wxString previous;
  bool had = wxGetEnv("NORVANTIS_EDITOR", &previous);
  wxSetEnv("NORVANTIS_EDITOR", script);
  openEdited(wxString());
  NVT_NO_DIALOG(pressKey('e', wxMOD_CONTROL));
  // The editor runs on its own; wait for its mark.
  nvtTest::waitFor("the editor's mark", [&] { return wxFileExists(marker); }, 5000);
  if (had) wxSetEnv("NORVANTIS_EDITOR", previous); else wxUnsetEnv("NORVANTIS_EDITOR");
  ASSERT_TRUE(wxFileExists(marker));
  wxFFile f(marker, "r");
  wxString argCount;
  f.ReadAll(&argCount);
  EXPECT_EQ(argCount, "0\n");
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
}

// ---------------------------------------------------------------------------
// What is opened

// A folder, a pipe with no writer or an endless device, by every path that
// opens a document: the could-not-open message in the pane at once, no box,
// and the document becomes untitled.
TEST_F(FrameTest, WhatIsNoRegularFileGivesOneMessageByEveryPath) {
  wxFileName::Mkdir(_dir + "/folder.zyl");
  nvtTest::Fifo fifo(_dir + "/pipe.zyl");
  ASSERT_TRUE(fifo.ok());
  const wxString regular = makeFile("text.zyl");
  const wxString targets[] = {_dir + "/folder.zyl", _dir + "/pipe.zyl", "/dev/zero"};
  struct {
    const char* what;
    std::function<void(const wxString&)> open;
  } paths[] = {
      {"Open", [&](const wxString& t) { wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(t)); }},
      {"drop", [&](const wxString& t) { EXPECT_TRUE(dropFiles(wxArrayString(1, &t))); }},
      {"Reopen", [&](const wxString& t) {
         _root->setFileName(t);
         pressKey('r', wxMOD_CONTROL);
       }},
  };
  for (auto& path : paths) {
    for (const wxString& target : targets) {
      SCOPED_TRACE(std::string(path.what) + " " + target.ToStdString());
      _root->load(regular);
      nvtTest::flushEvents();
      ASSERT_EQ(titleFor(regular, false), _frame->GetTitle());
      path.open(target);
      EXPECT_EQ(("Could not open file \"" + target + "\"\n").ToStdString(),
                _root->getDefWindow()->GetValue().ToStdString());
      EXPECT_EQ(wxColour(255, 150, 120), _root->getDefWindow()->GetBackgroundColour());
      EXPECT_EQ("Norvantis", _frame->GetTitle());
      EXPECT_FALSE(_root->getHasFile());
    }
  }
}

// ---------------------------------------------------------------------------
// The keys after dialogs, loads and clicks. Under a window manager a frame
// that a modal dialog disabled loses its keyboard focus; these tests also run
// under one (see the registration of the frame tests).

// Shows every modal dialog for real and cancels it once it has been on the
// screen for a while (under a window manager: once it has the keyboard);
// whileOpen runs just before.
class ShowAndCancel : public wxModalDialogHook {
public:
  ShowAndCancel() {
    _timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (!_open || !_open->IsModal()) return;
      if (whileOpen) whileOpen();
      _open->EndModal(wxID_CANCEL);
    });
  }

  std::function<void()> whileOpen;
  int shown = 0;

protected:
  int Enter(wxDialog* dlg) override {
    // A file dialog passes here twice, through its own class and its base.
    if (_open.get() != dlg) ++shown;
    _open = dlg;
    _timer.StartOnce(400);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

private:
  wxWeakRef<wxDialog> _open;
  wxTimer _timer;
};

class KeysTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Dialogs are shown for real here.
    _noDialog.Unregister();
    _doc = makeFile("keys.zyl", "<e>hello world\n");
    _root->load(_doc);
    nvtTest::flushEvents();
    pointAtText();
  }

  nvtTextWindow* text() { return _root->getTextWindow(); }
  wxString mode() { return _frame->GetStatusBar()->GetStatusText(1); }

  // The pointer rests over the text (without a window manager the keys go
  // to the window under it); nothing is clicked and no focus is given.
  void pointAtText() {
    wxUIActionSimulator sim;
    sim.MouseMove(text()->GetScreenPosition() + wxPoint(300, 150));
    nvtTest::flushEvents();
  }

  void clickAt(wxWindow* win, const wxPoint& pos) {
    wxUIActionSimulator sim;
    sim.MouseMove(win->GetScreenPosition() + pos);
    nvtTest::flushEvents();
    sim.MouseClick();
    nvtTest::flushEvents();
  }

  void command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    _frame->ProcessWindowEvent(event);
    nvtTest::flushEvents();
  }

  // Opens the Help or About window by its command and closes it once it is
  // on the screen.
  void showAndClose(int id, const wxString& name) {
    command(id);
    wxWindow* window = childNamed(_frame, name);
    ASSERT_NE(window, nullptr);
    nvtTest::waitFor(name, [&] { return window->IsShownOnScreen(); }, 1000);
    window->Close();
  }

  // F8 switches the mode in the status bar, and in text mode a typed letter
  // lands in the document.
  void expectKeysAct(const char* after) {
    SCOPED_TRACE(after);
    pointAtText();
    wxUIActionSimulator sim;
    const wxString before = mode();
    sim.Char(WXK_F8);
    EXPECT_TRUE(nvtTest::waitFor("F8 to switch the mode", [&] { return mode() != before; }));
    if (mode() != "Text Edit Mode") {
      sim.Char(WXK_F8);
      nvtTest::waitFor("text mode", [&] { return mode() == "Text Edit Mode"; });
    }
    const wxString doc = nvtTest::docText(*text());
    sim.Char('q');
    EXPECT_TRUE(nvtTest::waitFor("the letter to be typed",
                                 [&] { return nvtTest::docText(*text()) != doc; }));
    EXPECT_NE(nvtTest::docText(*text()).Find('q'), wxNOT_FOUND);
    // Nothing asks about the edit before the next step.
    _root->setHasBeenEdited(false);
  }

  wxString _doc;
};

TEST_F(KeysTest, EveryKeyReachesTheTextAfterDialogsLoadsAndClicks) {
  ShowAndCancel dialogs;
  dialogs.Register();
  expectKeysAct("start with a document");

  struct step {
    const char* name;
    std::function<void()> run;
  };
  const step steps[] = {
      {"a click in the text", [&] { clickAt(text(), wxPoint(200, 120)); }},
      {"a click in the pane, then in the text",
       [&] {
         clickAt(_root->getDefWindow(), wxPoint(40, 20));
         clickAt(text(), wxPoint(200, 120));
       }},
      {"Help", [&] { showAndClose(14, "helpWindow"); }},
      {"About", [&] { showAndClose(16, "aboutWindow"); }},
      {"Open, cancelled", [&] { command(2); }},
      {"Save As, cancelled", [&] { command(6); }},
      {"Reopen", [&] { command(3); }},
      {"Open of a document", [&] { _frame->loadFile(_doc); }},
      {"a click in the pane, then a dropped document",
       [&] {
         clickAt(_root->getDefWindow(), wxPoint(40, 20));
         _frame->loadFile(_doc);
       }},
      {"Load Tutorial", [&] { command(15); }},
      {"a document that cannot be read", [&] { _frame->loadFile(_dir + "/missing.zyl"); }},
  };
  for (const step& s : steps) {
    s.run();
    nvtTest::flushEvents();
    expectKeysAct(s.name);
  }
  EXPECT_EQ(dialogs.shown, 2);
  dialogs.Unregister();
}

// A key pressed in the text window to open a dialog is released in the
// dialog: the next press in the text window still acts.
TEST_F(KeysTest, KeyReleasedInADialogLosesNoKey) {
  ShowAndCancel dialogs;
  dialogs.Register();
  wxUIActionSimulator sim;
  text()->SetFocus();
  nvtTest::flushEvents();
  dialogs.whileOpen = [&] { sim.KeyUp(WXK_CONTROL); };
  sim.KeyDown(WXK_CONTROL);
  nvtTest::flushEvents();
  ASSERT_TRUE(text()->isKeyDown());
  {
    wxDialog dialog(_frame, wxID_ANY, "question");
    dialog.ShowModal();
  }
  nvtTest::flushEvents();
  dialogs.Unregister();
  expectKeysAct("a dialog that took the key's release");
}

// ---------------------------------------------------------------------------
// The frame as it first shows, also under a window manager, which fits the
// window to its border in several steps.

using LayoutTest = KeysTest;

TEST_F(LayoutTest, PaneIsItsHeightAndStatusBarWholeAtStart) {
  ASSERT_TRUE(nvtTest::waitFor("the frame on the screen", [&] { return _frame->IsShownOnScreen(); }));
  // The window manager may still be fitting the frame: look once its size
  // and its children's have held for a few passes.
  std::pair<wxRect, wxRect> last;
  int steady = 0;
  ASSERT_TRUE(nvtTest::waitFor("the frame to keep its size", [&] {
    nvtTest::flushEvents(1);
    wxMilliSleep(20);
    const std::pair<wxRect, wxRect> now(_frame->GetScreenRect(), _root->GetScreenRect());
    steady = now == last ? steady + 1 : 0;
    last = now;
    return steady >= 5;
  }));
  nvtTest::flushEvents();
  wxTextCtrl* pane = _root->getDefWindow();
  EXPECT_EQ(_root->GetSashPosition(), _root->GetClientSize().y - 108);
  EXPECT_EQ(pane->GetScreenRect().GetBottom(), _root->GetScreenRect().GetBottom());
  // On the screen: the idle pane's grey fills the pane from its top edge.
  wxImage root = nvtTest::grab(_root);
  const wxRect band(0, pane->GetPosition().y + 4, root.GetWidth(), pane->GetSize().y - 8);
  EXPECT_GE(nvtTest::countColour(root, band, wxColour(222, 222, 222)), band.width * band.height * 9 / 10);

  wxStatusBar* status = _frame->GetStatusBar();
  EXPECT_GE(status->GetSize().y, status->GetBestSize().y);
  EXPECT_TRUE(_frame->GetScreenRect().Contains(status->GetScreenRect()));
  EXPECT_EQ(status->GetScreenRect().GetTop(), _root->GetScreenRect().GetBottom() + 1);
}

TEST_F(LayoutTest, AboutOpensCentredOnAMaximisedFrame) {
  _frame->Maximize();
  nvtTest::waitFor("the frame maximised", [&] { return _frame->GetSize().x > 1000; }, 1500);
  nvtTest::flushEvents();
  command(16);
  wxWindow* about = childNamed(_frame, "aboutWindow");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(nvtTest::waitFor("the About window", [&] { return about->IsShownOnScreen(); }));
  nvtTest::flushEvents();
  const wxPoint centre = about->GetScreenRect().GetPosition() + about->GetSize() / 2;
  const wxPoint frameCentre = _frame->GetScreenRect().GetPosition() + _frame->GetSize() / 2;
  EXPECT_NEAR(centre.x, frameCentre.x, 20);
  EXPECT_NEAR(centre.y, frameCentre.y, 30);
  about->Close();
}

}  // namespace
