// The hypertext document reader: documents and the atoms, hyperlinks and
// messages they give, the edit mode by extension, and the older variant.
#include "nvtZylTestUtil.h"

using namespace nvtZylTest;

namespace {

struct ReadCase {
  const char* name;
  const char* ext;
  const char* doc;
  const char* atoms;
  const char* links;
  bool ok;
};

const ReadCase kReadCases[] = {
    {"TwoBlocksOfOneLink", "zyl", "<e>A <1 word> <t><1 KA>", "A/ /w/o/r/d/ /KA", "{2-5,7-7}", true},
    {"TibetanTagEndsTheSyllable", "zyl", "<t>KA<t>KHA ", "KA/KHA/ ", "", true},
    {"NoteFollowsThePendingSyllable", "zyl", "<t>KA<!note> ", "KA/{note}/ ", "", true},
    {"BlockEndCountsThePendingStack", "zyl", "<t>KA <1 KHA> ", "KA/ /KHA/ ", "{2-2}", true},
    {"BlockInsideASyllable", "zyl", "<t>BSGRU<1 B>S ", "B/SGRU/B/S/ ", "{2-2}", true},
    {"EnglishIsNotStacked", "zyl", "<e>KA", "K/A", "", true},
    {"NoteInsideABlockEndsAtItsOwnBracket", "zyl", "<1 a <!2 b> c><2 d>", "a/ /{b}/ /c/d", "{0-4} {2-2,5-5}",
     true},
    {"NotesAndTheirNumbers", "zyl", "<!3 see above><3 z><!note <b> text><!0 x><!x><!12><!- y>",
     "{see above}/z/{note <b> text}/{x}/{x}/{12}/{y}", "{0-0,1-1}", true},
    {"EscapesAndTheLastDollar", "zyl", "$<$>$$a$", "</>/$/a/$", "", true},
    {"EscapedLineEndIsALineBreak", "zyl", "a$\nb", "a/|/b", "", true},
    {"LineEndsAreLineBreaks", "zyl", "a\n\nb\r\tc", "a/|/|/b/c", "", true},
    {"BreakAndParagraphTags", "zyl", "a<br>b<pg>c", "a/|/b/P/c", "", true},
    {"OpenTagSwitchesLanguage", "zyl", "<t KA>", "KA", "", true},
    {"EmptyTagsDoNothing", "zyl", "<>a< b>", "a/b", "", true},
    {"Modifiers", "zyl", "<+=&7 x><7 y><+ z>", "x/y/z", "{0-0+&=,1-1} {2-2+}", true},
    {"NegativeNumbersShareALink", "zyl", "<-3 x><-3 y>", "x/y", "{0-0,1-1}", true},
    {"OneBlockLinksStayApart", "zyl", "<4 a><4 b><4 c><0 d><0 e>", "a/b/c/d/e", "{0-0,1-1,2-2} {3-3} {4-4}",
     true},
    {"NestedBlocks", "zyl", "<1 <2 a> b><2 c><1 d>", "a/ /b/c/d", "{0-0,3-3} {0-2,4-4}", true},
    {"OverflowingNumberIsNoLink", "zyl", "<99999999999 a><!99999999999 b>", "a/{99999999999 b}", "", true},
    {"TokenKeepsTheTextBeforeANote", "zyl", "<12!x><t>KA", "{x}/K/A", "", true},
    {"LineEndEmptiesTheToken", "zyl", "<12!x>\n<t>KA", "{x}/|/KA", "", true},
    {"NoLanguageTag", "zyl", "<t>KA <n>KA", "KA/ /K/A", "", true},
    {"UnknownTokensAreIgnored", "zyl", "<T>a<fs+3>b<x y>", "a/b/y", "", true},
    // The older variant joins lines and numbers one-block links -2.
    {"OldJoinsLines", "old", "a\nb", "a/ /b", "", true},
    {"OldLineEndAfterSpaceRemovesIt", "old", "a \nb", "a/b", "", true},
    {"OldTwoLineEnds", "old", "a\n\nb", "a/b", "", true},
    {"OldBreakTagTakesTheNextByte", "old", "<br>\nx", "|/x", "", true},
    {"OldNoteTakesTheNextByte", "old", "a<!n>\nb", "a/{n}/b", "", true},
    {"OldOneBlockNumber", "old", "<-2 a><-2 b><0 c><0 d>", "a/b/c/d", "{0-0} {1-1} {2-2,3-3}", true},
    // A space that a block counts from stays; the block keeps its atom.
    {"OldSpaceNamedByABlockStays", "old", "a <1 \nb>", "a/ /b", "{2-2}", true},
    {"OldSpaceAfterAClosedBlockGoes", "old", "a <0 b> \nc", "a/ /b/c", "{2-2}", true},
    {"OldSpaceInsideAnOpenBlockGoes", "old", "a <0 b \n>c", "a/ /b/c", "{2-2}", true},
    {"OldEscapedLineEnd", "old", "a$\nb", "a/ /b", "", true},
    // Failures keep what was read.
    {"MissingClosingBracket", "zyl", "<1 a", "a", "", false},
    {"EmptyBlock", "zyl", "<5 >", "", "", false},
    {"EndsInsideANote", "zyl", "a<!x", "a", "", false},
    {"StrayClosingBracket", "zyl", "a>b", "a", "", false},
    {"NumberThenCloseIsAStrayBracket", "zyl", "<5>x>", "x", "{0-0}", false},
    {"SyllableStacksOtherwiseThanCounted", "zyl", "<t>K<1 A> ", "KA/ ", "", false},
    // A refused block moves no later one.
    {"RefusedBlockMovesNoOther", "zyl", "<t>SANGS<1 RGYAS> <e><1 buddha>", "SANGSRGYAS/ /b/u/d/d/h/a", "{2-7}",
     false},
};

class ReadTable : public WindowTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, AtomsLinksAndResult) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(c.ok, load(c.doc, c.ext)) << _lastError;
  EXPECT_EQ(c.atoms, atomsOf(*_win));
  EXPECT_EQ(c.links, linksOf(*_win));
  EXPECT_TRUE(_win->isUpdating());
  EXPECT_EQ(0, _win->getGlyphStacker()->getNumTextAtomsPending());
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadTable, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(WindowTest, LanguagesSizesAndNotesTakeTheirState) {
  ASSERT_TRUE(load("a<t>KA <e><fs+2>b<!n>\n<s>c<fs-2>d<p>e<fs-1>f<fs>g<fs+1>h<pg>"));
  struct want {
    nvtLanguage_t language;
    int size;
  };
  const want expected[] = {
      {nvtLANG_NONE, 3},     {nvtLANG_TIBETAN, 3},           {nvtLANG_TIBETAN, 3},
      {nvtLANG_ENGLISH, 5},  {nvtLANG_NONE, 3},              {nvtLANG_ENGLISH, 5},
      {nvtLANG_SANSKRIT, 5}, {nvtLANG_SANSKRIT, 1},          {nvtLANG_PHONETIC_TIBETAN, 1},
      {nvtLANG_PHONETIC_TIBETAN, 2}, {nvtLANG_PHONETIC_TIBETAN, 3}, {nvtLANG_PHONETIC_TIBETAN, 4},
      {nvtLANG_PHONETIC_TIBETAN, 4},
  };
  ASSERT_EQ("a/KA/ /b/{n}/|/c/d/e/f/g/h/P", atomsOf(*_win));
  int i = 0;
  for (const nvtTextAtom& a : *_win->getText()) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].language, a.getLanguage());
    EXPECT_EQ(expected[i].size, a.getFontSize());
    if (a.isCtrl()) {
      EXPECT_EQ(" ", a.getLetters());
      EXPECT_EQ(0xA0, a.getTibetanGlyphs()[0]);
    }
    ++i;
  }
}

