// Hit tests and the visible range.
#include <gtest/gtest.h>
#include "nvtModelTestUtil.h"

using namespace nvtTest;

namespace {

class HitTest : public ::testing::Test {
protected:
  // Fixture over "abc def\nxyz": eleven atoms, with the break at 7 ending row 0 and x, y, z at 8
  // to 10 forming row 1.
  void SetUp() override {
    // Layout comes before the visible range, because that range is taken from the rows the layout
    // builds.
    addText(tm, "abc def\nxyz");
    tm.arrangeText(800);
    tm.calcVisibleTextRange(wxRect(0, 0, 801, 601));
  }
  // Integer halves, so a rect at x 21 with width 9 gives x 25.
  wxPoint centre(int i) {
    wxRect r = atomAt(tm, i)->getRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  }
  nvtTextManager tm{nullptr};
};

}  // namespace

TEST_F(HitTest, PointsOnAtomsFindThem) {
  // every atom, including the trailing break and the document's last letter
  for (int i = 0; i < 11; ++i) {
    EXPECT_TRUE(tm.findTextAt(centre(i)) == atomAt(tm, i)) << i;
    EXPECT_TRUE(tm.getTextWasFound()) << i;
  }
}


// Points off every atom fall back to the nearest one: a row's first or last atom, atom 0 above the
// text, atom 10 below it. The test checks that the found flag stays false for each.
TEST_F(HitTest, PointsBesideAtomsReturnNearestWithoutFinding) {
  auto rows = tm.getRows();
  ASSERT_EQ(2u, rows->size());
  // Three pixels into each row, so every point lies inside its row vertically.
  const int y0 = rows->front().getRect().y + 3, y1 = rows->back().getRect().y + 3;
  struct { const char* what; wxPoint p; int expected; } cases[] = {
      {"left of margin, row 0", wxPoint(5, y0), 0},
      {"left of margin, row 1", wxPoint(5, y1), 8},
      {"right of last atom, row 0", wxPoint(700, y0), 7},
      {"right of last atom, row 1", wxPoint(700, y1), 10},
      {"above the text", wxPoint(30, 2), 0},
      {"below the text", wxPoint(30, 5000), 10},
  };
  for (auto& c : cases) {
    EXPECT_TRUE(tm.findTextAt(c.p) == atomAt(tm, c.expected)) << c.what;
    EXPECT_FALSE(tm.getTextWasFound()) << c.what;
  }
}

TEST_F(HitTest, EmptyDocumentAnswersEnd) {
  nvtTextManager empty(nullptr);
  empty.arrangeText(800);
  empty.calcVisibleTextRange(wxRect(0, 0, 801, 601));
  EXPECT_TRUE(empty.findTextAt(wxPoint(30, 20)) == empty.getText()->end());
  EXPECT_FALSE(empty.getTextWasFound());
}

TEST(VisibleRange, ViewSelectsRowsAndAtoms) {
  nvtTextManager tm(nullptr);
  addText(tm, "aa\nbb\ncc\ndd");
  tm.arrangeText(800);
  auto rows = tm.getRows();
  ASSERT_EQ(4u, rows->size());
  const int h = rows->front().getRect().height;
  // a view that starts inside row 1 and ends inside row 2
  tm.calcVisibleTextRange(wxRect(0, 10 + h + 1, 800, h));
  EXPECT_EQ(1, tm.getVisRowRangeStart()->getIndex());
  EXPECT_EQ(2, tm.getVisRowRangeEnd()->getIndex());
  EXPECT_EQ(3, tm.getVisTxtRangeStart()->getIndex());
  EXPECT_EQ(9, tm.getVisTxtRangeEnd()->getIndex());
  // a view reaching below the last row runs to the end of the list
  tm.calcVisibleTextRange(wxRect(0, 0, 800, 1000));
  EXPECT_TRUE(tm.getVisRowRangeEnd() == rows->end());
  EXPECT_TRUE(tm.getVisTxtRangeEnd() == tm.getText()->end());
  // a view below every row shows nothing
  tm.calcVisibleTextRange(wxRect(0, 5000, 800, 100));
  EXPECT_TRUE(tm.getVisTxtRangeStart() == tm.getText()->end());
  EXPECT_TRUE(tm.getVisRowRangeStart() == rows->end());
}
