// Painting an area: only the atoms near it are drawn, also along a row far
// longer than the view, and what is drawn there equals a full pass.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <wx/dcmemory.h>
#include "nvtModelTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtTest;

namespace {

class PaintAreaTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Short rows, one row of 3000 letters without a space, short rows again.
    addText(tm, "ab cd ef\ngh ij\n" + wxString(std::string(3000, 'x')) + "\nkl mn\nop qr st\n");
    tm.arrangeText(kWidth);
    tm.calcVisibleTextRange(wxRect(0, 0, kWidth + 1, kHeight + 1));
  }
  // A pass into a fresh white bitmap, of one area or (none given) of all.
  wxImage paint(const wxRect* area = nullptr) {
    wxBitmap bmp(kWidth, kHeight, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (area)
      tm.paint(dc, *area);
    else
      tm.paint(dc);
    dc.SelectObject(wxNullBitmap);
    return bmp.ConvertToImage();
  }
  static const int kWidth = 300, kHeight = 200;
  nvtTextManager tm{nullptr};
};

TEST_F(PaintAreaTest, OnlyAtomsNearTheAreaAreDrawn) {
  const wxRect area(0, 0, 60, 20);
  paint(&area);
  int drawn = 0, left = 0;
  for (const nvtTextAtom& a : *tm.getText()) {
    const wxRect& r = a.getRect();
    // Far from the area (more than any ink reaches): left marked for a later pass.
    if (r.x > area.GetRight() + 200 || r.y > area.GetBottom() + 200) {
      EXPECT_TRUE(a.getNeedsRefresh()) << r.x << "," << r.y;
      ++left;
    }
    if (r.Intersects(area)) {
      EXPECT_FALSE(a.getNeedsRefresh()) << r.x << "," << r.y;
      ++drawn;
    }
  }
  EXPECT_GT(drawn, 3);
  EXPECT_GT(left, 2500);  // most of the long row
}

TEST_F(PaintAreaTest, AreaOfTheWholeViewDrawsWhatAFullPassDraws) {
  const wxRect all(0, 0, kWidth, kHeight);
  const wxImage full = paint();
  EXPECT_FALSE(inkBox(full).IsEmpty());
  const wxImage culled = paint(&all);
  ASSERT_EQ(full.GetWidth(), culled.GetWidth());
  EXPECT_EQ(0, memcmp(full.GetData(), culled.GetData(), full.GetWidth() * full.GetHeight() * 3));
}

TEST_F(PaintAreaTest, StaleRowsAreNotFollowed) {
  const wxRect all(0, 0, kWidth, kHeight);
  const wxImage before = paint(&all);
  // A layout for another width throws the rows away; the visible range is not
  // found again before the next pass, which must not go by the old rows.
  tm.arrangeText(kWidth - 100);
  paint(&all);
  // A change to the text without a layout: the rows do not match the list.
  nvtTextAtom a = makeAtom('z');
  tm.addTextAtomAt(tm.getText()->begin(), a);
  paint(&all);
  tm.arrangeText(kWidth);
  tm.calcVisibleTextRange(wxRect(0, 0, kWidth + 1, kHeight + 1));
  EXPECT_FALSE(inkBox(paint(&all)).IsEmpty());
  EXPECT_NE(0, memcmp(before.GetData(), paint(&all).GetData(), kWidth * kHeight * 3));
}

}  // namespace
