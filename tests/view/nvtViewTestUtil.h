// Shared set-up of the text window tests: a frame at the screen's origin
// holding one text window, filled with plain text.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "model/nvtTextAtom.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

namespace nvtViewTest {

// Appends words of plain (language-less) letters, each followed by a space,
// with a line break after every wordsPerLine words (0: no breaks).
inline void addWords(nvtTextWindow& win, int words, int wordsPerLine, const char* word = "word") {
  nvtTextManager& tm = *win.getTextManager();
  for (int i = 0; i < words; ++i) {
    for (const char* p = word; *p; ++p) {
      nvtTextAtom a;
      a.setLetters(wxString(wxUniChar(*p)));
      tm.addTextAtom(a);
    }
    nvtTextAtom space;
    space.setLetters(" ");
    tm.addTextAtom(space);
    if (wordsPerLine > 0 && (i + 1) % wordsPerLine == 0) {
      nvtTextAtom br;
      br.setCtrlChar(nvtCTRL_BREAK);
      br.setLetters(" ");
      tm.addTextAtom(br);
    }
  }
  win.setNeedsUpdate();
}

// Moves the pointer to a client point of win and waits until the window saw it.
inline ::testing::AssertionResult movePointer(nvtTextWindow& win, const wxPoint& client) {
  wxUIActionSimulator sim;
  sim.MouseMove(win.ClientToScreen(client));
  const wxPoint doc = win.CalcUnscrolledPosition(client);
  return nvtTest::waitFor("the window to see the pointer", [&] { return win.getMousePos() == doc; });
}

// Gives win the keyboard and waits until keys reach it: once the display
// server (or a window manager) has moved the focus, a Shift press, which types
// nothing, comes to the window.
inline ::testing::AssertionResult takeKeys(nvtTextWindow& win) {
  wxGetTopLevelParent(&win)->Raise();
  win.SetFocus();
  if (::testing::AssertionResult focused = nvtTest::waitFor("the focus", [&] { return win.HasFocus(); });
      !focused)
    return focused;
  wxUIActionSimulator sim;
  bool seen = false;
  for (wxStopWatch clock; !seen && clock.Time() < nvtTest::kWaitMs;) {
    sim.KeyDown(WXK_SHIFT);
    seen = static_cast<bool>(nvtTest::waitFor("the Shift press", [&] { return win.isKeyDown(); }, 50));
    sim.KeyUp(WXK_SHIFT);
  }
  if (!seen) return ::testing::AssertionFailure() << "no key reached the window";
  return nvtTest::waitFor("the Shift release", [&] { return !win.isKeyDown(); });
}

// The atom whose rectangle holds a document point, or the list's end.
inline txtitr_t atomAt(nvtTextWindow& win, const wxPoint& doc) {
  for (txtitr_t a = win.getText()->begin(); a != win.getText()->end(); ++a)
    if (!a->isCtrl() && a->getRect().Contains(doc)) return a;
  return win.getText()->end();
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    _oldLog = wxLog::SetActiveTarget(&_log);
    _frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(420, 320));
    _frame->CreateStatusBar(2);
    _win = new nvtTextWindow(_frame, wxID_ANY);
    _frame->Show();
    wxTheApp->SetTopWindow(_frame);
    nvtTest::flushEvents();
  }
  void TearDown() override {
    wxTheApp->SetTopWindow(nullptr);
    _frame->Destroy();
    nvtTest::flushEvents(2);
    wxLog::SetActiveTarget(_oldLog);
  }
  // Lays out at idle and lets the window repaint.
  void settle() {
    nvtTest::flushEvents();
    _win->Update();
    nvtTest::flushEvents(2);
  }

  wxLogStderr _log;
  wxLog* _oldLog = nullptr;
  wxFrame* _frame = nullptr;
  nvtTextWindow* _win = nullptr;
};

}  // namespace nvtViewTest
