// What the links show in the program around them: the definition of a
// focused Tibetan link, "N of M" while stepping through hits, the edited flag,
// Delete All Links and scrolling to a hit.
#include <wx/textctrl.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "nvtAppTestUtil.h"
#include "nvtTestSupport.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

class LinkPane : public Program {
protected:
  void SetUp() override {
    Program::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    _win = _root->getTextWindow();
    _lm = _win->getLinkManager();
  }
  void add(const wxString& letters, nvtLanguage_t lang, nvtCtrlChar_t ctrl = nvtCTRL_NONE) {
    nvtTextAtom a;
    a.setLetters(letters);
    a.setLanguage(lang);
    a.setCtrlChar(ctrl);
    _win->getTextManager()->addTextAtom(a);
  }
  int count() { return static_cast<int>(_win->getText()->size()); }
  // A link block over atoms first..last (joined to h when given).
  nvtHyperlink* link(int first, int last, nvtHyperlink* h = nullptr) {
    nvtTempLink r;
    r.search_from = _win->getText()->end();
    r.start = first;
    r.end = last;
    return _lm->addLink(h, r);
  }
  // Three Tibetan words KA, an English word and KHA: atoms 0..10.
  void threeKA() {
    for (const char* s : {"KA", " ", "KA", " ", "KA", " "}) add(s, *s == ' ' ? nvtLANG_NONE : nvtLANG_TIBETAN);
    for (const char* s : {"t", "h", "e", " "}) add(s, nvtLANG_ENGLISH);
    add("KHA", nvtLANG_TIBETAN);
    for (int i : {0, 2, 4}) link(i, i);
    link(6, 8);
    link(10, 10);
  }
  wxString pane() { return _root->getDefWindow()->GetValue(); }
  wxColour paneColour() { return _root->getDefWindow()->GetBackgroundColour(); }

  nvtTextWindow* _win = nullptr;
  nvtLinkManager* _lm = nullptr;
};

}  // namespace

TEST_F(LinkPane, SteppingShowsThePositionAmongTheHits) {
  threeKA();
  EXPECT_EQ(3, _lm->searchLinks("KA", nvtLANG_TIBETAN));
  const char* next[] = {"2 of 3", "3 of 3", "1 of 3"};
  for (const char* shown : next) {
    ASSERT_NE(nullptr, _lm->getNextFound());
    EXPECT_EQ(shown, pane());
    EXPECT_EQ(kNote, paneColour());
  }
  _lm->getPrevFound();
  EXPECT_EQ("3 of 3", pane());
  EXPECT_EQ(1, _lm->searchLinks("KHA", nvtLANG_TIBETAN));
  _lm->getPrevFound();
  EXPECT_EQ("1 of 1", pane());
  // without hits nothing is shown
  _lm->clearMarked();
  _root->clearDefText();
  EXPECT_EQ(nullptr, _lm->getNextFound());
  EXPECT_EQ("", pane());
}

TEST_F(LinkPane, FocusOnATibetanLinkDefinesItAndMarksItsTwins) {
  threeKA();
  txtitr_t ka = _win->getText()->begin();
  EXPECT_TRUE(_lm->refocus(ka, true));
  EXPECT_TRUE(pane().StartsWith("(3) ")) << pane();
  EXPECT_EQ(kDefineLink, paneColour());
  for (int i : {0, 2, 4})
    EXPECT_TRUE(std::next(ka, i)->getLinkBlock()->getStyleSelect()) << i;
  // leaving the link clears the pane and the hits
  EXPECT_TRUE(_lm->refocus(std::next(ka, 5), true));
  EXPECT_EQ("", pane());
  EXPECT_EQ(kIdle, paneColour());
  EXPECT_FALSE(std::next(ka, 2)->getLinkBlock()->getStyleSelect());
  // while a Tibetan selection holds the pane, focusing shows nothing
  _root->setNoteText("kept");
  EXPECT_TRUE(_lm->refocus(ka, false));
  EXPECT_EQ("kept", pane());
  // an English link is not looked up
  _lm->click(ka);
  EXPECT_TRUE(_lm->refocus(std::next(ka, 6), true));
  EXPECT_EQ("kept", pane());
}

TEST_F(LinkPane, WhichOperationsMarkTheDocumentEdited) {
  threeKA();
  EXPECT_FALSE(_root->getHasBeenEdited());  // blocks from records do not
  _lm->addLink(new nvtHyperlink);
  EXPECT_TRUE(_root->getHasBeenEdited());
  struct Case {
    const char* what;
    int atom;
    void (*act)(nvtLinkManager*, nvtSelectionManager*);
  };
  const Case cases[] = {
      {"unlink", 0, [](nvtLinkManager* lm, nvtSelectionManager* sm) { lm->unlink(*sm); }},
      {"delete the focused link", 2, [](nvtLinkManager* lm, nvtSelectionManager*) { lm->deleteFocusedLink(); }},
  };
  for (const Case& c : cases) {
    _root->setHasBeenEdited(false);
    _root->setNoteText("note");
    _root->beginNoteEdit();
    _lm->refocus(std::next(_win->getText()->begin(), c.atom), false);
    c.act(_lm, _win->getSelectionManager());
    EXPECT_TRUE(_root->getHasBeenEdited()) << c.what;
    EXPECT_EQ("", pane()) << c.what;
    EXPECT_FALSE(_root->getDefWindow()->IsEditable()) << c.what;
  }
  EXPECT_EQ(4u, _lm->getHyperlinks().size());  // six less the two dissolved
}

