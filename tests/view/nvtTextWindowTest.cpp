// The text window: deferred layout, wrapping, scrolling, hit tests, repaint.
#include <algorithm>
#include <functional>
#include <vector>
#include <iterator>
#include "nvtViewTestUtil.h"

using nvtViewTest::WindowTest;

namespace {

// Classic scroll bars beside the client area: the fading overlay kind would
// add its own redraws to every update region.
const bool kNoOverlayBars = setenv("GTK_OVERLAY_SCROLLING", "0", 1) == 0;

int rightmostInk(nvtTextWindow& win) {
  int right = 0;
  for (const nvtTextAtom& a : *win.getText())
    if (!a.isCtrl()) right = std::max(right, a.getRect().x + a.getRect().width - 1);
  return right;
}

TEST_F(WindowTest, ResizeRewrapsForTheClientWidthWithoutHorizontalScrollbar) {
  // Long enough to need the vertical scroll bar at every width below.
  nvtViewTest::addWords(*_win, 400, 0);
  const int widths[] = {600, 260, 450, 180, 420};
  size_t prevRows = 0;
  int prevWidth = 0;
  for (int w : widths) {
    SCOPED_TRACE(w);
    _frame->SetSize(w, 320);
    // The display server answers the resize in its own time, and a scroll
    // bar that comes with the new layout in its own size event. The window
    // fills the frame's inside (less than its size within a window
    // manager's frame).
    ASSERT_TRUE(nvtTest::waitFor("the new width laid out", [&] {
      nvtTest::flushEvents(1);
      return _frame->GetSize().x == w && _win->GetSize().x == _frame->GetClientSize().x && !_win->isUpdating() &&
             _win->GetVirtualSize().x == _win->GetClientSize().x &&
             rightmostInk(*_win) <= _win->GetClientSize().x - 21;
    }));
    ASSERT_FALSE(_win->isUpdating());
    const wxSize cs = _win->GetClientSize();
    EXPECT_FALSE(_win->IsScrollbarShown(wxHORIZONTAL));
    EXPECT_TRUE(_win->IsScrollbarShown(wxVERTICAL));
    EXPECT_LE(_win->GetVirtualSize().x, cs.x);
    int vx = 0, vy = 0;
    _win->GetViewStart(&vx, &vy);
    EXPECT_EQ(0, vx);
    // Laid out for the width left beside the vertical scroll bar.
    EXPECT_LE(rightmostInk(*_win), cs.x - 21);
    EXPECT_GT(rightmostInk(*_win), cs.x - 21 - 60);
    const size_t rows = _win->getTextManager()->getRows()->size();
    if (prevWidth > w) {
      EXPECT_GT(rows, prevRows);
    }
    if (prevWidth && prevWidth < w) {
      EXPECT_LT(rows, prevRows);
    }
    prevRows = rows;
    prevWidth = w;
  }
}

TEST_F(WindowTest, HitTestsAfterScrollingLandOnTheAtomUnderThePointer) {
  nvtViewTest::addWords(*_win, 300, 3, "ab");
  settle();
  ASSERT_TRUE(nvtViewTest::takeKeys(*_win));
  wxUIActionSimulator sim;
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    int before = 0, after = 0;
    _win->GetViewStart(nullptr, &before);
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(nvtTest::waitFor("the page to scroll", [&] {
      _win->GetViewStart(nullptr, &after);
      return after > before;
    }));
    EXPECT_EQ(after * 20, _win->getViewRect().y);

    const wxPoint points[] = {wxPoint(24, 8), wxPoint(40, 100), wxPoint(30, 200), wxPoint(60, 150)};
    int hits = 0;
    for (const wxPoint& p : points) {
      ASSERT_TRUE(nvtViewTest::movePointer(*_win, p));
      const wxPoint doc = _win->CalcUnscrolledPosition(p);
      txtitr_t expected = nvtViewTest::atomAt(*_win, doc);
      EXPECT_TRUE(expected == _win->getAtomUnderMouse()) << "at " << p.x << "," << p.y;
      if (expected != _win->getText()->end()) ++hits;
    }
    EXPECT_GE(hits, 2);
  }
}

TEST_F(WindowTest, InputWhileMarkedIsLaidOutFirstNotLost) {
  nvtViewTest::addWords(*_win, 60, 4, "abc");
  settle();
  ASSERT_TRUE(nvtViewTest::takeKeys(*_win));
  wxUIActionSimulator sim;

  // Pointer motion: the atom under the pointer is found in the new layout.
  ASSERT_TRUE(nvtViewTest::movePointer(*_win, wxPoint(5, 250)));
  txtitr_t target = std::next(_win->getText()->begin(), 17);
  ASSERT_FALSE(target->isCtrl());
  const wxRect r = target->getRect();
  _win->setNeedsUpdate();
  EXPECT_TRUE(nvtViewTest::movePointer(*_win, _win->CalcScrolledPosition(r.GetPosition() + wxPoint(r.width / 2, r.height / 2))));
  EXPECT_FALSE(_win->isUpdating());
  EXPECT_TRUE(target == _win->getAtomUnderMouse());

  // A key released while the window is marked still ends the key press.
  sim.KeyDown('A');
  ASSERT_TRUE(nvtTest::waitFor("the key press", [&] { return _win->isKeyDown(); }));
  _win->setNeedsUpdate();
  sim.KeyUp('A');
  EXPECT_TRUE(nvtTest::waitFor("the key release", [&] { return !_win->isKeyDown(); }));
  EXPECT_FALSE(_win->isUpdating());
}

