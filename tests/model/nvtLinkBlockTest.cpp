// Link blocks and hyperlinks: chains ordered by size, nesting, detaching,
// shrinking around removed atoms, the 21-block limit, focus and hit styles.
#include <gtest/gtest.h>
#include <memory>
#include "model/nvtHyperlink.h"
#include "model/nvtTextBlock_link.h"
#include "nvtBlockTestUtil.h"

using namespace nvtTest;

namespace {

class LinkBlock : public LinkedDocTest {
protected:
  std::vector<nvtTextBlock_link*> chain(int i) { return doc.chain(i); }
};

using Chain = std::vector<nvtTextBlock_link*>;

}  // namespace

TEST_F(LinkBlock, ChainIsOrderedBySizeWhateverTheOrderOfAttaching) {
  nvtTextBlock_link* large = link(2, 10);
  nvtTextBlock_link* small = link(5, 5);
  nvtTextBlock_link* middle = link(4, 7);
  EXPECT_EQ((Chain{small, middle, large}), chain(5));
  EXPECT_EQ((Chain{middle, large}), chain(4));
  EXPECT_EQ((Chain{large}), chain(2));
  EXPECT_EQ((Chain{}), chain(11));
  EXPECT_EQ(large, middle->getNext());
  EXPECT_EQ(nullptr, large->getNext());
}

TEST_F(LinkBlock, EqualBlocksKeepTheOrderOfAttaching) {
  nvtTextBlock_link* first = link(3, 6);
  nvtTextBlock_link* second = link(3, 6);
  nvtTextBlock_link* outer = link(0, 8);
  for (int i = 3; i <= 6; ++i) EXPECT_EQ((Chain{first, second, outer}), chain(i)) << i;
  // Detaching the inner one leaves the other as head.
  links[0].reset();
  for (int i = 3; i <= 6; ++i) EXPECT_EQ((Chain{second, outer}), chain(i)) << i;
}

TEST_F(LinkBlock, AttachingTwiceChangesNothing) {
  nvtTextBlock_link* outer = link(0, 8);
  nvtTextBlock_link* inner = link(2, 3);
  EXPECT_EQ(inner, inner->addBlock(doc.at(2)->getLinkBlock()));
  EXPECT_EQ((Chain{inner, outer}), chain(2));
}

