// The keys after dialogs, loads and clicks, also under a window manager.
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::KeysTest;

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

}  // namespace
