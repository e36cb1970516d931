// Helpers of the application tests: start the program in this process with a
// chosen command line, look at its windows, and tear it down again.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

class nvtRootFrame;
class nvtRootWindow;
class wxWindow;
class wxMessageDialog;

namespace nvtAppTest {

// Runs nvtApp::OnInit with the given argument list (args[0] is the program's path).
nvtRootFrame* start(const std::vector<wxString>& args);
// Lets the event loop run until the deferred start-up and the layout are done
// and the screen shows the definition pane in its colour.
void settle();
// Runs the event loop until done() holds (at most a few seconds); returns done().
bool waitUntil(const std::function<bool()>& done);
// Destroys the main frame, if any, and lets the toolkit delete it.
void finish();

// What the screen shows of a window (a frame: its client area).
wxImage grab(wxWindow* win);
// The colour shown at a point of grab(win); negative values count from the far edge.
wxColour pixel(wxWindow* win, int x, int y);

// Titles of the top-level windows on the display, of any process.
std::vector<wxString> screenTitles();

// A colour as text, for readable comparisons.
std::string rgb(const wxColour& c);

// A message box as the user saw it, recorded by Answer below.
struct Shown {
  wxString message;
  wxString caption;
  long style = 0;
};

// Answers a message box with answer (wxID_YES, wxID_NO, wxID_OK ...) and
// records what it showed.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
  ExpectMessage(int answer, Shown* shown = nullptr) : _answer(answer), _shown(shown) {}

protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    if (_shown) {
      _shown->message = dlg->GetMessage();
      _shown->caption = dlg->GetCaption();
      _shown->style = dlg->GetMessageDialogStyle();
    }
    return _answer;
  }

private:
  int _answer;
  Shown* _shown;
};

// Inside wxTEST_DIALOG an unexpected dialog fails the test and is cancelled
// instead of waiting for a user.
class TestHook : public wxTestingModalHook {
public:
  TestHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
  int Enter(wxDialog* dlg) override;
  void ReportFailure(const wxString& msg) override;
};

// Test fixture: keeps the working directory and the environment as they were.
class Fixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh empty folder for this test.
  wxString tempDir();

  wxString _savedCwd;
  class Guard;
  Guard* _guard = nullptr;
  std::vector<wxString> _tempDirs;
};

}  // namespace nvtAppTest

#undef wxTEST_DIALOG_HOOK_CLASS
#define wxTEST_DIALOG_HOOK_CLASS nvtAppTest::TestHook
