// Repaints of part of the window draw only the atoms there, and draw them
// right: what a partial repaint leaves on the screen equals a full repaint.
#include <functional>
#include <iterator>
#include <memory>
#include <vector>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "nvtViewTestUtil.h"
#include "script/nvtGlyphStackerACIP.h"

using nvtViewTest::WindowTest;

namespace {

const bool kNoOverlayBars = setenv("GTK_OVERLAY_SCROLLING", "0", 1) == 0;

class PartialRepaintTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    _win->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++_paints;
      e.Skip();
    });
  }
  // Hands ACIP text to the stacker letter by letter, in a size class.
  void addACIP(const char* text, int size = 3) {
    nvtGlyphStackerACIP* st = _win->getGlyphStacker();
    for (const char* p = text; *p; ++p) {
      nvtTextAtom a;
      a.setLanguage(nvtLANG_TIBETAN);
      a.setFontSize(size);
      a.setLetters(wxString(wxUniChar(*p)));
      st->addTextAtom(a);
    }
    st->stack();
  }
  void addBreak() {
    nvtTextAtom br;
    br.setCtrlChar(nvtCTRL_BREAK);
    br.setLetters(" ");
    _win->getTextManager()->addTextAtom(br);
  }
  // Runs ask() and waits until the window has painted what it asked for.
  void repaint(std::function<void()> ask) {
    waitForQuiet();
    const int before = _paints;
    ask();
    ASSERT_TRUE(nvtTest::waitFor("a paint", [&] { return _paints > before; }));
    waitForQuiet();
  }
  // Lets every repaint under way finish.
  void waitForQuiet() {
    int seen = _paints;
    for (int quiet = 0, round = 0; quiet < 30 && round < 1000; ++round) {
      wxYield();
      wxMilliSleep(1);
      quiet = _paints == seen ? quiet + 1 : 0;
      seen = _paints;
    }
  }
  wxImage fullRepaint() {
    repaint([&] { _win->Refresh(); });
    return nvtTest::grabClient(_win);
  }
  // Scrolls to a unit: the screen then shows what a full repaint does.
  void expectScrollDrawsAsAWhole(int unit) {
    SCOPED_TRACE(unit);
    repaint([&] { _win->Scroll(0, unit); });
    const wxImage scrolled = nvtTest::grabClient(_win);
    EXPECT_EQ(wxRect(), nvtTest::diffBox(fullRepaint(), scrolled));
  }
  int _paints = 0;
};

