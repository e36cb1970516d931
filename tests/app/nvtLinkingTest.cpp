// Linking selections into hyperlinks with real clicks and keys in the running
// program: Space and the right button, the refusal, and what is marked edited.
#include <iterator>
#include <memory>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextBlock_link.h"
#include "nvtSelectionTestUtil.h"

namespace {

using nvtSelectionTest::ProgramWithDictionary;

const std::map<std::string, std::string> kDictionary = {
    {"dkon", "rare"},
    {"dkon mchog", "rare and supreme"},
    {"dkon mchog gsum", "the Three Jewels"},
    {"rgyal po", "king"},
};

class Linking : public ProgramWithDictionary {
protected:
  void SetUp() override {
    Fixture::SetUp();
    startWith(kDictionary);
    addTibetan("DKON MCHOG GSUM RGYAL PO ");
    addText("the three jewels and a king");
    show();
    _root->setHasBeenEdited(false);
  }
  nvtLinkManager* links() { return _win->getLinkManager(); }
  wxString title() { return wxGetApp().GetTopWindow()->GetLabel(); }
};

TEST_F(Linking, ATibetanAndAnEnglishWordBecomeOneHyperlinkBySpace) {
  click(find("DKON"));
  click(find("three"));
  ASSERT_EQ(2, selections()->getNumSelectors());
  EXPECT_EQ("Norvantis", title());
  press(WXK_SPACE);
  ASSERT_EQ(1u, links()->getHyperlinks().size());
  nvtHyperlink* h = *links()->getHyperlinks().begin();
  ASSERT_EQ(2, h->getNumBlocks());
  EXPECT_EQ("DKON MCHOG GSUM", lettersOf(h->getBlock(0)->getStart(), h->getBlock(0)->getEnd()));
  EXPECT_EQ("three", lettersOf(h->getBlock(1)->getStart(), h->getBlock(1)->getEnd()));
  EXPECT_EQ(0, selections()->getNumSelectors());
  EXPECT_EQ(h->getBlock(0), find("MCHOG")->getLinkBlock());
  EXPECT_EQ("", paneText());
  EXPECT_TRUE(_root->getHasBeenEdited());
  EXPECT_EQ("Norvantis *", title());
  // One hyperlink, numbered 1, over both words in the saved file.
  const wxString path = tempDir() + "/linked.zyl";
  ASSERT_TRUE(_root->save(path));
  wxFFile f(path, "rb");
  wxString bytes;
  ASSERT_TRUE(f.ReadAll(&bytes, wxConvISO8859_1));
  EXPECT_EQ("<t><1 DKON MCHOG GSUM> RGYAL PO <e>the <1 three> jewels and a king", bytes);
  EXPECT_EQ(path + "  -  Norvantis", title());
}

TEST_F(Linking, TheRightButtonLinksTheSelectionsAndWithoutThemDissolvesTheLink) {
  click(find("RGYAL"));
  click(find("king"));
  pointAt(find("king"));
  wxUIActionSimulator sim;
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  nvtAppTest::settle();
  ASSERT_EQ(1u, links()->getHyperlinks().size());
  EXPECT_EQ(0, selections()->getNumSelectors());
  // Nothing selected, the pointer on the link: it becomes selections again.
  pointAt(find("PO"));
  ASSERT_TRUE(links()->getFocusedBlock());
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  nvtAppTest::settle();
  EXPECT_EQ(0u, links()->getHyperlinks().size());
  EXPECT_EQ(2, selections()->getNumSelectors());
  EXPECT_TRUE(find("RGYAL")->getSelectBlock());
}

TEST_F(Linking, SpaceOnACrossingSelectionShowsTheRefusalAndKeepsTheSelections) {
  // A link over "MCHOG GSUM RGYAL": a click on DKON selects "DKON MCHOG GSUM",
  // which it crosses.
  auto link = std::make_unique<nvtHyperlink>();
  nvtTextBlock_link* block = new nvtTextBlock_link(_win->getText());
  block->setRange(find("MCHOG"), find("RGYAL"));
  link->pushBlock(block);
  click(find("DKON"));
  click(find("jewels"));
  ASSERT_EQ(2, selections()->getNumSelectors());
  press(WXK_SPACE);
  EXPECT_EQ("Cannot link selected text:  Links would overlap without full containment.", paneText());
  EXPECT_EQ(2, selections()->getNumSelectors());
  EXPECT_TRUE(find("DKON")->getSelectBlock());
  EXPECT_TRUE(links()->getHyperlinks().empty());
  EXPECT_FALSE(_root->getHasBeenEdited());
}

// However deep the chain of links at a selection's end: a link there that
// begins inside the selection and ends after it, behind 1,000 links over that
// one stack, is found and the selection refused, alone or beside another.
TEST_F(Linking, SpaceRefusesASelectionCrossingALinkBehindAThousandOthers) {
  const txtitr_t gsum = std::prev(find("RGYAL"), 2);  // the last stack of GSUM
  ASSERT_EQ("M", gsum->getLetters().Right(1));
  auto linkOver = [&](txtitr_t first, txtitr_t last) {
    nvtTempLink rec;
    rec.search_from = std::prev(first);
    rec.end = static_cast<int>(std::distance(first, last));
    ASSERT_TRUE(links()->addLink(nullptr, rec));
  };
  for (int i = 0; i < 1000; ++i) linkOver(gsum, gsum);
  linkOver(gsum, find("RGYAL"));
  show();
  const size_t linked = links()->getHyperlinks().size();
  ASSERT_EQ(1001u, linked);
  nvtTextBlock_link* crossing = gsum->getLinkBlock();
  for (int i = 0; i < 1000 && crossing; ++i) crossing = crossing->getNext();
  ASSERT_TRUE(crossing);
  EXPECT_EQ(find("RGYAL"), crossing->getEnd());

  for (const bool beside : {false, true}) {
    SCOPED_TRACE(beside ? "beside an English selection" : "alone");
    press(WXK_ESCAPE);
    click(find("DKON"));
    ASSERT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
    if (beside) click(find("jewels"));
    const int selected = beside ? 2 : 1;
    ASSERT_EQ(selected, selections()->getNumSelectors());
    press(WXK_SPACE);
    EXPECT_EQ("Cannot link selected text:  Links would overlap without full containment.", paneText());
    EXPECT_EQ(linked, links()->getHyperlinks().size());
    EXPECT_EQ(selected, selections()->getNumSelectors());
    EXPECT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
    EXPECT_FALSE(find("DKON")->getLinkBlock());
    EXPECT_FALSE(_root->getHasBeenEdited());
  }
}

TEST_F(Linking, SpaceWithNothingSelectedMakesNoLink) {
  press(WXK_SPACE);
  EXPECT_TRUE(links()->getHyperlinks().empty());
  EXPECT_FALSE(_root->getHasBeenEdited());
  EXPECT_EQ("Norvantis", title());
  // Nor does the right button with no link under the pointer.
  pointAt(find("and"));
  wxUIActionSimulator sim;
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  nvtAppTest::settle();
  EXPECT_TRUE(links()->getHyperlinks().empty());
  EXPECT_FALSE(_root->getHasBeenEdited());
}

}  // namespace
