// Helpers of the application tests: start the program in this process with a
// chosen command line, look at its windows, and tear it down again.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>
#include "nvtTestDialogs.h"
#include "nvtTestSupport.h"

class nvtRootFrame;
class nvtRootWindow;
class nvtTextWindow;
class wxWindow;

namespace nvtAppTest {

// The definition pane's colours: idle, a definition, a linked definition, a
// note, a note being edited, an error.
const wxColour kIdle(222, 222, 222);
const wxColour kDefine(222, 220, 234);
const wxColour kDefineLink(222, 250, 250);
const wxColour kNote(240, 240, 180);
const wxColour kNoteEdit(250, 220, 200);
const wxColour kError(255, 150, 120);

// Runs nvtApp::OnInit with the given argument list (args[0] is the program's path).
nvtRootFrame* start(const std::vector<wxString>& args);
// Lets the event loop run until the deferred start-up and the layout are done
// and the screen shows the definition pane in its colour.
void settle();
// Destroys the main frame, if any, and lets the toolkit delete it.
void finish();

// The colour shown at a point of nvtTest::grab(win); negative values count from the far edge.
wxColour pixel(wxWindow* win, int x, int y);

// Titles of the top-level windows on the display, of any process.
std::vector<wxString> screenTitles();
// Whether a top-level window on the display, of any process, has this title.
bool windowTitled(const wxString& title);

// A colour as text, for readable comparisons.
std::string rgb(const wxColour& c);

// The colour the definition pane shows near its lower right corner, as text.
std::string paneColourShown(wxWindow* pane);

using nvtTest::clipboardText;

// The message-box expectation of every suite.
using nvtTest::ExpectMessage;
using nvtTest::Shown;

// Test fixture: keeps the working directory and the environment as they were.
class Fixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh empty folder for this test.
  wxString tempDir();

  wxString _savedCwd;
  nvtTest::NoDialogGuard _guard;
  std::vector<wxString> _tempDirs;
};

// Test fixture: the program started from its installation folder and settled.
class Program : public Fixture {
protected:
  void SetUp() override;

  nvtRootFrame* _frame = nullptr;
  nvtRootWindow* _root = nullptr;
};

// Test fixture: the started program with a fresh folder for the test's files,
// and what the user reads: the title, the document and the definition pane.
class ProgramWithFolder : public Program {
protected:
  void SetUp() override;
  wxString title();
  nvtTextWindow* text();
  wxString pane();

  wxString _dir;
};

}  // namespace nvtAppTest
