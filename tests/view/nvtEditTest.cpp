// Typing at the text cursor with real key and mouse events.
#include <iterator>
#include <vector>
#include "nvtEditFixture.h"
// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// The name of the pointer image the X server shows.
std::string pointerName() {
  static Display* display = XOpenDisplay(nullptr);
  if (!display) return "";
  XFixesCursorImage* img = XFixesGetCursorImage(display);
  if (!img) return "";
  std::string name = img->name ? img->name : "";
  XFree(img);
  return name;
}

using nvtEditTest::Edit;
using nvtEditTest::cursorIndex;
using nvtEditTest::docText;

struct KeyCase {
  const char* name;
  const char* text;
  int cursor;  // atom index; -1: after the last atom
  std::vector<std::pair<int, int>> keys;  // key code and modifiers
  const char* expected;
  int expectedCursor;  // -1: after the last atom
};

const int S = wxMOD_SHIFT;
const KeyCase kKeyCases[] = {
    {"TypeAtEnd", "abc", -1, {{'x', 0}, {'y', 0}}, "abcxy", -1},
    {"TypeInside", "abc", 1, {{'x', 0}}, "axbc", 2},
    {"TypeBlank", "ab", 1, {{' ', 0}}, "a b", 2},
    {"BackspaceRemovesTheAtomBefore", "abc", 2, {{WXK_BACK, 0}}, "ac", 1},
    {"BackspaceAtTheStartDoesNothing", "abc", 0, {{WXK_BACK, 0}}, "abc", 0},
    {"DeleteRemovesTheAtomAtTheCursor", "abc", 1, {{WXK_DELETE, 0}}, "ac", 1},
    {"DeleteAtTheEndDoesNothing", "abc", -1, {{WXK_DELETE, 0}}, "abc", -1},
    {"EnterBreaksTheLine", "abcd", 2, {{WXK_RETURN, 0}}, "ab\ncd", 3},
    {"EnterThenBackspaceJoinsAgain", "abcd", 2, {{WXK_RETURN, 0}, {WXK_BACK, 0}}, "abcd", 2},
    {"ShiftEnterMovesTheRestOfTheLineUp", "a\nbx\n", 3, {{WXK_RETURN, S}}, "ax\nb\n", 1},
    {"ShiftEnterOnTheFirstLineDoesNothing", "ab\ncd\n", 1, {{WXK_RETURN, S}}, "ab\ncd\n", 1},
    {"ShiftEnterWithoutBreakAfterDoesNothing", "ab\ncd", 3, {{WXK_RETURN, S}}, "ab\ncd", 3},
    {"ShiftEnterOnALineBreakDoesNothing", "a\nb\nc\n", 3, {{WXK_RETURN, S}}, "a\nb\nc\n", 3},
    {"LeftRightAndType", "abc", 1, {{WXK_RIGHT, 0}, {WXK_RIGHT, 0}, {WXK_LEFT, 0}, {'Z', S}}, "abZc", 3},
    {"RightStopsAtTheEnd", "ab", 1, {{WXK_RIGHT, 0}, {WXK_RIGHT, 0}, {WXK_RIGHT, 0}, {'q', 0}}, "abq", -1},
    {"LeftStopsAtTheStart", "ab", 1, {{WXK_LEFT, 0}, {WXK_LEFT, 0}, {'q', 0}}, "qab", 1},
    {"AccentedLetterIsNotTyped", "ab", 1, {{0xE9, 0}}, "ab", 1},
};

