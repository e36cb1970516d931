// Helpers of the application tests: start the program in this process with a
// chosen command line, look at its windows, and tear it down again.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/string.h>
#include "nvtTestDialogs.h"
#include "nvtTestSupport.h"

class nvtRootFrame;
class nvtRootWindow;
class wxWindow;

namespace nvtAppTest {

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

// A colour as text, for readable comparisons.
std::string rgb(const wxColour& c);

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

}  // namespace nvtAppTest