// One _next per block cannot chain blocks that cross: a block that would
// partly overlap another stays empty, on no atom, and the chains stay whole.
TEST_F(LinkBlock, ABlockThatWouldCrossAnotherStaysOffTheChains) {
  nvtTextBlock_link* outer = link(2, 10);
  nvtTextBlock_link* inner = link(4, 6);
  struct Case {
    int first, last;
    bool kept;
  };
  const Case cases[] = {{0, 5, false}, {8, 14, false}, {10, 12, false}, {5, 8, false}, {0, 2, false},
                        {6, 10, false}, {2, 4, false}, {2, 10, true},   {0, 12, true}, {7, 10, true},
                        {2, 3, true},   {4, 6, true},  {11, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    nvtTextBlock_link* b = link(c.first, c.last);
    EXPECT_EQ(!c.kept, b->isEmpty());
    for (int i = 0; i < 16; ++i)
      for (nvtTextBlock_link* x : chain(i))
        EXPECT_TRUE(x != b || c.kept) << "atom " << i;
    EXPECT_EQ(inner, chain(5).front());
    links.pop_back();  // the hyperlink deletes its block
    EXPECT_EQ((Chain{inner, outer}), chain(5));
    EXPECT_EQ((Chain{outer}), chain(3));
    EXPECT_EQ((Chain{}), chain(12));
  }
}

TEST_F(LinkBlock, DestroyingAHyperlinkDetachesAndRepaintsItsBlocks) {
  nvtHyperlink* h = new nvtHyperlink;
  links.emplace_back(h);
  nvtTextBlock_link* outer = link(0, 12);
  nvtTextBlock_link* a = link(2, 4, h);
  nvtTextBlock_link* b = link(8, 9, h);
  EXPECT_EQ(2, h->getNumBlocks());
  EXPECT_EQ(h, a->getLink());
  EXPECT_EQ(b, h->getBlock(1));
  EXPECT_EQ(nullptr, h->getBlock(2));
  EXPECT_EQ(nullptr, h->getBlock(-1));
  EXPECT_EQ(b, h->topBlock());
  doc.clearRefresh();
  links[0].reset();
  std::set<int> both = span(2, 4);
  both.insert(8);
  both.insert(9);
  EXPECT_EQ(both, doc.refreshed());
  for (int i = 0; i <= 12; ++i) EXPECT_EQ((Chain{outer}), chain(i)) << i;
}

TEST_F(LinkBlock, ATwentySecondBlockIsDeleted) {
  nvtHyperlink* h = new nvtHyperlink;
  links.emplace_back(h);
  for (int i = 0; i < nvtHyperlink::kMaxBlocks; ++i) link(i % 12, i % 12, h);
  EXPECT_EQ(21, h->getNumBlocks());
  auto* extra = new nvtTextBlock_link(doc.text());
  extra->setRange(doc.at(15), doc.at(19));
  EXPECT_EQ(extra, doc.at(17)->getLinkBlock());
  h->pushBlock(extra);  // deleted here
  EXPECT_EQ(21, h->getNumBlocks());
  for (int i = 15; i <= 19; ++i) EXPECT_EQ(nullptr, doc.at(i)->getLinkBlock()) << i;
  h->pushBlock(nullptr);
  EXPECT_EQ(21, h->getNumBlocks());
}

TEST_F(LinkBlock, PopAndEmptyHyperlink) {
  nvtHyperlink h;
  EXPECT_EQ(nullptr, h.popBlock());
  EXPECT_EQ(nullptr, h.topBlock());
  EXPECT_EQ(-1, h.getIndex());
  EXPECT_FALSE(h.find("a", nvtLANG_ENGLISH));
}

// Removing an atom under three nested blocks: the outermost adjusts first,
// and every block shrinks around it.
TEST_F(LinkBlock, RemovingAnAtomUnderThreeNestedBlocks) {
  nvtTextBlock_link* outer = link(2, 10);
  nvtTextBlock_link* middle = link(4, 8);
  nvtTextBlock_link* inner = link(4, 4);
  nvtTextBlock_link* word = link(6, 7);
  ASSERT_EQ((Chain{inner, middle, outer}), chain(4));
  txtitr_t five = doc.at(5), three = doc.at(3), eight = doc.at(8), ten = doc.at(10);
  EXPECT_TRUE(doc.erase(4));
  EXPECT_TRUE(inner->isEmpty());
  EXPECT_EQ(nullptr, inner->getNext());  // an emptied block leaves its chain
  EXPECT_EQ(nvtLANG_NONE, inner->getLanguage());
  EXPECT_EQ(five, middle->getStart());
  EXPECT_EQ(eight, middle->getEnd());
  EXPECT_EQ(doc.at(2), outer->getStart());
  EXPECT_EQ(ten, outer->getEnd());
  EXPECT_EQ(7, outer->getSize());
  // the chains of the atoms left are intact
  EXPECT_EQ((Chain{outer}), chain(3));
  EXPECT_EQ(three, doc.at(3));
  EXPECT_EQ((Chain{middle, outer}), chain(4));
  EXPECT_EQ((Chain{word, middle, outer}), chain(5));
  // removing the start and the end of nested blocks
  EXPECT_TRUE(doc.erase(4));  // middle's start
  EXPECT_EQ(doc.at(4), middle->getStart());
  EXPECT_EQ(doc.at(4), word->getStart());
  EXPECT_TRUE(doc.erase(9));  // outer's end
  EXPECT_EQ(doc.at(8), outer->getEnd());
  EXPECT_EQ((Chain{outer}), chain(8));
}

TEST_F(LinkBlock, TheOutermostBlockAdjustsFirst) {
  // The inner block of equal size names the outer one; both must empty, each
  // after the block around it.
  nvtTextBlock_link* outer = link(7, 7);
  nvtTextBlock_link* inner = link(7, 7);
  ASSERT_EQ((Chain{outer, inner}), chain(7));
  EXPECT_TRUE(doc.erase(7));
  EXPECT_TRUE(outer->isEmpty());
  EXPECT_TRUE(inner->isEmpty());
  EXPECT_EQ(nullptr, outer->getNext());
  // an emptied block in its hyperlink detaches nothing when it goes
  links.clear();
  for (int i = 0; i < 19; ++i) EXPECT_EQ(nullptr, doc.at(i)->getLinkBlock()) << i;
}

TEST_F(LinkBlock, IncEndMovesEnclosingBlocksThatEndAtTheSameAtom) {
  nvtTextBlock_link* outer = link(2, 8);
  nvtTextBlock_link* inner = link(5, 8);
  inner->incEnd();
  EXPECT_EQ(doc.at(9), inner->getEnd());
  EXPECT_EQ(doc.at(9), outer->getEnd());
}

TEST_F(LinkBlock, FocusLightsTheBlockAndTheOutermostOnly) {
  nvtTextBlock_link* outer = link(0, 15);
  nvtTextBlock_link* middle = link(3, 10);
  nvtHyperlink* h = new nvtHyperlink;
  links.emplace_back(h);
  nvtTextBlock_link* word = link(5, 6, h);
  nvtTextBlock_link* other = link(17, 18, h);
  doc.clearRefresh();
  h->setFocus(true);
  EXPECT_TRUE(word->getStyleFocus());
  EXPECT_TRUE(other->getStyleFocus());
  EXPECT_TRUE(outer->getStyleFocus());
  EXPECT_FALSE(middle->getStyleFocus());
  std::set<int> lit = span(0, 15);
  lit.insert(17);
  lit.insert(18);
  EXPECT_EQ(lit, doc.refreshed());
  h->setFocus(false);
  EXPECT_FALSE(word->getStyleFocus());
  EXPECT_FALSE(outer->getStyleFocus());
}

// A link laid around others repaints the atoms whose innermost link it
// becomes; the atoms of the links inside it keep their look, unless the
// outermost of them is focused: its background turns to the nested colour.
// Taking the link away repaints the same atoms.
TEST_F(LinkBlock, ALinkAroundOthersRepaintsTheAtomsWhoseLookChanges) {
  struct Case {
    const char* what;
    bool focusMiddle;
    std::set<int> repainted;
  };
  std::set<int> ends = span(2, 4);
  for (int i = 14; i <= 16; ++i) ends.insert(i);
  const Case cases[] = {{"nothing focused", false, ends}, {"the middle link focused", true, span(2, 16)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    links.clear();
    nvtTextBlock_link* word = link(8, 10);
    nvtTextBlock_link* middle = link(5, 13);
    if (c.focusMiddle) middle->getLink()->setFocus(true);
    doc.clearRefresh();
    nvtTextBlock_link* outer = link(2, 16);
    EXPECT_EQ(c.repainted, doc.refreshed());
    EXPECT_EQ((Chain{word, middle, outer}), chain(9));
    doc.clearRefresh();
    links.pop_back();
    EXPECT_EQ(c.repainted, doc.refreshed());
    EXPECT_EQ((Chain{word, middle}), chain(9));
  }
}

TEST_F(LinkBlock, HitStyleRepaintsOnlyOnChange) {
  nvtTextBlock_link* b = link(4, 6);
  nvtHyperlink* h = b->getLink();
  doc.clearRefresh();
  h->setSelected(true);
  EXPECT_TRUE(b->getStyleSelect());
  EXPECT_EQ(span(4, 6), doc.refreshed());
  doc.clearRefresh();
  h->setSelected(true);
  EXPECT_TRUE(doc.refreshed().empty());
}

TEST_F(LinkBlock, FindMatchesAnyBlock) {
  nvtHyperlink* h = new nvtHyperlink;
  links.emplace_back(h);
  link(0, 1, h);
  link(4, 6, h);
  EXPECT_TRUE(h->find("EFG", nvtLANG_ENGLISH));
  EXPECT_FALSE(h->find("efg", nvtLANG_TIBETAN));
}
