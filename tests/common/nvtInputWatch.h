// Counts the key and mouse button releases that reach the program's windows:
// a simulated key or click has been taken once its last release came (the
// display server delivers it in its own time, after the press). Closes of
// windows are counted too: a window manager may take a key and close one.
#pragma once

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include "nvtTestSupport.h"

namespace nvtTest {

class InputWatch : public wxEventFilter {
public:
  InputWatch() { wxEvtHandler::AddFilter(this); }
  ~InputWatch() override { wxEvtHandler::RemoveFilter(this); }
  InputWatch(const InputWatch&) = delete;
  InputWatch& operator=(const InputWatch&) = delete;

  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_UP || type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP)
      ++_releases;
    if (type == wxEVT_CLOSE_WINDOW) ++_closes;
    return Event_Skip;
  }
  int releases() const { return _releases; }
  int closes() const { return _closes; }

  // Types a key with modifiers and waits until every key of it was released
  // in the program.
  ::testing::AssertionResult type(int key, int modifiers = wxMOD_NONE) {
    const int keys = 1 + !!(modifiers & wxMOD_CONTROL) + !!(modifiers & wxMOD_ALT) + !!(modifiers & wxMOD_SHIFT);
    const int before = _releases;
    wxUIActionSimulator().Char(key, modifiers);
    return waitFor("the key taken", [&] { return _releases >= before + keys; });
  }
  // Clicks where the pointer is and waits until the program took the click.
  ::testing::AssertionResult click(int button = wxMOUSE_BTN_LEFT) {
    const int before = _releases;
    wxUIActionSimulator().MouseClick(button);
    return waitFor("the click taken", [&] { return _releases > before; });
  }

private:
  int _releases = 0;
  int _closes = 0;
};

}  // namespace nvtTest
