// A window too narrow to lay out in: removing an atom must not leave rows,
// a visible range or an atom under the mouse that name it.
#include "nvtViewTestUtil.h"

using namespace nvtViewTest;

TEST(NarrowWindow, RemovalWhileLayoutIsRefusedDropsRowsAndPaintsSafely) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "narrow", wxPoint(0, 0), wxSize(400, 300));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  addWords(*win, 30, 4);
  nvtTest::flushEvents(10);
  nvtTextManager* tm = win->getTextManager();
  ASSERT_FALSE(tm->getRows()->empty());

  frame->SetClientSize(60, 300);
  nvtTest::flushEvents(10);
  ASSERT_LT(win->GetClientSize().x, 71);
  // refused without a removal: the rows of the last layout stay
  EXPECT_FALSE(tm->getRows()->empty());

  txtitr_t first = tm->getText()->begin();
  ASSERT_TRUE(tm->deleteTextAtomAt(first));
  EXPECT_TRUE(tm->getRows()->empty());
  EXPECT_TRUE(tm->getVisTxtRangeStart() == tm->getText()->end());
  EXPECT_TRUE(win->getAtomUnderMouse() == tm->getText()->end());
  for (nvtTextAtom& a : *tm->getText()) ASSERT_TRUE(a.getRow() == tm->getRows()->end());
  win->Refresh();
  win->Update();
  nvtTest::flushEvents(5);

  // wide again: laid out as before, one atom fewer
  frame->SetClientSize(400, 300);
  nvtTest::flushEvents(10);
  EXPECT_FALSE(tm->getRows()->empty());
  EXPECT_EQ(static_cast<int>(tm->getText()->size()) - 1, tm->getText()->back().getIndex());
  frame->Destroy();
  nvtTest::flushEvents(3);
}
