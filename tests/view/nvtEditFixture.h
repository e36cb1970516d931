// Shared set-up of the editing tests: a text window holding plain letters,
// driven by real key and mouse events.
#pragma once

#include <iterator>
#include <wx/uiaction.h>
#include "model/nvtHyperlink.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextBlock_link.h"
#include "nvtDocText.h"
#include "nvtViewTestUtil.h"

namespace nvtEditTest {

using nvtTest::docText;

inline int cursorIndex(nvtTextWindow& win) {
  return static_cast<int>(std::distance(win.getText()->begin(), win.getEditManager()->getCursorPos()));
}

class Edit : public nvtViewTest::WindowTest {
protected:
  // Fills the window with plain letters ('\n': a line break; with
  // upperTibetan, capitals are Tibetan stacks), lays it out in text mode and
  // gives it the keyboard focus.
  void show(const wxString& text, bool upperTibetan = false) {
    nvtTextManager& tm = *_win->getTextManager();
    for (wxUniChar c : text) {
      nvtTextAtom a;
      a.setLetters(c == '\n' ? wxString(" ") : wxString(c));
      if (c == '\n') a.setCtrlChar(nvtCTRL_BREAK);
      if (upperTibetan && c >= 'A' && c <= 'Z') a.setLanguage(nvtLANG_TIBETAN);
      tm.addTextAtom(a);
    }
    _win->setNeedsUpdate();
    _win->setEditMode(nvtEM_TEXT);
    settle();
    ASSERT_TRUE(nvtViewTest::takeKeys(*_win));
  }
  txtitr_t atom(int i) { return std::next(_win->getText()->begin(), i); }
  // A link block over atoms first..last, as the document reader makes them;
  // joined to h when given, else a new hyperlink.
  nvtTextBlock_link* link(int first, int last, nvtHyperlink* h = nullptr) {
    nvtTempLink r;
    r.search_from = _win->getText()->end();
    r.start = first;
    r.end = last;
    nvtHyperlink* got = _win->getLinkManager()->addLink(h, r);
    return got ? got->getBlock(got->getNumBlocks() - 1) : nullptr;
  }
  // Moves the pointer onto the middle of an atom and waits until the window saw it.
  bool pointAt(int i) {
    const wxRect r = atom(i)->getRect();
    return nvtViewTest::movePointer(*_win, _win->CalcScrolledPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
  }
  void cursorTo(int index) {
    _win->getEditManager()->setCursor(std::next(_win->getText()->begin(), index), true, true, true);
  }
  // Sends one key and lets the window lay the result out.
  void key(int code, int modifiers = wxMOD_NONE) {
    _sim.Char(code, modifiers);
    flush();
  }
  // The client area once the bar is on the screen (it blinks).
  wxImage grabWithBar() {
    EXPECT_TRUE(nvtTest::waitFor("the text cursor", [&] {
      nvtTest::flushEvents(1);
      return _win->getEditManager()->isCursorShowing();
    }));
    _win->Update();
    nvtTest::flushEvents(2);
    return nvtTest::grabClient(_win);
  }
  void flush() {
    nvtTest::flushEvents(3);
    EXPECT_TRUE(nvtTest::waitFor("the layout", [&] { return !_win->isUpdating(); }));
  }
  wxUIActionSimulator _sim;
};

}  // namespace nvtEditTest