TEST_F(LinkPane, DeleteAllLinksClearsThePaneAndEndsANoteEdit) {
  threeKA();
  _root->setNoteText("a note");
  _root->beginNoteEdit();
  wxTEST_DIALOG(_root->deleteAllLinks(), ExpectMessage(wxID_YES));
  EXPECT_TRUE(_lm->getHyperlinks().empty());
  EXPECT_EQ("", pane());
  EXPECT_FALSE(_root->getDefWindow()->IsEditable());
  EXPECT_TRUE(_root->getHasBeenEdited());
  for (nvtTextAtom& a : *_win->getText()) EXPECT_EQ(nullptr, a.getLinkBlock());
}

// A hit whose first atom carries a smaller link scrolls to its own first row,
// not to the first atom where it is the innermost link.
TEST_F(LinkPane, SteppingScrollsToTheHitsFirstAtom) {
  for (int row = 0; row < 80; ++row) {
    add("x", nvtLANG_ENGLISH);
    add(" ", nvtLANG_ENGLISH, nvtCTRL_BREAK);
  }
  const int first = count();
  for (int row = 0; row < 40; ++row) {
    add("KA", nvtLANG_TIBETAN);
    add(" ", nvtLANG_NONE, nvtCTRL_BREAK);
  }
  for (int row = 0; row < 80; ++row) {
    add("x", nvtLANG_ENGLISH);
    add(" ", nvtLANG_ENGLISH, nvtCTRL_BREAK);
  }
  const int last = first + 79;
  // the passage's innermost blocks: one word at each of its first 30 rows
  nvtHyperlink* passage = link(first, last);
  for (int row = 0; row < 30; ++row) link(first + 2 * row, first + 2 * row);
  _win->setNeedsUpdate();
  settle();
  nvtTextBlock_link* hit = passage->getBlock(0);
  // the passage is the only hit of its text
  EXPECT_EQ(1, _lm->searchLinks(hit->getText(), nvtLANG_TIBETAN));
  _win->scrollToFound(true);
  settle();
  const int top = hit->getStart()->getRect().y;
  EXPECT_EQ(top / 20, _win->GetViewStart().y);
}

// On the screen (a window device context drawn through Cairo) the backgrounds
// mix as the AND of their colours, and the selection tints what lies beneath.
TEST_F(LinkPane, BackgroundsOnTheScreen) {
  for (int i = 0; i < 30; ++i) add(" ", nvtLANG_ENGLISH);
  link(0, 20);
  link(3, 15);
  nvtHyperlink* word = link(6, 9);
  _win->setNeedsUpdate();
  settle();
  word->setFocus(true);
  nvtTextBlock_select sel(_win->getText());
  sel.setRange(std::next(_win->getText()->begin(), 18), std::next(_win->getText()->begin(), 24));
  settle();
  auto shown = [&](int i) {
    const wxRect r = std::next(_win->getText()->begin(), i)->getRect();
    int x, y;
    _win->CalcScrolledPosition(r.x + r.width / 2, r.y + r.height / 2, &x, &y);
    return rgb(pixel(_win, x, y));
  };
  EXPECT_EQ(rgb(wxColour(160, 250, 170)), shown(7));
  EXPECT_EQ(rgb(wxColour(180, 250, 250)), shown(4));
  EXPECT_EQ(rgb(wxColour(180, 250, 250)), shown(1));
  EXPECT_EQ(rgb(wxColour(180 & 200, 250 & 200, 250 & 234)), shown(19));
  EXPECT_EQ(rgb(wxColour(200, 200, 234)), shown(22));
  EXPECT_EQ(rgb(*wxWHITE), shown(27));
}

// define() shows a Tibetan block's letters, with the link colouring for a link
// block; other languages show nothing.
TEST_F(LinkPane, DefineByKindAndLanguage) {
  threeKA();
  const wxColour kDefine(222, 220, 234);
  txtitr_t first = _win->getText()->begin();
  struct Case {
    const char* what;
    int atom;
    bool link;
    bool shows;
    wxColour colour;
  };
  const Case cases[] = {
      {"Tibetan selection", 0, false, true, kDefine},
      {"English selection", 6, false, false, kIdle},
      {"Tibetan link", 0, true, true, kDefineLink},
      {"English link", 6, true, false, kIdle},
  };
  for (const Case& c : cases) {
    _root->clearDefText();
    txtitr_t a = std::next(first, c.atom);
    if (c.link) {
      a->getLinkBlock()->define();
    } else {
      _win->getSelectionManager()->clear();
      nvtTextBlock_select sel(_win->getText());
      sel.setRange(a, a);
      sel.define();
    }
    EXPECT_EQ(c.shows, !pane().empty()) << c.what << ": " << pane();
    EXPECT_EQ(c.colour, paneColour()) << c.what;
  }
}
