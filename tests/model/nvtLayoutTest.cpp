// Layout of the atom list into rows: wrapping, breaks, heights, refusal.
#include <gtest/gtest.h>
#include "nvtModelTestUtil.h"

using namespace nvtTest;

namespace {

int textWidth(const wxString& s) {
  int w = 0;
  for (wxUniChar c : s) w += charWidth(static_cast<char>(c.GetValue()));
  return w;
}

// A client width whose right limit lies just past the given prefix.
int widthFitting(const wxString& prefix) { return 21 + textWidth(prefix) + 21; }

}  // namespace

TEST(Layout, EmptyDocumentIs90HighWithNoRows) {
  nvtTextManager tm(nullptr);
  for (int w : {71, 100, 800}) {
    EXPECT_EQ(90, tm.arrangeText(w)) << w;
    EXPECT_TRUE(tm.getRows()->empty());
  }
}

TEST(Layout, WidthBelow71IsRefusedAndKeepsRows) {
  nvtTextManager tm(nullptr);
  addText(tm, "abc def");
  ASSERT_GT(tm.arrangeText(widthFitting("abc de")), 0);
  auto before = rowTexts(tm);
  ASSERT_EQ(2u, before.size());
  EXPECT_EQ(0, tm.arrangeText(70));
  EXPECT_EQ(before, rowTexts(tm));
  EXPECT_GT(tm.arrangeText(71), 0);
}

struct WrapCase {
  const char* text;
  const char* fitting;  // the limit lies just past this prefix
  std::vector<wxString> rows;
};

class LayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LayoutWrap, RowsHoldExpectedAtoms) {
  const WrapCase& c = GetParam();
  nvtTextManager tm(nullptr);
  addText(tm, c.text);
  tm.arrangeText(widthFitting(c.fitting));
  EXPECT_EQ(c.rows, rowTexts(tm));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutWrap,
    ::testing::Values(
        // second word does not fit: the space stays at the end of the first row
        WrapCase{"abc def", "abc de", {"abc ", "def"}},
        // a word wider than the row runs past the margin and is not split
        WrapCase{"abcdefghijklmnop", "abcd", {"abcdefghijklmnop"}},
        WrapCase{"ab\ncdefghijklmnop", "abcd", {"ab\\n", "cdefghijklmnop"}},
        // a space that itself crosses the limit goes down with its word
        WrapCase{"ab cd ef", "ab cd", {"ab ", "cd ef"}},
        // ... unless the row holds no earlier space
        WrapCase{"abcd ef", "abcd", {"abcd ", "ef"}},
        // line breaks and paragraph ends end their rows
        WrapCase{"ab\ncd\ref", "abcdefghij", {"ab\\n", "cd\\P", "ef"}},
        // a paragraph end that crosses the limit is carried with its word
        WrapCase{"ab cd\r", "ab cd", {"ab ", "cd\\P"}}));

TEST(Layout, SpaceStaysAtColumnThreeAndNextWordStartsAtZero) {
  nvtTextManager tm(nullptr);
  addText(tm, "abc def");
  tm.arrangeText(widthFitting("abc de"));
  EXPECT_EQ(3, atomAt(tm, 3)->getColumn());
  EXPECT_EQ(0, atomAt(tm, 3)->getRow()->getIndex());
  for (int i = 4; i < 7; ++i) {
    EXPECT_EQ(i - 4, atomAt(tm, i)->getColumn());
    EXPECT_EQ(1, atomAt(tm, i)->getRow()->getIndex());
    EXPECT_EQ(i, atomAt(tm, i)->getIndex());
  }
  EXPECT_EQ(21, atomAt(tm, 4)->getPos().x);
}

TEST(Layout, HeightsParagraphSpaceAndReturnedHeight) {
  nvtTextManager tm(nullptr);
  addText(tm, "ab\rcd");
  const int h = charHeight('a');
  int total = tm.arrangeText(800);
  auto rows = tm.getRows();
  ASSERT_EQ(2u, rows->size());
  const wxRect r0 = rows->front().getRect(), r1 = rows->back().getRect();
  EXPECT_EQ(10, r0.y);
  EXPECT_EQ(h + 50, r0.height);
  EXPECT_EQ(r0.y + r0.height, r1.y);
  EXPECT_EQ(h, r1.height);
  EXPECT_EQ(r1.y + r1.height + 80, total);
  EXPECT_EQ(21, r0.x);
  // width runs to the right edge of the row's last atom
  txtitr_t last = rows->front().getAtomEnd();
  EXPECT_EQ(last->getPos().x + last->getWidth() - 1 - 21, r0.width);
}

TEST(Layout, TallerAtomCarriedDownDoesNotRaiseTheRowItLeft) {
  nvtTextManager tm(nullptr);
  addText(tm, "ab c");
  nvtTextAtom big = makeAtom('D', nvtLANG_ENGLISH, 5);
  tm.addTextAtom(big);
  tm.arrangeText(widthFitting("ab c"));
  auto rows = tm.getRows();
  ASSERT_EQ(2u, rows->size());
  EXPECT_EQ(charHeight('a'), rows->front().getRect().height);
  EXPECT_EQ(charHeight('D', 5), rows->back().getRect().height);
  EXPECT_GT(charHeight('D', 5), charHeight('a'));
}

TEST(Layout, RowsCoverTheListWithoutGapsAtAnyWidth) {
  nvtTextManager tm(nullptr);
  addText(tm, "The quick brown fox\njumps over the lazy dog.\rAnd then a verylongwordwithoutspaces follows here.");
  for (int w = 71; w < 900; w += 37) {
    tm.arrangeText(w);
    txtitr_t expect = tm.getText()->begin();
    int rowIndex = 0;
    for (nvtRow& r : *tm.getRows()) {
      ASSERT_TRUE(r.getAtomBegin() == expect) << "width " << w << " row " << rowIndex;
      EXPECT_EQ(rowIndex++, r.getIndex());
      expect = std::next(r.getAtomEnd());
    }
    EXPECT_TRUE(expect == tm.getText()->end()) << w;
    int i = 0;
    for (nvtTextAtom& a : *tm.getText()) EXPECT_EQ(i++, a.getIndex());
  }
}

TEST(Layout, DeletingWithoutAWindowDropsRowsNamingTheAtom) {
  nvtTextManager tm(nullptr);
  addText(tm, "abc def");
  tm.arrangeText(widthFitting("abc de"));
  tm.calcVisibleTextRange(wxRect(0, 0, 500, 500));
  EXPECT_TRUE(tm.deleteTextAtomAt(atomAt(tm, 4)));
  EXPECT_FALSE(tm.deleteTextAtomAt(tm.getText()->end()));
  // a refused layout must not leave rows that name the removed atom
  EXPECT_EQ(0, tm.arrangeText(60));
  EXPECT_TRUE(tm.getRows()->empty());
  EXPECT_TRUE(tm.getVisTxtRangeStart() == tm.getText()->end());
  EXPECT_EQ(6u, tm.getText()->size());
}

TEST(Layout, MoveTextKeepsPositionsValid) {
  nvtTextManager tm(nullptr);
  addText(tm, "abcdef");
  txtitr_t d = atomAt(tm, 3);
  tm.moveText(tm.getText()->begin(), d, tm.getText()->end());
  wxString s;
  for (nvtTextAtom& a : *tm.getText()) s += a.getLetters();
  EXPECT_EQ("defabc", s);
  EXPECT_EQ("d", d->getLetters());
  EXPECT_TRUE(d == tm.getText()->begin());
}