// A hyperlink holds 21 blocks: the reader drops the blocks after them, says
// so (not as an error reading the file, which it read to its end), and reads
// on; the document is not all the file holds.
TEST_F(WindowTest, BlocksPastTheTwentyFirstAreDroppedAndSaid) {
  const wxString name = fixture("too-many-blocks.zyl");
  nvtParseZyl reader;
  EXPECT_FALSE(reader.parse(name, *_win));
  EXPECT_FALSE(reader.getLastErrorWasFatal());
  EXPECT_EQ("\"" + name +
                "\" was read, but link 1 has more than 21 blocks: the blocks after the 21st were left out of the "
                "link.\n",
            reader.getLastError());
  ASSERT_EQ(1u, _win->getLinkManager()->getHyperlinks().size());
  nvtHyperlink* link = *_win->getLinkManager()->getHyperlinks().begin();
  ASSERT_EQ(21, link->getNumBlocks());
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ("w" + std::to_string(i + 1), link->getBlock(i)->getText().ToStdString());
  }
  // The words of blocks 22 and 23 and the text after them are read, unlinked.
  const std::string atoms = atomsOf(*_win);
  EXPECT_NE(std::string::npos, atoms.find("w/2/2/ /w/2/3/ /a/n/d/ /o/n/|")) << atoms;
  // Only the letters of the 21 blocks kept are linked.
  size_t inBlocks = 0, linked = 0;
  for (int i = 0; i < 21; ++i) inBlocks += link->getBlock(i)->getText().length();
  for (const nvtTextAtom& a : *_win->getText()) linked += a.getLinkBlock() != nullptr;
  EXPECT_EQ(inBlocks, linked);
}