class KeyMap : public Edit, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMap, GivesTheExpectedText) {
  const KeyCase& c = GetParam();
  show(c.text);
  if (c.cursor >= 0) cursorTo(c.cursor);
  for (const auto& k : c.keys) key(k.first, k.second);
  EXPECT_EQ(wxString(c.expected), docText(*_win));
  const int expectedCursor = c.expectedCursor < 0 ? static_cast<int>(_win->getText()->size()) : c.expectedCursor;
  EXPECT_EQ(expectedCursor, cursorIndex(*_win));
  EXPECT_TRUE(_win->getTextManager()->getRows()->size() > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyMap, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A typed character copies its neighbour's size but no language; at the end
// of the document it is a default atom.
TEST_F(Edit, TypedCharactersTakeTheSizeOfTheAtomBefore) {
  show("");
  nvtTextManager& tm = *_win->getTextManager();
  for (char c : {'A', 'B'}) {
    nvtTextAtom a;
    a.setLetters(wxString(c));
    a.setLanguage(nvtLANG_TIBETAN);
    a.setFontSize(5);
    tm.addTextAtom(a);
  }
  _win->setNeedsUpdate();
  settle();
  key('e');
  EXPECT_EQ(3, _win->getText()->back().getFontSize());
  cursorTo(1);
  key('m');
  EXPECT_EQ("AmBe", docText(*_win));
  EXPECT_EQ(5, atom(1)->getFontSize());
  EXPECT_EQ(nvtLANG_NONE, atom(1)->getLanguage());
}

TEST_F(Edit, UpThenDownReturnsToTheSameColumnAcrossAShortLine) {
  show("abcdefgh\nab\nabcdefgh\n");
  const int start = 12 + 6;  // 'g' of the third line
  cursorTo(start);
  key(WXK_UP);
  EXPECT_EQ(11, cursorIndex(*_win));  // the short line's end
  key(WXK_UP);
  EXPECT_EQ(6, cursorIndex(*_win));
  key(WXK_DOWN);
  key(WXK_DOWN);
  EXPECT_EQ(start, cursorIndex(*_win));
  // Up on the first row and Down on the last row stay.
  cursorTo(2);
  key(WXK_UP);
  EXPECT_EQ(2, cursorIndex(*_win));
  cursorTo(static_cast<int>(_win->getText()->size()) - 1);
  key(WXK_DOWN);
  EXPECT_EQ(static_cast<int>(_win->getText()->size()) - 1, cursorIndex(*_win));
}

TEST_F(Edit, TwoHundredCharactersSentAtOnceAreAllTyped) {
  show("");
  wxString typed;
  for (int i = 0; i < 200; ++i) typed << wxUniChar("abcdefghij klmnopqrstuvwxyz0123456789"[i % 37]);
  _sim.Text(typed.mb_str());
  EXPECT_TRUE(nvtTest::waitFor("200 characters", [&] {
    return _win->getText()->size() >= 200 && !_win->isUpdating();
  }, 10000));
  EXPECT_EQ(typed, docText(*_win));
  EXPECT_TRUE(_win->getEditManager()->getCursorPos() == _win->getText()->end());
}

TEST_F(Edit, AClickPutsTheCursorAtTheNearerSideOfAnAtom) {
  show("abc def\nxyz");
  for (bool right : {false, true}) {
    SCOPED_TRACE(right);
    txtitr_t atom = std::next(_win->getText()->begin(), 5);  // 'e'
    const wxRect r = atom->getRect();
    const wxPoint p(right ? r.x + r.width - 2 : r.x + 1, r.y + r.height / 2);
    ASSERT_TRUE(nvtViewTest::movePointer(*_win, _win->CalcScrolledPosition(p)));
    _sim.MouseClick();
    flush();
    EXPECT_EQ(right ? 6 : 5, cursorIndex(*_win));
  }
  key('!', wxMOD_SHIFT);
  EXPECT_EQ("abc de!f\nxyz", docText(*_win));
  // Right of the last atom of a row: the cursor stands before the line break.
  const wxRect br = std::next(_win->getText()->begin(), 7)->getRect();
  ASSERT_TRUE(nvtViewTest::movePointer(*_win, _win->CalcScrolledPosition(wxPoint(br.x + 40, br.y + 3))));
  _sim.MouseClick();
  flush();
  EXPECT_EQ(8, cursorIndex(*_win));
}

// In text mode the cursor follows a drag: where its bar stood, the highlight
// that grows past it is drawn whole, with no white strip.
TEST_F(Edit, ABackwardDragLeavesNoStripWhereTheCursorStood) {
  show("abcdefgh ijklmnop qrstuvwx");
  ASSERT_TRUE(pointAt(17));
  _sim.MouseDown();
  flush();
  for (int i = 17; i >= 1; i -= 2) ASSERT_TRUE(pointAt(i));
  _sim.MouseUp();
  flush();
  nvtTest::flushEvents(3);
  const wxImage img = nvtTest::grabClient(_win);
  const txtitr_t bar = _win->getEditManager()->getCursorPos();
  int highlighted = 0;
  for (txtitr_t a = _win->getText()->begin(); a != _win->getText()->end(); ++a) {
    if (!a->getSelectBlock() || a == bar) continue;
    ++highlighted;
    wxRect r = a->getRect();
    r.SetPosition(_win->CalcScrolledPosition(r.GetPosition()));
    EXPECT_EQ(0, nvtTest::countColour(img, r, *wxWHITE)) << a->getLetters();
  }
  EXPECT_GT(highlighted, 10);
}

TEST_F(Edit, F8FlipsTheModeTextThePointerAndTheTextCursor) {
  show("abc");
  // The pointer over the text: an I-beam in text mode, an arrow in link mode.
  ASSERT_TRUE(pointAt(1));
  EXPECT_TRUE(nvtTest::waitFor("the I-beam", [] { return pointerName() == "xterm"; }));
  struct { const char* status; bool cursor; } steps[] = {
      {"Link Edit Mode", false}, {"Text Edit Mode", true}, {"Link Edit Mode", false}};
  for (const auto& s : steps) {
    key(WXK_F8);
    const std::string shape = s.cursor ? "xterm" : "left_ptr";
    EXPECT_TRUE(nvtTest::waitFor(shape, [&] { return pointerName() == shape; }));
    EXPECT_EQ(s.status, _frame->GetStatusBar()->GetStatusText(1));
    EXPECT_EQ(s.cursor, _win->getEditManager()->isCursorEnabled());
    EXPECT_EQ(s.cursor ? nvtEM_TEXT : nvtEM_LINK, _win->getEditMode());
  }
  // In link mode letters are not typed.
  key('q');
  EXPECT_EQ("abc", docText(*_win));
}

// The bar is drawn in the paint pass: right after a paint it is on the
// screen where the geometry puts it.
TEST_F(Edit, BarStandsWhereTheCursorIs) {
  show("");
  wxImage img = grabWithBar();
  EXPECT_EQ(2 * 24, nvtTest::countColour(img, wxRect(21, 10, 2, 24), *wxBLACK));
  EXPECT_EQ(0, nvtTest::countColour(img, wxRect(23, 10, 4, 24), *wxBLACK));

  ASSERT_TRUE(_win->HasFocus());
  key('w');
  EXPECT_EQ("w", docText(*_win));
  key(WXK_RETURN);
  settle();
  const wxRect line = _win->getText()->back().getRect();
  img = grabWithBar();
  // After a final line break the bar stands at the start of the next line.
  EXPECT_EQ(2 * line.height, nvtTest::countColour(img, wxRect(21, line.y + line.height, 2, line.height), *wxBLACK));
}

}  // namespace

// A line break made inside a link lies in it: when the link's end later
// falls back onto the break and the break is removed, the link shrinks
// around it instead of keeping a removed atom as its end.
TEST_F(Edit, ALineBreakMadeInsideALinkLiesInIt) {
  show("ab cd ef");
  nvtTextBlock_link* block = link(1, 4);  // "b cd"
  ASSERT_TRUE(block);
  cursorTo(4);
  key(WXK_RETURN);
  ASSERT_EQ("ab c\nd ef", docText(*_win));
  EXPECT_EQ(block, atom(4)->getLinkBlock());
  key(WXK_DELETE);  // the link's last atom, "d": its end falls back onto the break
  ASSERT_TRUE(block->getEnd() == atom(4));
  key(WXK_BACK);  // the break
  EXPECT_EQ("ab c ef", docText(*_win));
  EXPECT_TRUE(block->getEnd() == atom(3));
  EXPECT_EQ(block, atom(3)->getLinkBlock());
}

// A note made on an empty line inside a link lies in the link, with its own
// line break.
TEST_F(Edit, ANoteMadeInsideALinkLiesInIt) {
  show("ab\n\ncd");
  nvtTextBlock_link* block = link(0, 5);
  ASSERT_TRUE(block);
  _win->setEditMode(nvtEM_LINK);
  ASSERT_TRUE(pointAt(3));
  _sim.MouseDblClick();
  flush();
  ASSERT_TRUE(_win->isEditingNote());
  ASSERT_TRUE(atom(3)->isNote());
  EXPECT_EQ(block, atom(3)->getLinkBlock());
  EXPECT_EQ(block, atom(4)->getLinkBlock());
  EXPECT_TRUE(block->getEnd() == atom(7));
}
