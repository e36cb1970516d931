// The paint loop: full passes and partial repaints of marked atoms.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include "nvtModelTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtTest;

namespace {

class PaintTest : public ::testing::Test {
protected:
  void SetUp() override {
    addText(tm, "Ab cd\nef");
    tm.arrangeText(400);
    tm.calcVisibleTextRange(wxRect(0, 0, 401, 201));
  }
  wxImage paint() {
    wxBitmap bmp(400, 200, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    tm.paint(dc);
    dc.SelectObject(wxNullBitmap);
    return bmp.ConvertToImage();
  }
  nvtTextManager tm{nullptr};
};

}  // namespace

TEST_F(PaintTest, FullPassDrawsEveryVisibleAtomInItsRectangle) {
  wxImage img = paint();
  wxRect all;
  for (nvtTextAtom& a : *tm.getText()) {
    if (a.isCtrl() || a.getLetters() == " ") continue;
    EXPECT_GT(countColour(img, a.getRect(), *wxBLACK), 0) << a.getLetters();
    all.Union(a.getRect());
  }
  wxRect ink = inkBox(img);
  // glyphs may overhang their advance by a pixel or two
  EXPECT_TRUE(wxRect(all).Inflate(2, 0).Contains(ink));
  // the full mark is restored after a pass: painting again draws everything again
  EXPECT_EQ(ink, inkBox(paint()));
}

TEST_F(PaintTest, PartialPassDrawsOnlyTheMarkedAtom) {
  paint();
  txtitr_t d = atomAt(tm, 4);
  d->refresh();
  tm.onAtomRefresh();
  wxImage img = paint();
  wxRect ink = inkBox(img);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_TRUE(d->getRect().Contains(ink));
  // a veto turns the next pass into a full one again
  d->refresh();
  tm.onAtomRefresh();
  tm.vetoPartialRefresh();
  EXPECT_FALSE(d->getRect().Contains(inkBox(paint())));
}

TEST_F(PaintTest, SecondPartialPassWithoutRefreshDrawsNothingNew) {
  paint();
  tm.onAtomRefresh();
  EXPECT_TRUE(inkBox(paint()).IsEmpty());
}