// Several overfull hyperlinks: the first is named, the others counted; after
// an error reading the file, they are said as well.
TEST_F(WindowTest, SeveralOverfullLinksAreCounted) {
  std::string doc;
  for (int link : {4, 9, 12})
    for (int i = 0; i < 23; ++i) doc += "<" + std::to_string(link) + " x>";
  const struct {
    const char* what;
    std::string doc;
    const char* starts;
  } cases[] = {
      {"read to its end", doc, "\""},
      {"a bracket left open", doc + "<1 y", "Error reading file \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(load(c.doc));
    EXPECT_TRUE(_lastError.StartsWith(c.starts)) << _lastError;
    EXPECT_TRUE(_lastError.EndsWith("link 4 and 2 other links have more than 21 blocks: the blocks after the 21st were "
                                    "left out of their links.\n"))
        << _lastError;
    EXPECT_EQ(3u, _win->getLinkManager()->getHyperlinks().size());
  }
}

struct ModeCase {
  const char* file;
  nvtEditMode_t mode;
};

class EditModeByName : public WindowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EditModeByName, IsSetBeforeReading) {
  _win->setEditMode(GetParam().mode == nvtEM_LINK ? nvtEM_TEXT : nvtEM_LINK);
  nvtParseZyl reader;
  EXPECT_TRUE(reader.parse(makeFile(GetParam().file, "a\nb"), *_win));
  EXPECT_EQ(GetParam().mode, _win->getEditMode());
}

const ModeCase kModeCases[] = {
    {"x.zyl", nvtEM_LINK}, {"x.ZYL", nvtEM_LINK}, {"x.Zyl", nvtEM_LINK}, {"x.old", nvtEM_LINK},
    {"x.txt", nvtEM_TEXT}, {"noext", nvtEM_TEXT},  {"x.zyl.txt", nvtEM_TEXT}, {"x.txt.old", nvtEM_LINK},
};
INSTANTIATE_TEST_SUITE_P(Names, EditModeByName, ::testing::ValuesIn(kModeCases));

// Every message of the reader, each from a fixture that causes it.
struct MessageCase {
  const char* file;
  const char* message;  // %s stands for the file name
};

const MessageCase kMessages[] = {
    {"highbyte.zyl", "Error reading file \"%s\"   Last link processed:  0\n"
                     "Reading stopped at a byte outside 7-bit ASCII, 0x80, at line 1.\n"},
    // A note's bracket is still open: the end check replaces the read error's
    // message; where reading stopped is still said.
    {"highbyte-in-note.zyl",
     "Error reading file \"%s\"   Last root-level link processed:  4\n   Reason:     Missing '>'\n"
     "Reading stopped at a byte outside 7-bit ASCII, 0x80, at line 1.\n"},
    {"highbyte-escaped.zyl", "Error reading file \"%s\"   Last link processed:  2\n"
                             "Reading stopped at a byte outside 7-bit ASCII, 0x80, at line 1.\n"},
    {"stray-bracket.zyl", "Error reading file \"%s\"   Last link processed:  7\n  Missing '<'\n"
                          "Reading stopped at a \">\" that closes no \"<\", at line 1.\n"},
    {"missing-bracket.zyl",
     "Error reading file \"%s\"   Last root-level link processed:  1\n   Reason:     Missing '>'\n"},
    {"bad-link.zyl", "Error reading file \"%s\"   Last root-level link processed:  5\n   Reason:     Bad Link\n"},
    {"bad-link-and-missing-bracket.zyl",
     "Error reading file \"%s\"   Last root-level link processed:  5\n   Reason:     Bad LinkMissing '>'\n"},
    // The end checks replace a read error's message, not where reading stopped.
    {"highbyte-in-open-block.zyl",
     "Error reading file \"%s\"   Last root-level link processed:  0\n   Reason:     Missing '>'\n"
     "Reading stopped at a byte outside 7-bit ASCII, 0x80, at line 1.\n"},
};

class Messages : public WindowTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, AreExactlyTheReaders) {
  const wxString name = fixture(GetParam().file);
  nvtParseZyl reader;
  EXPECT_FALSE(reader.parse(name, *_win));
  EXPECT_EQ(wxString::Format(GetParam().message, name), reader.getLastError());
  EXPECT_FALSE(reader.getLastErrorWasFatal());
  EXPECT_TRUE(_win->isUpdating());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Messages, ::testing::ValuesIn(kMessages));

