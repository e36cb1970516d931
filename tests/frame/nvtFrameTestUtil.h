// The main frame as the frame tests start it: made the way the program makes
// it, with helpers that drive it as a user does (keys, menus, drops).
#pragma once

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <wx/dir.h>
#include <wx/dnd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "nvtDocText.h"
#include "nvtInputWatch.h"
#include "nvtTestDialogs.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

namespace nvtFrameTest {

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
    // runs at the first idle (a missing kerning table shows a message box)
    // and takes no keys until it has finished.
    wxGetApp().OnInit();
    _frame = wxDynamicCast(wxTheApp->GetTopWindow(), nvtRootFrame);
    ASSERT_NE(_frame.get(), nullptr);
    _root = _frame->getRootWindow();
    ASSERT_NE(_root, nullptr);
    wxTEST_DIALOG(EXPECT_TRUE(nvtTest::waitFor("the start-up", [] { return wxGetApp().isStarted(); })),
                  nvtTest::ExpectMessage(wxID_OK).Optional());
    nvtTest::flushEvents();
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

  // The bytes of a file, one character each.
  static wxString fileBytes(const wxString& path) {
    wxFFile f(path, "rb");
    wxString content;
    f.ReadAll(&content, wxConvISO8859_1);
    return content;
  }

  // An action was abandoned: the frame stays, with the edited document.
  void expectAbandoned(const wxString& path) {
    ASSERT_TRUE(frameAlive());
    EXPECT_EQ(_frame->GetTitle(), titleFor(path, true));
    EXPECT_TRUE(_root->getHasBeenEdited());
  }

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
    EXPECT_TRUE(nvtTest::waitFor("the focus", [&] { return wxWindow::FindFocus() != nullptr; }));
  }

  // Types a key into the frame and waits until the program took it. Alt+F4
  // may close the frame (or a window manager may take the keys and close it):
  // then its close is what the program takes.
  void pressKey(int key, int modifiers = wxMOD_NONE) {
    focusFrame();
    if (key == WXK_F4 && modifiers == wxMOD_ALT) {
      const int closes = _input.closes(), releases = _input.releases();
      wxUIActionSimulator().Char(key, modifiers);
      EXPECT_TRUE(nvtTest::waitFor("Alt+F4 taken", [&] {
        return !frameAlive() || _input.closes() > closes || _input.releases() >= releases + 2;
      }));
      nvtTest::flushEvents();
      return;
    }
    EXPECT_TRUE(_input.type(key, modifiers));
    nvtTest::flushEvents();
  }

  // Picks an item of a menu with the keyboard: Alt+mnemonic, then down steps.
  // The keys go to the open menu, not to the program's windows: the pick is
  // taken once the menu has closed again.
  void pickMenuItem(int mnemonic, int steps) {
    focusFrame();
    int opened = 0, closed = 0;
    auto open = [&](wxMenuEvent& e) { ++opened; e.Skip(); };
    auto close = [&](wxMenuEvent& e) { ++closed; e.Skip(); };
    _frame->Bind(wxEVT_MENU_OPEN, open);
    _frame->Bind(wxEVT_MENU_CLOSE, close);
    wxUIActionSimulator sim;
    sim.Char(mnemonic, wxMOD_ALT);
    EXPECT_TRUE(nvtTest::waitFor("the menu to open", [&] { return opened > 0; }));
    for (int i = 0; i < steps; ++i) sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(nvtTest::waitFor("the menu item picked", [&] { return closed > 0; }));
    nvtTest::flushEvents();
    if (_frame) {
      _frame->Unbind(wxEVT_MENU_OPEN, open);
      _frame->Unbind(wxEVT_MENU_CLOSE, close);
    }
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
  nvtTest::InputWatch _input;
  wxString _dir, _cwd;
  wxWeakRef<nvtRootFrame> _frame;
  nvtRootWindow* _root = nullptr;
};

// Child windows of the frame, top-level ones included, with this name.
inline int countChildrenNamed(wxWindow* parent, const wxString& name) {
  int n = 0;
  for (wxWindow* child : parent->GetChildren()) {
    if (child->GetName() == name) ++n;
  }
  return n;
}

inline wxWindow* childNamed(wxWindow* parent, const wxString& name) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->GetName() == name) return child;
  }
  return nullptr;
}

// The frame with a document open and the pointer over its text, for the
// tests of keys after dialogs, loads and clicks. Under a window manager a
// frame that a modal dialog disabled loses its keyboard focus; these tests
// also run under one (see tests.cmake).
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
    EXPECT_TRUE(_input.click());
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
    ASSERT_TRUE(nvtTest::waitFor(name, [&] { return window->IsShownOnScreen(); }));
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
      EXPECT_TRUE(nvtTest::waitFor("text mode", [&] { return mode() == "Text Edit Mode"; }));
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

}  // namespace nvtFrameTest