TEST_F(PartialRepaintTest, PartsOfALongLineRepaintAsTheWholeWindowDoes) {
  ASSERT_TRUE(_win->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
  for (int i = 0; i < 14; ++i) addACIP("BSGRUBS SKYES RGYAL BKRA SHIS 'BRAS BA'I , ");
  addBreak();
  // One row that the layout cannot wrap: shads without a space.
  std::string shads(20000, ',');
  addACIP(shads.c_str());
  addBreak();
  nvtViewTest::addWords(*_win, 120, 0, "abc");
  for (int i = 0; i < 14; ++i) addACIP("DGONGS BRGYAD G-YAG SANGS RGYAS , ");
  _win->setNeedsUpdate();
  settle();
  _win->Scroll(0, 36);
  _win->getTextManager()->calcVisibleTextRange(_win->getViewRect());
  const wxImage full = fullRepaint();
  // The reference itself: every atom in view has its ink on the screen.
  const wxRect client(wxPoint(0, 0), _win->GetClientSize());
  int inView = 0;
  for (const nvtTextAtom& a : *_win->getText()) {
    wxRect r = a.getRect();
    r.SetPosition(_win->CalcScrolledPosition(r.GetPosition()));
    if (a.isCtrl() || a.getLetters() == " " || !client.Contains(r)) continue;
    ++inView;
    EXPECT_GT(nvtTest::countColour(full, r, *wxBLACK), 0) << a.getLetters() << " at " << r.x << "," << r.y;
  }
  EXPECT_GT(inView, 20);

  // Bands across rows, a small box, a strip at the bottom and one at the right.
  const wxSize cs = _win->GetClientSize();
  const wxRect areas[] = {wxRect(0, cs.y / 3, cs.x, 40), wxRect(cs.x / 2, 10, 30, 30),
                          wxRect(0, cs.y - 25, cs.x, 25), wxRect(cs.x - 40, 0, 40, cs.y),
                          wxRect(5, 5, 3, cs.y - 10)};
  std::vector<wxRect> bands(std::begin(areas), std::end(areas));
  // The top of each row: the stacks of the row above reach into it.
  for (const nvtRow& row : *_win->getTextManager()->getRows()) {
    const wxPoint top = _win->CalcScrolledPosition(row.getRect().GetPosition());
    if (row.getIndex() > 0 && top.y > 0 && top.y + 6 < cs.y) bands.push_back(wxRect(0, top.y, cs.x, 6));
  }
  for (const wxRect& r : bands) {
    SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
    repaint([&] { _win->Refresh(true, &r); });
    EXPECT_EQ(wxRect(), nvtTest::diffBox(full, nvtTest::grabClient(_win)));
  }

  // Scrolling copies what stays and repaints the uncovered strip only.
  for (int unit : {37, 39, 38}) expectScrollDrawsAsAWhole(unit);
}

// An atom that asks for a repaint is drawn alone only when nothing else is to
// be repainted in the same pass: what a closing menu or a blink of the text
// cursor uncovers at the same time is drawn whole.
TEST_F(PartialRepaintTest, WhatIsUncoveredBesideAMarkedAtomIsDrawnWhole) {
  nvtViewTest::addWords(*_win, 120, 4, "abc");
  settle();
  const wxImage full = fullRepaint();
  const wxSize cs = _win->GetClientSize();
  const txtitr_t marked = nvtViewTest::atomAt(*_win, _win->CalcUnscrolledPosition(wxPoint(30, cs.y - 30)));
  ASSERT_TRUE(marked != _win->getText()->end());
  const txtitr_t beside = nvtViewTest::atomAt(*_win, _win->CalcUnscrolledPosition(wxPoint(40, 20)));
  ASSERT_TRUE(beside != _win->getText()->end());
  wxRect bar = beside->getRect();
  bar.SetPosition(_win->CalcScrolledPosition(bar.GetPosition()));
  bar.width = 2;
  struct Case {
    const char* name;
    wxRect area;
  };
  const Case cases[] = {
      {"a menu over the first rows", wxRect(0, 0, cs.x / 2, 70)},
      {"the text cursor's bar on an atom", bar},
      {"a strip beside the marked atom", wxRect(0, cs.y - 40, cs.x, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(nvtTest::countColour(full, c.area, *wxBLACK), 0);
    repaint([&] {
      marked->refresh();
      _win->Refresh(true, &c.area);
    });
    EXPECT_EQ(wxRect(), nvtTest::diffBox(full, nvtTest::grabClient(_win)));
  }
}

// Atoms out of view that change ask for no repaint: what scrolls into view
// is drawn as it now is.
TEST_F(PartialRepaintTest, ASelectionReachingBelowTheViewShowsWhereItScrollsIntoView) {
  nvtViewTest::addWords(*_win, 600, 6, "abc");
  settle();
  const wxImage plain = fullRepaint();
  nvtTextBlock_select selection(_win->getText());
  repaint([&] { selection.setRange(_win->getText()->begin(), std::prev(_win->getText()->end())); });
  EXPECT_NE(wxRect(), nvtTest::diffBox(plain, nvtTest::grabClient(_win)));
  for (int unit : {3, 40, 41}) expectScrollDrawsAsAWhole(unit);
  // And the highlight leaves the atoms out of view as well.
  repaint([&] { selection.setRange(_win->getText()->begin(), _win->getText()->begin()); });
  for (int unit : {0, 40}) expectScrollDrawsAsAWhole(unit);
}

// A click on the particle S that ends a word of large Tibetan selects that
// one stack, and Escape takes the selection away: each repaints the stack
// alone, and leaves on the screen what a full repaint draws there, the ink
// of the stack before it that reaches over it (the vowel sign of CHO) included.
TEST_F(PartialRepaintTest, ARepaintOfOneStackKeepsTheInkOfItsNeighbourOverIt) {
  ASSERT_TRUE(_win->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
  addACIP("SANGS RGYAS CHOS DANG DGE 'DUN LA PHYAG 'TSHAL LO, ", 5);
  _win->setEditMode(nvtEM_LINK);
  _win->setNeedsUpdate();
  settle();
  const wxImage plain = fullRepaint();
  for (const char* word : {"CHOS", "RGYAS", "SANGS"}) {
    SCOPED_TRACE(word);
    txtitr_t s = _win->getText()->begin();
    for (wxString letters; s != _win->getText()->end() && letters != word; ++s)
      letters = s->getLetters() == " " ? wxString() : letters + s->getLetters();
    ASSERT_TRUE(s != _win->getText()->end() && s != _win->getText()->begin());
    s = std::prev(s);
    ASSERT_EQ("S", s->getLetters());
    const wxRect r = s->getRect();
    const wxPoint onIt = _win->CalcScrolledPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    repaint([&] {
      ASSERT_TRUE(nvtViewTest::movePointer(*_win, onIt));
      wxUIActionSimulator sim;
      sim.MouseClick();
      ASSERT_TRUE(nvtTest::waitFor("the selection", [&] { return s->getSelectBlock() != nullptr; }));
    });
    // The stack alone is selected, and it alone asked for the repaint.
    EXPECT_EQ(s, s->getSelectBlock()->getStart());
    EXPECT_EQ(s, s->getSelectBlock()->getEnd());
    const wxImage selected = nvtTest::grabClient(_win);
    EXPECT_EQ(wxRect(), nvtTest::diffBox(fullRepaint(), selected));
    repaint([&] {
      wxUIActionSimulator sim;
      sim.Char(WXK_ESCAPE);
      ASSERT_TRUE(nvtTest::waitFor("no selection", [&] { return s->getSelectBlock() == nullptr; }));
    });
    EXPECT_EQ(wxRect(), nvtTest::diffBox(plain, nvtTest::grabClient(_win)));
  }
}

// A link laid around a nest of links, and taken away again, leaves on the
// screen what a full repaint draws: the focused outermost link of the nest
// takes the nested focus colour, and its own again.
TEST_F(PartialRepaintTest, ALinkAroundAFocusedNestShowsAsAFullRepaintDoes) {
  nvtViewTest::addWords(*_win, 40, 6, "abc");
  settle();
  nvtAtomList& text = *_win->getText();
  auto block = [&](int first, int last) {
    auto* b = new nvtTextBlock_link(&text);
    b->setRange(std::next(text.begin(), first), std::next(text.begin(), last));
    return b;
  };
  auto link = [&](int first, int last) {
    auto* h = new nvtHyperlink;
    h->pushBlock(block(first, last));
    _win->getLinkManager()->addLink(h);
    return h;
  };
  link(9, 10);
  nvtHyperlink* middle = link(4, 14);
  link(5, 6);
  repaint([&] { middle->setFocus(true); });
  const wxImage focused = fullRepaint();
  // Held here, out of the link manager, so that it can go alone.
  auto outer = std::make_unique<nvtHyperlink>();
  repaint([&] { outer->pushBlock(block(0, 22)); });
  const wxImage around = nvtTest::grabClient(_win);
  EXPECT_NE(wxRect(), nvtTest::diffBox(focused, around));
  EXPECT_EQ(wxRect(), nvtTest::diffBox(fullRepaint(), around));
  repaint([&] { outer.reset(); });
  EXPECT_EQ(wxRect(), nvtTest::diffBox(focused, nvtTest::grabClient(_win)));
}

TEST_F(PartialRepaintTest, AnAtomFarAlongALongRowRepaintsItself) {
  std::string word(30000, 'x');
  nvtViewTest::addWords(*_win, 1, 0, word.c_str());
  settle();
  nvtTextManager* tm = _win->getTextManager();
  ASSERT_EQ(1u, tm->getRows()->size());
  // A repaint of the window draws the atoms on the screen, not the whole row.
  repaint([&] { _win->Refresh(); });
  const txtitr_t far = std::prev(_win->getText()->end(), 2);
  EXPECT_TRUE(far->getNeedsRefresh());
  EXPECT_FALSE(_win->getText()->begin()->getNeedsRefresh());
  // The first atom asks for a repaint of its own and gets it.
  repaint([&] { _win->getText()->begin()->refresh(); });
  EXPECT_FALSE(_win->getText()->begin()->getNeedsRefresh());
}

TEST_F(PartialRepaintTest, AnEnormousSyllableShowsAsAShortOneOfTheSameLetters) {
  ASSERT_TRUE(_win->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
  // KA again and again, without a syllable mark, fits no syllable pattern:
  // one atom of all the letters, in Wylie, wider than the window.
  auto show = [&](int times) {
    _win->clear();
    std::string ka;
    for (int i = 0; i < times; ++i) ka += "KA";
    addACIP(ka.c_str());
    _win->setNeedsUpdate();
    settle();
    EXPECT_EQ(1u, _win->getText()->size());
    EXPECT_GT(_win->getText()->front().getWidth(), _win->GetClientSize().x);
    return fullRepaint();
  };
  // A click on it in link edit mode selects it; the pointer over it shows
  // its letters in the status bar.
  const wxPoint onIt(_win->GetClientSize().x / 2, 20);
  auto select = [&] {
    _win->setEditMode(nvtEM_LINK);
    EXPECT_TRUE(nvtViewTest::movePointer(*_win, onIt));
    wxUIActionSimulator sim;
    sim.MouseClick();
    EXPECT_TRUE(nvtTest::waitFor("the selection", [&] { return _win->getText()->front().getSelectBlock(); }));
    const wxImage selected = fullRepaint();
    _win->setEditMode(nvtEM_TEXT);
    return selected;
  };
  const wxImage reference = show(100);
  EXPECT_FALSE(nvtTest::inkBox(reference).IsEmpty());
  const wxImage referenceSelected = select();

  // A million letters: their start looks as the short syllable does, with
  // no far letters drawn over it.
  const wxImage full = show(500000);
  EXPECT_EQ(wxRect(), nvtTest::diffBox(reference, full));
  // Any part of it repaints as the whole window does.
  const wxSize cs = _win->GetClientSize();
  for (const wxRect& r : {wxRect(cs.x / 2, 0, 30, cs.y), wxRect(0, 0, cs.x, 40), wxRect(cs.x - 40, 0, 40, cs.y)}) {
    SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
    repaint([&] { _win->Refresh(true, &r); });
    EXPECT_EQ(wxRect(), nvtTest::diffBox(full, nvtTest::grabClient(_win)));
  }
  // Its highlight covers it as the short one's does.
  EXPECT_EQ(wxRect(), nvtTest::diffBox(referenceSelected, select()));
  // The status bar gets as many of its first letters as any bar can show.
  const wxString status = _frame->GetStatusBar()->GetStatusText(0);
  EXPECT_EQ(1024u, status.length());
  EXPECT_TRUE(status.StartsWith("KAKAKA")) << status.Left(20);
}

}  // namespace