// Where reading stopped is said after whichever message the reader gives,
// on the line of the byte it stopped at: line ends inside notes and tags and
// escaped ones count, and the older variant's lines count as the file's.
TEST_F(WindowTest, StopsSayTheirLine) {
  const struct {
    const char* what;
    const char* ext;
    std::string doc;
    const char* message;  // %s stands for the file name
  } cases[] = {
      {"a stray bracket", "zyl", "<e>a\nb\n\n>c",
       "Error reading file \"%s\"   Last link processed:  0\n  Missing '<'\n"
       "Reading stopped at a \">\" that closes no \"<\", at line 4.\n"},
      {"in a note of two lines", "zyl", "<2 x>\n<!one\ntwo\xE0>",
       "Error reading file \"%s\"   Last root-level link processed:  2\n   Reason:     Missing '>'\n"
       "Reading stopped at a byte outside 7-bit ASCII, 0xE0, at line 3.\n"},
      {"after an escaped line end", "zyl", "a$\n$\xE9",
       "Error reading file \"%s\"   Last link processed:  0\n"
       "Reading stopped at a byte outside 7-bit ASCII, 0xE9, at line 2.\n"},
      {"in a tag across lines", "zyl", "<e\n\nfs\x80>",
       "Error reading file \"%s\"   Last root-level link processed:  0\n   Reason:     Missing '>'\n"
       "Reading stopped at a byte outside 7-bit ASCII, 0x80, at line 3.\n"},
      {"the older variant's joined lines", "old", "a\nb\n\nc\xFF",
       "Error reading file \"%s\"   Last link processed:  0\n"
       "Reading stopped at a byte outside 7-bit ASCII, 0xFF, at line 4.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(load(c.doc, c.ext));
    EXPECT_EQ(wxString::Format(c.message, _dir + "/doc." + c.ext), _lastError);
  }
}

TEST_F(WindowTest, MissingFileIsFatalAndTouchesNothing) {
  _win->setEditMode(nvtEM_TEXT);
  const wxString name = fixture("no-such-file.zyl");
  nvtParseZyl reader;
  EXPECT_FALSE(reader.parse(name, *_win));
  EXPECT_TRUE(reader.getLastErrorWasFatal());
  EXPECT_EQ("Could not open file \"" + name + "\"\nNo such file or directory\n", reader.getLastError());
  EXPECT_EQ(nvtEM_TEXT, _win->getEditMode());
  EXPECT_FALSE(_win->isUpdating());
}

// A text window that counts the repaints its atoms ask for one by one.
class CountingWindow : public nvtTextWindow {
public:
  using nvtTextWindow::nvtTextWindow;
  void onAtomRefresh(const wxRect& rect) override {
    ++asked;
    nvtTextWindow::onAtomRefresh(rect);
  }
  int asked = 0;
};

// The reader marks the window before it reads, whoever called it: the text
// is laid out and painted whole afterwards, and no atom of a link, a note or
// a stack asks for a repaint of its own on the way.
TEST_F(WindowTest, AReadMarksTheWindowFirstWhoeverCalled) {
  auto* win = new CountingWindow(_frame, wxID_ANY);
  nvtParseZyl reader;
  ASSERT_TRUE(reader.parse(makeFile("nest.zyl", "<e><1 a <2 b <3 c> d> e><1 f> <!4 note> <t>KA <5 KHA>"), *win));
  EXPECT_EQ(5u, win->getLinkManager()->getHyperlinks().size());
  EXPECT_EQ(0, win->asked);
  EXPECT_TRUE(win->getNeedsUpdate());
  EXPECT_TRUE(win->isUpdating());
  win->Destroy();
}

TEST_F(WindowTest, ReadingAppendsAndKeepsTheBlocksThatClosed) {
  ASSERT_TRUE(load("<e>x"));
  nvtParseZyl reader;
  EXPECT_FALSE(reader.parse(makeFile("more.zyl", "<1 a><1 b> <2 c"), *_win));
  EXPECT_EQ("x/a/b/ /c", atomsOf(*_win));
  EXPECT_EQ("{1-1,2-2}", linksOf(*_win));
}

}  // namespace

namespace {

// Link bounds inside syllables that stack otherwise as they grow (found by the
// fuzzer): the blocks still nest, so every chain runs from the smallest
// block to the largest, each inside the next, and the document can be emptied.
TEST_F(WindowTest, BoundsInsideSyllablesStillNest) {
  nvtParseZyl reader;
  reader.parse(fixture("crossing-syllable-bounds.old"), *_win);
  std::map<const nvtTextAtom*, int> pos = positions(*_win);
  int blocks = 0;
  for (const nvtTextAtom& a : *_win->getText()) {
    for (nvtTextBlock_link* b = a.getLinkBlock(); b; b = b->getNext()) {
      ++blocks;
      nvtTextBlock_link* n = b->getNext();
      if (!n) break;
      EXPECT_LE(pos[&*n->getStart()], pos[&*b->getStart()]);
      EXPECT_GE(pos[&*n->getEnd()], pos[&*b->getEnd()]);
    }
  }
  EXPECT_GT(blocks, 0);
  _win->clear();
  EXPECT_TRUE(_win->getText()->empty());
}

}  // namespace
