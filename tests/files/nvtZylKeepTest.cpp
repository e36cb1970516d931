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
  const std::string atoms = atomsOf(*_win), links = linksOf(*_win);
  const std::string saved = save();
  EXPECT_EQ(c.saved, saved);
  ASSERT_TRUE(load(saved)) << saved << "\n" << _lastError;
  EXPECT_EQ(atoms, atomsOf(*_win)) << saved;
  EXPECT_EQ(links, linksOf(*_win)) << saved;
  EXPECT_EQ(saved, save());
}

INSTANTIATE_TEST_SUITE_P(Documents, KeepTable, ::testing::ValuesIn(kKeepCases),
                         [](const ::testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

TEST_F(WindowTest, DeepNestingKeepsEveryBlock) {
  const int depth = 150;
  const std::string doc = "<e>" + std::string(depth * 3, ' ') + "x" + std::string(depth, '>');
  std::string nested = doc;
  for (int i = 0; i < depth; ++i) nested.replace(3 + 3 * i, 3, "<0 ");
  ASSERT_TRUE(load(nested)) << _lastError;
  ASSERT_EQ(1u, _win->getText()->size());
  int chain = 0;
  for (nvtTextBlock_link* b = _win->getText()->front().getLinkBlock(); b && chain <= depth; b = b->getNext())
    ++chain;
  EXPECT_EQ(depth, chain);
  EXPECT_EQ(nested, save());
  _win->clear();
  EXPECT_TRUE(_win->getText()->empty());
}

}  // namespace
