// Documents that editing or the older variant makes read back as they were:
// Tibetan stacks that stand side by side stay apart, and deep nesting keeps
// every block.
#include "model/nvtTextManager.h"
#include "nvtZylTestUtil.h"

using namespace nvtZylTest;

namespace {

struct KeepCase {
  const char* name;
  const char* ext;
  const char* doc;
  int remove;      // the atom deleted after loading, or -1
  int insertAt;    // where one Tibetan letter is typed after that, or -1
  char letter;
  const char* saved;
};

const KeepCase kKeepCases[] = {
    {"TshegDeletedBetweenLinkedSyllables", "zyl", "<t><1 SANGS> <2 RGYAS> <e><1 awake> <2 spread>", 3, -1, 0,
     "<t><1 SANGS><t><2 RGYAS> <e><1 awake> <2 spread>"},
    {"SyllablesApartByATag", "zyl", "<t>BKRA<t><1 SHIS> BDE <e><1 luck>", -1, -1, 0,
     "<t>BKRA<t><1 SHIS> BDE <e><1 luck>"},
    {"OldLineJoinedAfterASpace", "old", "<t>SANGS \n<1 RGYAS> <e>the <1 buddha>", -1, -1, 0,
     "<t>SANGS<t><1 RGYAS> <e>the <1 buddha>"},
    {"OldTwoLineEndsAfterABlock", "old", "<t><2 .>\n\nk", -1, -1, 0, "<t><0 .><t>k"},
    {"SizeChangeInsideASyllable", "zyl", "<t>KA<t><fs+1>KHA", -1, -1, 0, "<t>KA<fs+1><t>KHA"},
    // Found by the round-trip fuzzer: MDA reads as M and DA unless its prefix B stands before it.
    {"StackThatNeedsItsPrefix", "zyl", "<t>rE<t>BMDA", -1, -1, 0, "<t>rE<t>BMDA"},
    {"PunctuationOfAnotherSize", "zyl", "<t>KA<t><fs+1> KHA", -1, -1, 0, "<t>KA<fs+1><t> KHA"},
    // Found by the round-trip fuzzer: a link whose other block was deleted is written as one of one block.
    {"OtherBlockOfALinkDeleted", "zyl", "<e>A <1 word> <t><1 KA>", 7, -1, 0, "<e>A <0 word> "},
    {"LetterTypedBesideAStack", "zyl", "<t>KA <1 GA>", -1, 1, 'K', "<t>KA<t>K <0 GA>"},
    {"HyphenTypedAfterAStack", "zyl", "<t>KA KA", 1, 1, '-', "<t>KA<t>-KA"},
    {"TshegDeletedBeforeALinkedSyllable", "zyl", "<t>BSGRUBS <1 BSGRUBS>", 4, -1, 0,
     "<t>BSGRUBS<t><0 BSGRUBS>"},
};

class KeepTable : public WindowTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepTable, SavedDocumentReadsBackTheSame) {
  const KeepCase& c = GetParam();
  loadKerningTable();
  ASSERT_TRUE(load(c.doc, c.ext)) << _lastError;
  nvtTextManager& tm = *_win->getTextManager();
  if (c.remove >= 0) tm.deleteTextAtomAt(std::next(_win->getText()->begin(), c.remove));
  if (c.insertAt >= 0) {
    nvtTextAtom atom;
    atom.setLetters(wxString(c.letter));
    atom.setLanguage(nvtLANG_TIBETAN);
    tm.addTextAtomAt(std::next(_win->getText()->begin(), c.insertAt), atom);
  }
  // A block emptied by the edit covers nothing and is not written.
  const std::string atoms = atomsOf(*_win), links = linksOf(*_win, true);
  const std::string saved = save();
  EXPECT_EQ(c.saved, saved);
  ASSERT_TRUE(load(saved)) << saved << "\n" << _lastError;
  EXPECT_EQ(atoms, atomsOf(*_win)) << saved;
  EXPECT_EQ(links, linksOf(*_win, true)) << saved;
  EXPECT_EQ(saved, save());
}

INSTANTIATE_TEST_SUITE_P(Documents, KeepTable, ::testing::ValuesIn(kKeepCases),
                         [](const ::testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

// More levels than any fixed bound of a walk: each shape reads with every
// link in the chain of its innermost atom, and is written back as it was.
TEST_F(WindowTest, DeepNestingKeepsEveryBlock) {
  const int depth = 1200;
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Shape {
    const char* name;
    std::string doc;
    int innermost;  // the atom inside every link
  };
  const Shape shapes[] = {
      {"over one letter", "<e>" + times("<0 ", depth) + "x" + times(">", depth), 0},
      {"over distinct ranges", "<e>" + times("<0 a", depth) + times(">b", depth), depth - 1},
      {"from one first atom", "<e>" + times("<0 ", depth) + "a" + times(">b", depth), 0},
      {"to one last atom", "<e>" + times("<0 a", depth) + "x" + times(">", depth), depth},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    ASSERT_TRUE(load(shape.doc)) << _lastError;
    ASSERT_EQ(static_cast<size_t>(depth), _win->getLinkManager()->getHyperlinks().size());
    int chain = 0;
    const txtitr_t inner = std::next(_win->getText()->begin(), shape.innermost);
    for (nvtTextBlock_link* b = inner->getLinkBlock(); b && chain <= depth; b = b->getNext()) ++chain;
    EXPECT_EQ(depth, chain);
    EXPECT_EQ(shape.doc, save());
    _win->clear();
    EXPECT_TRUE(_win->getText()->empty());
  }
}

}  // namespace

namespace {

// A root left without the prefix that its letters call for reads back as two
// stacks whatever stands beside it; the writer counts it.
TEST_F(WindowTest, AStackWithoutItsPrefixIsCounted) {
  loadKerningTable();
  ASSERT_TRUE(load("<t>rE<t>BMDA"));
  nvtSaveZyl writer;
  writer.write(*_win);
  EXPECT_EQ(0, writer.getUnreadableCount());
  _win->getTextManager()->deleteTextAtomAt(std::next(_win->getText()->begin()));
  EXPECT_EQ("<t>rE<t>MDA", writer.write(*_win));
  EXPECT_EQ(1, writer.getUnreadableCount());
}

}  // namespace
