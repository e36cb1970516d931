// The frame's menus, toolbar and status bar as they show, and the tools
// clicked where their images are drawn.
#include <wx/menu.h>
#include <wx/toolbar.h>
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::FrameTest;
using nvtFrameTest::kSaveQuestion;
using nvtTest::ExpectFile;
using nvtTest::ExpectMessage;
using nvtTest::Shown;
using nvtTest::ShownFile;

// One expected menu row. `menu` picks the menu on the bar. A separator row is matched by its id
// alone, so its label and help stay empty and are never compared.
struct menuItemText {
  int menu;  // 0 File, 1 Edit, 2 Help
  int id;    // wxID_SEPARATOR for a separator
  const char* label;
  const char* help;
};

// Rows of different menus may interleave, since each menu is walked with its own cursor, but
// within one menu they must follow the bar's order exactly. The help strings here also drive the
// status-bar test below.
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

  // One cursor per menu: each row advances only its own menu's position, so after the loop next[m]
  // is the number of rows listed for menu m.
  size_t next[3] = {0, 0, 0};
  for (const menuItemText& want : kMenuItems) {
    const wxMenuItemList& items = bar->GetMenu(want.menu)->GetMenuItems();
    size_t& i = next[want.menu];
    // ASSERT, not EXPECT: a menu holding fewer items than listed would otherwise be indexed past
    // its end.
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
  // Catches extra items, which the loop above never looks at: a menu longer than its listed rows
  // fails here.
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(bar->GetMenu(m)->GetMenuItemCount(), next[m]);
  }
}

// Walking through the menus with the keyboard shows each item's help string
// in the status bar.
TEST_F(FrameTest, HighlightedMenuItemShowsItsHelpInTheStatusBar) {
  // Alt with the letter underlined in "&File", "&Edit" or "&Help" opens that menu with its first
  // item highlighted. So the first help is read without a key press, and each later item takes one
  // Down.
  const int mnemonics[3] = {'f', 'e', 'h'};
  wxUIActionSimulator sim;
  for (int menu = 0; menu < 3; ++menu) {
    focusFrame();
    sim.Char(mnemonics[menu], wxMOD_ALT);
    nvtTest::flushEvents();
    bool first = true;
    for (const menuItemText& want : kMenuItems) {
      // Down skips separators, so they get neither a help check nor a key press of their own.
      if (want.menu != menu || want.id == wxID_SEPARATOR) continue;
      if (!first) {
        sim.Char(WXK_DOWN);
        nvtTest::flushEvents();
      }
      first = false;
      EXPECT_EQ(_frame->GetStatusBar()->GetStatusText(0), want.help) << want.label;
    }
    // Escape closes the open menu before the next one is opened; focusFrame at the top of the loop
    // gives the keys back to the frame.
    sim.Char(WXK_ESCAPE);
    nvtTest::flushEvents();
  }
}

struct toolText {
  int id;
  const char* label;
  const char* shortHelp;
};

// Kept in toolbar position order, separator included, because GetToolByPos counts separators too;
// without that row the later tools would be compared against the wrong positions.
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
  // WXSIZEOF(kTools) is 5 here, because GetToolsCount also counts the separator; the four tools of
  // the test's name are the other rows.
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
// The tools, clicked where their images are drawn, send the same commands as
// the menu items.
TEST_F(FrameTest, ToolsDoWhatTheirMenuItemsDo) {
  wxString first = makeFile("first.act");
  wxString previousEditor;
  // The editor variable is saved and set to the shell command true, which exits at once, so the
  // Edit tool returns without leaving a process behind. The old value is put back after the loop.
  bool hadEditor = wxGetEnv("NORVANTIS_EDITOR", &previousEditor);
  wxSetEnv("NORVANTIS_EDITOR", "true");
  wxToolBar* bar = _frame->GetToolBar();
  for (int id : {ID_MENU_FILE_OPEN, ID_MENU_FILE_SAVE, ID_MENU_EDIT_LAUNCH_TEXT_EDIT, ID_MENU_FILE_REOPEN}) {
    SCOPED_TRACE(bar->FindById(id)->GetLabel());
    // Only Reopen gets a titled document (first.act), because Reopen of an untitled document does
    // nothing. The others start untitled and edited, which decides the dialogs expected in the
    // switch below.
    openEdited(id == ID_MENU_FILE_REOPEN ? first : wxString());
    focusFrame();
    // Under a window manager the frame may still be on its way to the screen.
    wxPoint where = wxDefaultPosition;
    // findToolOnScreen gives wxDefaultPosition until the tool's image is found on screen, so
    // waitFor polls until it has a real point.
    ASSERT_TRUE(nvtTest::waitFor("the tool on the screen", [&] {
      where = nvtTest::findToolOnScreen(bar, id);
      return where != wxDefaultPosition;
    }));
    wxUIActionSimulator sim;
    // The click is taken once the tool's command came.
    int commands = 0;
    auto count = [&](wxCommandEvent& e) {
      ++commands;
      // Skip lets the frame's own handler still run after the count, so the tool does its normal
      // work.
      e.Skip();
    };
    auto click = [&] {
      sim.MouseMove(where);
      nvtTest::flushEvents();
      // Bound only around the click: the handler holds `commands` by reference, and that variable
      // dies at the end of each loop pass.
      _frame->Bind(wxEVT_TOOL, count, id);
      sim.MouseClick();
      EXPECT_TRUE(nvtTest::waitFor("the tool's command", [&] { return commands > 0; }));
      _frame->Unbind(wxEVT_TOOL, count, id);
      nvtTest::flushEvents();
    };
    ShownFile file;
    Shown question;
    switch (id) {
      case ID_MENU_FILE_OPEN:
        // The edited document first raises the save question; No lets Open go on to its file
        // chooser.
        wxTEST_DIALOG(click(), ExpectMessage(wxID_NO, &question), ExpectFile(wxString(), &file));
        EXPECT_EQ(question.message, kSaveQuestion);
        EXPECT_EQ(file.message, "Choose a file to open...");
        break;
      case ID_MENU_FILE_SAVE:
        wxTEST_DIALOG(click(), ExpectFile(wxString(), &file));
        EXPECT_EQ(file.message, "Save as...");
        break;
      case ID_MENU_EDIT_LAUNCH_TEXT_EDIT:
        // Edit raises no dialog, and the document keeps its edited mark.
        NVT_NO_DIALOG(click());
        EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
        break;
      case ID_MENU_FILE_REOPEN:
        // Reopen asks its own Yes/No question; Yes reloads first.act and drops the mark from the
        // title.
        wxTEST_DIALOG(click(), ExpectMessage(wxID_YES, &question));
        EXPECT_EQ(question.caption, "Really revert to last saved?");
        EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
        break;
    }
  }
  if (hadEditor) wxSetEnv("NORVANTIS_EDITOR", previousEditor); else wxUnsetEnv("NORVANTIS_EDITOR");
}

}  // namespace
