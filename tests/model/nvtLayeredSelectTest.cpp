// Layered selections: layers, cycling, the current layer's end and text,
// reselect, unlayer.
#include <gtest/gtest.h>
#include <memory>
#include "model/nvtTextBlock_select_layered.h"
#include "nvtBlockTestUtil.h"

using namespace nvtTest;

namespace {

// A word of atoms 2..9 with layers ending at 3, 6 and 9, made as the text
// selector makes it: grown syllable by syllable, the longest layer current.
class LayeredSelect : public ::testing::Test {
protected:
  void SetUp() override {
    b = std::make_unique<nvtTextBlock_select_layered>(doc.text());
    b->setRange(doc.at(2), doc.at(3));
    b->addLayer(doc.at(3));
    b->setEnd(doc.at(6));
    b->addLayer(doc.at(6));
    b->setEnd(doc.at(9));
    b->addLayer(doc.at(9));
  }
  std::set<int> flagged() {
    std::set<int> out;
    for (int i = 0; i < 20; ++i)
      if (doc.at(i)->getStartsLayer()) out.insert(i);
    return out;
  }
  BlockDoc doc;
  std::unique_ptr<nvtTextBlock_select_layered> b;
};

}  // namespace

TEST_F(LayeredSelect, CyclingStepsToShorterLayersAndWraps) {
  EXPECT_EQ(3, b->getNumLayers());
  struct Step {
    int end;
    const char* text;
  };
  const Step steps[] = {{9, "cdefghij"}, {6, "cdefg"}, {3, "cd"}, {9, "cdefghij"}};
  for (const Step& s : steps) {
    EXPECT_EQ(doc.at(s.end), b->getEnd()) << s.text;
    EXPECT_EQ(s.text, b->getLayerText());
    // every atom of the longest layer stays held, whatever the current layer
    EXPECT_EQ(span(2, 9), doc.heldBy(b.get()));
    EXPECT_EQ((std::set<int>{3, 6, 9}), flagged());
    doc.clearRefresh();
    b->cycleLayers();
    EXPECT_EQ(span(2, 9), doc.refreshed());
  }
  EXPECT_EQ(doc.at(3), b->getEnd(0));
  EXPECT_EQ(doc.at(6), b->getEnd(1));
  EXPECT_EQ(doc.at(9), b->getEnd(7));  // fewer layers: the block's end
}

TEST_F(LayeredSelect, AnotherSelectionCannotTakeAtomsBeyondTheCurrentLayer) {
  b->cycleLayers();
  b->cycleLayers();
  nvtTextBlock_select other(doc.text());
  EXPECT_FALSE(other.setRange(doc.at(8), doc.at(11)));
  EXPECT_EQ(doc.at(8), other.getCollision());
}

TEST_F(LayeredSelect, ReselectIsTheShortestLayer) {
  for (int i : {2, 3}) EXPECT_TRUE(b->isReselect(doc.at(i))) << i;
  for (int i : {1, 4, 9, 10}) EXPECT_FALSE(b->isReselect(doc.at(i))) << i;
}

TEST_F(LayeredSelect, UnlayerOnTheMiddleLayerShrinksToIt) {
  b->cycleLayers();  // middle
  doc.clearRefresh();
  b->unlayer();
  EXPECT_EQ(0, b->getNumLayers());
  EXPECT_TRUE(flagged().empty());
  EXPECT_EQ(span(2, 6), doc.heldBy(b.get()));
  EXPECT_EQ(span(2, 10), doc.refreshed());
  EXPECT_EQ(doc.at(6), b->getEnd());
  EXPECT_EQ("cdefg", b->getLayerText());
  for (int i : {2, 4, 6}) EXPECT_TRUE(b->isReselect(doc.at(i))) << i;
  EXPECT_FALSE(b->isReselect(doc.at(7)));
}

TEST_F(LayeredSelect, DeletingLeavesNoFlagAndNoReference) {
  b->cycleLayers();
  const nvtTextBlock_select* gone = b.get();
  b.reset();
  EXPECT_TRUE(flagged().empty());
  EXPECT_TRUE(doc.heldBy(gone).empty());
}

TEST_F(LayeredSelect, WithoutLayersItIsAPlainSelection) {
  nvtTextBlock_select_layered plain(doc.text());
  EXPECT_EQ("", plain.getLayerText());
  EXPECT_EQ(doc.at(0), plain.getEnd(0));
  plain.setRange(doc.at(12), doc.at(15));
  EXPECT_EQ(doc.at(15), plain.getEnd());
  EXPECT_EQ("mnop", plain.getLayerText());
  EXPECT_TRUE(plain.isReselect(doc.at(15)));
  EXPECT_FALSE(plain.isReselect(doc.at(16)));
}

// A selection that ran into this one marked its layer ends on this one's
// atoms: each block counts and clears only its own marks.
TEST_F(LayeredSelect, EachSelectionCountsAndClearsOnlyItsOwnLayerMarks) {
  b->unlayer();  // frozen: atoms 2..9, no marks
  auto other = std::make_unique<nvtTextBlock_select_layered>(doc.text());
  other->setRange(doc.at(0), doc.at(0));
  other->addLayer(doc.at(0));
  other->addLayer(doc.at(4));
  other->addLayer(doc.at(7));
  EXPECT_FALSE(other->setRange(doc.at(0), doc.at(7)));  // collides at atom 2
  other->cycleLayers();
  EXPECT_EQ(doc.at(4), other->getEnd());
  b.reset();
  EXPECT_EQ((std::set<int>{0, 4, 7}), flagged());
  EXPECT_EQ(doc.at(4), other->getEnd());
  other->cycleLayers();
  EXPECT_EQ(doc.at(0), other->getEnd());
  other.reset();
  EXPECT_TRUE(flagged().empty());
}
