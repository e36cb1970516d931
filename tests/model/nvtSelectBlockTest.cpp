// Selections: ranges registered in their atoms, collisions, moving one end,
// shrinking around removed atoms.
#include <gtest/gtest.h>
#include <memory>
#include "model/nvtTextBlock_select.h"
#include "nvtBlockTestUtil.h"

using namespace nvtTest;

namespace {

// Each test gets a fresh BlockDoc, so blocks from one test never hold atoms of another.
class SelectBlock : public ::testing::Test {
protected:
  // The result of setRange is dropped, so a collision during setup leaves the block holding only
  // the atoms before it, as the block at 400 does.
  std::unique_ptr<nvtTextBlock_select> select(int first, int last) {
    auto b = std::make_unique<nvtTextBlock_select>(doc.text());
    b->setRange(doc.at(first), doc.at(last));
    return b;
  }
  BlockDoc doc;
};

}  // namespace

TEST_F(SelectBlock, NewSelectionOfTheFirstAtomHoldsIt) {
  auto b = select(0, 0);
  // A one-atom block reports size 0, the same as the block at 426 once its start and end meet on
  // atom 4.
  EXPECT_EQ(span(0, 0), doc.heldBy(b.get()));
  EXPECT_EQ(0, b->getSize());
  EXPECT_EQ("a", b->getText());
  EXPECT_EQ(nvtLANG_ENGLISH, b->getLanguage());
}

TEST_F(SelectBlock, SameRangeTwiceTouchesNoAtom) {
  auto b = select(2, 5);
  doc.clearRefresh();
  // setRange returns true, and no atom is marked for repainting when the range does not change.
  EXPECT_TRUE(b->setRange(doc.at(2), doc.at(5)));
  EXPECT_TRUE(doc.refreshed().empty());
  EXPECT_EQ(span(2, 5), doc.heldBy(b.get()));
}

TEST_F(SelectBlock, GrowingOntoAnotherSelectionCollides) {
  auto other = select(6, 7);
  auto b = select(2, 4);
  // With 6..7 already held, growing 2..4 to 2..8 fails at atom 6. Atoms 2..5 stay held, 6..7 keep
  // their owner, and 8 stays unclaimed.
  EXPECT_FALSE(b->setRange(doc.at(2), doc.at(8)));
  EXPECT_EQ(doc.at(6), b->getCollision());
  EXPECT_EQ(span(2, 5), doc.heldBy(b.get()));
  EXPECT_EQ(span(6, 7), doc.heldBy(other.get()));
  EXPECT_EQ(nullptr, doc.at(8)->getSelectBlock());  // after the collision: unclaimed
  EXPECT_EQ(doc.at(8), b->getEnd());                // the requested end stays
}

TEST_F(SelectBlock, MovingOneEndTouchesOnlyThatEnd) {
  struct Case {
    const char* what;
    int s0, e0, s1, e1;
    std::set<int> held, repainted;
  };
  // Repainted atoms are the ones added or released, plus one neighbour past the released end when
  // such an atom exists. For example, 2..8 shrunk to 2..6 releases 7 and 8 and also repaints 9.
  const Case cases[] = {
      {"end back by two", 2, 8, 2, 6, span(2, 6), span(7, 9)},
      {"end grows", 2, 6, 2, 9, span(2, 9), span(7, 9)},
      {"start forward by two", 3, 8, 5, 8, span(5, 8), span(2, 4)},
      {"start back", 5, 8, 2, 8, span(2, 8), span(2, 4)},
      {"both ends", 3, 6, 8, 12, span(8, 12), [] { auto s = span(3, 6); auto t = span(8, 12); s.insert(t.begin(), t.end()); return s; }()},
      {"end back at the list's last atom", 10, 19, 10, 17, span(10, 17), span(18, 19)},
      {"start forward from the first atom", 0, 5, 2, 5, span(2, 5), span(0, 1)},
  };
  for (const Case& c : cases) {
    auto b = select(c.s0, c.e0);
    doc.clearRefresh();
    EXPECT_TRUE(b->setRange(doc.at(c.s1), doc.at(c.e1))) << c.what;
    EXPECT_EQ(c.held, doc.heldBy(b.get())) << c.what;
    EXPECT_EQ(c.repainted, doc.refreshed()) << c.what;
  }
}