TEST_F(WindowTest, PartialRepaintRedrawsOnlyTheAtomsRectangle) {
  // What each paint was asked to redraw.
  std::vector<wxRect> regions;
  _win->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    regions.push_back(_win->GetUpdateRegion().GetBox());
    e.Skip();
  });
  auto repaint = [&](std::function<void()> ask) {
    // Let earlier repaints finish first.
    size_t seen = regions.size();
    for (int quiet = 0, round = 0; quiet < 50 && round < 1000; ++round) {
      wxYield();
      wxMilliSleep(1);
      quiet = regions.size() == seen ? quiet + 1 : 0;
      seen = regions.size();
    }
    regions.clear();
    ask();
    EXPECT_TRUE(nvtTest::waitFor("a paint", [&] { return !regions.empty(); }));
    nvtTest::flushEvents(2);
  };
  nvtViewTest::addWords(*_win, 200, 3, "abc");
  settle();
  _win->Scroll(0, 7);
  _win->getTextManager()->calcVisibleTextRange(_win->getViewRect());
  settle();
  const wxSize cs = _win->GetClientSize();

  // Atoms at several places of the scrolled view: each repaint covers
  // exactly that atom's rectangle on the screen.
  const wxPoint points[] = {wxPoint(40, 60), wxPoint(25, 5), wxPoint(100, 250)};
  for (const wxPoint& p : points) {
    SCOPED_TRACE(p.y);
    txtitr_t atom = nvtViewTest::atomAt(*_win, _win->CalcUnscrolledPosition(p));
    ASSERT_TRUE(atom != _win->getText()->end());
    wxRect inWindow = atom->getRect();
    inWindow.SetPosition(_win->CalcScrolledPosition(inWindow.GetPosition()));
    repaint([&] {
      atom->refresh();
      EXPECT_FALSE(_win->getTextManager()->needsFullRefresh());
    });
    ASSERT_EQ(1u, regions.size());
    EXPECT_EQ(inWindow, regions[0]);
    EXPECT_FALSE(atom->getNeedsRefresh());
    // The mark is back for every later repaint.
    EXPECT_TRUE(_win->getTextManager()->needsFullRefresh());
  }

  // Exposure of the whole client area redraws every visible atom.
  repaint([&] { _win->Refresh(); });
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(wxRect(wxPoint(0, 0), cs), regions.back());
  for (txtitr_t a = _win->getTextManager()->getVisTxtRangeStart(); a != _win->getTextManager()->getVisTxtRangeEnd(); ++a)
    EXPECT_FALSE(a->getNeedsRefresh());
}

struct CursorCase {
  const char* name;
  int cursorAtom;  // index into the atom list; -1: after the last atom
  int startUnit;   // view start before the call
};

class ScrollToCursorTest : public WindowTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ScrollToCursorTest, CursorEndsUpVisibleWithRoomAroundIt) {
  const CursorCase& c = GetParam();
  nvtViewTest::addWords(*_win, 200, 3, "abc");
  settle();
  nvtEditManager& em = *_win->getEditManager();
  txtitr_t pos = c.cursorAtom < 0 ? _win->getText()->end() : std::next(_win->getText()->begin(), c.cursorAtom);
  em.setCursor(pos, true, true, true);
  _win->Scroll(0, c.startUnit);
  _win->scrollToCursor();

  const wxRect view = _win->getViewRect();
  const wxRect bar = em.getCursorRect();
  // One bar height of room above (or the top of the document) and below.
  EXPECT_GE(std::max(0, bar.y - bar.height), view.y);
  EXPECT_LE(bar.y + 2 * bar.height - 1, view.y + view.height - 1);
  // The visible range follows the view.
  EXPECT_TRUE(_win->getTextManager()->getVisTxtRangeStart() ==
              _win->getTextManager()->getVisRowRangeStart()->getAtomBegin());
  EXPECT_LE(_win->getTextManager()->getVisRowRangeStart()->getRect().y, view.y + view.height);
}

