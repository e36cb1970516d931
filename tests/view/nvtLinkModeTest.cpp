// Links at the text cursor and the link-mode keys and buttons, with real events.
#include <iterator>
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_select.h"
#include "nvtEditFixture.h"

namespace {

using nvtEditTest::Edit;
using nvtEditTest::cursorIndex;
using nvtEditTest::docText;

TEST_F(Edit, ACharacterTypedInsideALinkJoinsItAfterItsLastAtomItDoesNot) {
  show("abcdefgh");
  nvtTextBlock_link* outer = link(0, 6);
  nvtTextBlock_link* inner = link(1, 3);
  settle();
  cursorTo(2);  // between b and c
  key('x');
  EXPECT_EQ("abxcdefgh", docText(*_win));
  EXPECT_EQ(inner, atom(2)->getLinkBlock());
  EXPECT_TRUE(inner->getEnd() == atom(4));
  // Right after the inner link's last atom, inside the outer one: the new
  // atom is in the outer link only.
  cursorTo(5);  // before e
  key('y');
  EXPECT_EQ("abxcdyefgh", docText(*_win));
  EXPECT_EQ(outer, atom(5)->getLinkBlock());
  EXPECT_TRUE(inner->getEnd() == atom(4));
  // Right after the outer link's last atom: no link.
  cursorTo(9);  // before h
  key('z');
  EXPECT_EQ("abxcdyefgzh", docText(*_win));
  EXPECT_EQ(nullptr, atom(9)->getLinkBlock());
  EXPECT_TRUE(outer->getEnd() == atom(8));
  // At the first atom of the document: never linked.
  cursorTo(0);
  key('w');
  EXPECT_EQ(nullptr, atom(0)->getLinkBlock());
}

TEST_F(Edit, ShiftEnterIsRefusedWhenALinkWouldBeCutApart) {
  struct Case {
    int first, last;  // the link
    const char* expected;
  } cases[] = {
      {2, 3, "a\nbxy\n"},    // over the cut before x
      {4, 5, "a\nbxy\n"},    // over y and the line break after it
      {0, 2, "a\nbxy\n"},    // over the target line break
      {3, 4, "axy\nb\n"},    // the moved run itself: it moves with its atoms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    _win->clear();
    show("a\nbxy\n");
    link(c.first, c.last);
    settle();
    cursorTo(3);  // x
    key(WXK_RETURN, wxMOD_SHIFT);
    EXPECT_EQ(wxString(c.expected), docText(*_win));
  }
}

TEST_F(Edit, XAndTheRightButtonDissolveTheFocusedLinkDDeletesIt) {
  show("abc def ghi");
  nvtTextBlock_link* b1 = link(0, 2);
  link(8, 10, b1->getLink());
  link(4, 6);
  settle();
  key(WXK_F8);
  nvtLinkManager& lm = *_win->getLinkManager();
  ASSERT_EQ(2u, lm.getHyperlinks().size());

  // Ctrl-X is the menu's: it does not unlink.
  ASSERT_TRUE(pointAt(1));
  ASSERT_TRUE(lm.getFocusedBlock());
  key('X', wxMOD_CONTROL);
  EXPECT_EQ(2u, lm.getHyperlinks().size());
  // X: the focused link's blocks become selections.
  key('X');
  EXPECT_EQ(1u, lm.getHyperlinks().size());
  EXPECT_EQ(2, _win->getSelectionManager()->getNumSelectors());
  EXPECT_EQ(nullptr, atom(1)->getLinkBlock());
  EXPECT_NE(nullptr, atom(1)->getSelectBlock());

  // The right button with nothing selected dissolves the link under the pointer.
  key(WXK_ESCAPE);
  EXPECT_EQ(0, _win->getSelectionManager()->getNumSelectors());
  ASSERT_TRUE(pointAt(5));
  _sim.MouseClick(wxMOUSE_BTN_RIGHT);
  flush();
  EXPECT_EQ(0u, lm.getHyperlinks().size());
  EXPECT_EQ(1, _win->getSelectionManager()->getNumSelectors());
  EXPECT_EQ("abc def ghi", docText(*_win));

  // D deletes the focused link and leaves no selection.
  key(WXK_ESCAPE);
  link(4, 6);
  settle();
  ASSERT_TRUE(pointAt(6));
  ASSERT_TRUE(pointAt(5));
  ASSERT_TRUE(lm.getFocusedBlock());
  key('D');
  EXPECT_EQ(0u, lm.getHyperlinks().size());
  EXPECT_EQ(0, _win->getSelectionManager()->getNumSelectors());
  EXPECT_EQ(nullptr, atom(5)->getLinkBlock());
}

TEST_F(Edit, LeftAndRightStepThroughTheSearchHitsInLinkMode) {
  // Three Tibetan links of the same text far apart, and one other.
  wxString text;
  for (int i = 0; i < 3; ++i) text << "KA\n" << wxString('\n', 30) << "GA\n";
  show(text, true);
  const int stride = 2 + 1 + 30 + 2 + 1;
  for (int i = 0; i < 3; ++i) {
    link(i * stride, i * stride + 1);
    link(i * stride + 33, i * stride + 34);
  }
  settle();
  key(WXK_F8);
  nvtLinkManager& lm = *_win->getLinkManager();
  ASSERT_EQ(3, lm.searchLinks("KA", nvtLANG_TIBETAN));
  std::vector<int> tops;
  for (int step = 0; step < 4; ++step) {
    key(WXK_RIGHT);
    ASSERT_TRUE(lm.getCurFound());
    tops.push_back(lm.getCurFound()->getStart()->getRect().y);
    // The hit's line is at the top of the view.
    EXPECT_EQ(tops.back() / 20 * 20, _win->getViewRect().y);
  }
  // Three different hits, then round again.
  EXPECT_NE(tops[0], tops[1]);
  EXPECT_NE(tops[1], tops[2]);
  EXPECT_NE(tops[0], tops[2]);
  EXPECT_EQ(tops[0], tops[3]);
  key(WXK_LEFT);
  EXPECT_EQ(tops[2], lm.getCurFound()->getStart()->getRect().y);
}

}  // namespace