TEST_F(SelectBlock, DestroyingReleasesEveryAtom) {
  auto other = select(8, 9);
  // Atoms 8 and 9 are still reported as refreshed when b goes, though other keeps holding them.
  auto b = select(2, 9);  // collides at 8: holds 2..7
  const nvtTextBlock_select* gone = b.get();
  doc.clearRefresh();
  b.reset();
  EXPECT_TRUE(doc.heldBy(gone).empty());
  EXPECT_EQ(span(8, 9), doc.heldBy(other.get()));
  EXPECT_EQ(span(2, 9), doc.refreshed());
}

TEST_F(SelectBlock, EmptyBlock) {
  // A block with no range has both ends on the list's first atom and no language.
  nvtTextBlock_select b(doc.text());
  EXPECT_TRUE(b.isEmpty());
  EXPECT_EQ(0, b.getSize());
  EXPECT_EQ("", b.getText());
  EXPECT_EQ(nvtLANG_NONE, b.getLanguage());
  EXPECT_EQ(doc.at(0), b.getStart());
  EXPECT_EQ(doc.at(0), b.getEnd());
}

TEST_F(SelectBlock, RemovingAtomsShrinksTheBlock) {
  auto b = select(3, 5);
  // The atoms are never erased here, so doc.at keeps its indices. Removing the start moves the
  // start forward, removing the end moves the end back, and removing the last atom leaves the
  // block empty.
  b->prepareForDelete(&*doc.at(3));
  EXPECT_EQ(doc.at(4), b->getStart());
  EXPECT_EQ(doc.at(5), b->getEnd());
  b->prepareForDelete(&*doc.at(5));
  EXPECT_EQ(doc.at(4), b->getEnd());
  EXPECT_EQ(0, b->getSize());
  b->prepareForDelete(&*doc.at(4));
  EXPECT_TRUE(b->isEmpty());
}

// Removing the only atom of a block that sits at the list's front: the block
// must name no removed atom afterwards, and can be given a new range.
TEST_F(SelectBlock, EmptiedBlockNamesNoRemovedAtom) {
  auto b = select(0, 0);
  // The atom is detached first, then prepared for removal, then erased. After the erase, doc.at(0)
  // is the former atom 1.
  doc.at(0)->detachSelectBlock(b.get());  // as the selections are cleared before a removal
  b->prepareForDelete(&*doc.at(0));
  doc.text()->erase(doc.at(0));
  EXPECT_TRUE(b->isEmpty());
  EXPECT_EQ(nvtLANG_NONE, b->getLanguage());
  EXPECT_EQ("", b->getText());
  EXPECT_EQ(doc.at(0), b->getStart());
  EXPECT_TRUE(b->setRange(doc.at(1), doc.at(2)));
  EXPECT_EQ(span(1, 2), doc.heldBy(b.get()));
}

TEST_F(SelectBlock, ReselectCheckRangeAndTextMatches) {
  auto b = select(2, 4);
  EXPECT_TRUE(b->isReselect(doc.at(2)));
  EXPECT_TRUE(b->isReselect(doc.at(4)));
  EXPECT_FALSE(b->isReselect(doc.at(5)));
  EXPECT_FALSE(b->isReselect(doc.at(1)));
  // checkRange accepts 3..6. Given 6..3, it fails and moves s to the list's first atom.
  txtitr_t s = doc.at(3), e = doc.at(6);
  EXPECT_TRUE(b->checkRange(s, e));
  s = doc.at(6), e = doc.at(3);
  EXPECT_FALSE(b->checkRange(s, e));
  EXPECT_EQ(doc.at(0), s);
  // English text matches without regard to case. The same letters do not match when Tibetan is the
  // language asked for.
  EXPECT_TRUE(b->textMatches("CDE", nvtLANG_ENGLISH));
  EXPECT_FALSE(b->textMatches("cde", nvtLANG_TIBETAN));
  // getText with an atom gives the letters from the start up to, but not including, that atom.
  EXPECT_EQ("cd", b->getText(doc.at(3)));
  // the layer operations of a plain selection
  EXPECT_EQ(0, b->getNumLayers());
  EXPECT_EQ(doc.at(4), b->getEnd(2));
  EXPECT_EQ("cde", b->getLayerText());
}

TEST_F(SelectBlock, TibetanTextMatchesExactly) {
  BlockDoc tib("KA", nvtLANG_TIBETAN);
  nvtTextBlock_select b(tib.text());
  b.setRange(tib.at(0), tib.at(1));
  // Tibetan text matches only with the exact same case.
  EXPECT_TRUE(b.textMatches("KA", nvtLANG_TIBETAN));
  EXPECT_FALSE(b.textMatches("ka", nvtLANG_TIBETAN));
}