const CursorCase kCursorCases[] = {
    {"FirstAtomFromTheBottom", 0, 1000},
    {"MiddleAtomFromTheTop", 400, 0},
    {"MiddleAtomFromTheBottom", 400, 1000},
    {"AfterTheLastAtomFromTheTop", -1, 0},
    {"LastAtomFromTheTop", 999, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScrollToCursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ScrollToCursorLeavesAComfortablyVisibleCursorAlone) {
  nvtViewTest::addWords(*_win, 200, 3, "abc");
  settle();
  _win->Scroll(0, 10);
  const wxRect view = _win->getViewRect();
  txtitr_t atom = nvtViewTest::atomAt(*_win, wxPoint(40, view.y + view.height / 2));
  ASSERT_TRUE(atom != _win->getText()->end());
  _win->getEditManager()->setCursor(atom, true, true, true);
  _win->scrollToCursor();
  EXPECT_EQ(view, _win->getViewRect());
}

TEST_F(WindowTest, ClearEmptiesTheDocumentAndForgetsEveryAtom) {
  nvtViewTest::addWords(*_win, 50, 4);
  settle();
  ASSERT_TRUE(nvtViewTest::movePointer(*_win, wxPoint(30, 15)));
  ASSERT_TRUE(_win->getAtomUnderMouse() != _win->getText()->end());
  _win->setEditMode(nvtEM_TEXT);
  _win->getEditManager()->setCursor(std::next(_win->getText()->begin(), 5), true, true, true);

  _win->clear();
  EXPECT_TRUE(_win->getText()->empty());
  EXPECT_TRUE(_win->getEditManager()->getCursorPos() == _win->getText()->end());
  EXPECT_FALSE(_win->getEditManager()->isCursorEnabled());
  EXPECT_FALSE(_win->getEditManager()->isCursorShowing());
  EXPECT_TRUE(_win->getAtomUnderMouse() == _win->getText()->end());
  EXPECT_TRUE(_win->getAtomClosestToMouse() == _win->getText()->end());
  EXPECT_EQ(nullptr, _win->getLinkManager()->getNextFound());

  _win->setNeedsUpdate();
  EXPECT_TRUE(nvtViewTest::movePointer(*_win, wxPoint(60, 40)));
  settle();
  EXPECT_FALSE(_win->isUpdating());
  EXPECT_TRUE(_win->getTextManager()->getRows()->empty());
}

TEST_F(WindowTest, ScrollToFoundWithoutHitsChangesNothing) {
  nvtViewTest::addWords(*_win, 200, 3);
  settle();
  _win->Scroll(0, 5);
  for (bool next : {true, false}) {
    _win->scrollToFound(next);
    EXPECT_EQ(100, _win->getViewRect().y);
    EXPECT_FALSE(_win->getNeedsUpdate());
    EXPECT_FALSE(_win->isUpdating());
  }
}

TEST_F(WindowTest, EditModeShowsInTheStatusBarAndSwitchesTheCursor) {
  struct { nvtEditMode_t mode; const char* status; bool enabled; } cases[] = {
      {nvtEM_LINK, "Link Edit Mode", false},
      {nvtEM_TEXT, "Text Edit Mode", true},
      {nvtEM_LINK, "Link Edit Mode", false},
  };
  for (const auto& c : cases) {
    _win->setEditMode(c.mode);
    EXPECT_EQ(c.mode, _win->getEditMode());
    EXPECT_EQ(c.status, _frame->GetStatusBar()->GetStatusText(1));
    EXPECT_EQ(c.enabled, _win->getEditManager()->isCursorEnabled());
  }
}

TEST_F(WindowTest, PointerMotionShowsTheLettersOfTheClosestAtom) {
  nvtViewTest::addWords(*_win, 20, 0, "xyz");
  settle();
  txtitr_t atom = std::next(_win->getText()->begin(), 1);
  const wxRect r = atom->getRect();
  ASSERT_TRUE(nvtViewTest::movePointer(*_win, _win->CalcScrolledPosition(r.GetPosition() + wxPoint(r.width / 2, 2))));
  EXPECT_EQ("y", _frame->GetStatusBar()->GetStatusText(0));
}

}  // namespace

namespace {

TEST_F(WindowTest, PageDownInTextModeTakesTheCursorAlongWithThePage) {
  nvtViewTest::addWords(*_win, 300, 3, "ab");
  settle();
  _win->setEditMode(nvtEM_TEXT);
  ASSERT_TRUE(nvtViewTest::takeKeys(*_win));
  // The cursor on the first atom of the fourth line.
  txtitr_t start = _win->getText()->begin();
  for (int breaks = 0; breaks < 3; ++start)
    if (start->isCtrl()) ++breaks;
  _win->getEditManager()->setCursor(start, true, true, true);
  const wxPoint remembered = _win->getEditManager()->getCursorScreenPos();
  ASSERT_EQ(start->getRect().GetPosition(), remembered);

  const int oldTop = _win->getViewRect().y;
  wxUIActionSimulator sim;
  sim.Char(WXK_PAGEDOWN);
  ASSERT_TRUE(
      nvtTest::waitFor("the view to scroll", [&] { return _win->getViewRect().y > oldTop; }));
  nvtTest::flushEvents(2);

  const int moved = _win->getViewRect().y - oldTop;
  txtitr_t expected = nvtViewTest::atomAt(*_win, wxPoint(remembered.x, remembered.y + moved + 27));
  ASSERT_TRUE(expected != _win->getText()->end());
  EXPECT_TRUE(expected == _win->getEditManager()->getCursorPos());
  // The remembered x stays; the remembered y is the new atom's.
  EXPECT_EQ(wxPoint(remembered.x, expected->getRect().y), _win->getEditManager()->getCursorScreenPos());
}

}  // namespace
