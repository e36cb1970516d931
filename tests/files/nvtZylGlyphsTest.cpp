// What the screen shows is what a save reads back as, glyph for glyph: each
// space keeps its tsek or its blank, as read and after the edits of text mode
// next to it (made through the edit manager, as the keys make them).
#include <iterator>
#include <wx/dir.h>
#include "files/nvtParseACIP.h"
#include "nvtZylTestUtil.h"

using namespace nvtZylTest;

namespace {

struct GlyphCase {
  const char* name;
  const char* ext;
  const char* doc;
  Edit edit;
  int at;  // the atom the cursor stands on for the edit
  // The atoms after the edit: letters, a Tibetan space as "." when it shows
  // the tsek and "_" when it shows the blank.
  const char* shown;
};

const GlyphCase kCases[] = {
    // A "<t>" between a syllable and its space: the blank.
    {"TagBeforeTheSpace", "zyl", "<t>KA<t> KHA", Edit::None, 0, "KA/_/KHA"},
    {"NoteAndTagBeforeTheSpace", "zyl", "<t>KA<!n><t> KHA", Edit::None, 0, "KA/{n}/_/KHA"},
    {"ControlBytesAfterTheTag", "zyl", "<t>KA<t>\x01\x7f KHA", Edit::None, 0, "KA/_/KHA"},
    {"OpenTagBeforeTheSpace", "zyl", "<t>KA<t  KHA", Edit::None, 0, "KA/_/KHA"},
    // The older variant: the space before the empty line goes, the one after it is blank.
    {"OldEmptyLineBeforeTheSpace", "old", "<t>KA\n\n KHA", Edit::None, 0, "KA/_/KHA"},
    {"OldSpaceThenLineEnd", "old", "<t>KA \n KHA", Edit::None, 0, "KA/_/KHA"},
    // As read, a tsek after a syllable, a note or a line end.
    {"TsekAfterANote", "zyl", "<t>KA<!n> KHA", Edit::None, 0, "KA/{n}/./KHA"},
    {"TsekAfterALineEnd", "zyl", "<t>KA\n KHA", Edit::None, 0, "KA/|/./KHA"},
    {"TsekOfAnotherSizeAfterANote", "zyl", "<t>KA<!n><fs+1> KHA", Edit::None, 0, "KA/{n}/./KHA"},
    // Edits give the space after them the glyph a reader gives it there.
    {"DeletedSyllableLeavesTsekThenBlank", "zyl", "<t>KA GA KHA", Edit::Delete, 2, "KA/./_/KHA"},
    {"BackspacedSyllable", "zyl", "<t>KA GA KHA", Edit::Backspace, 3, "KA/./_/KHA"},
    {"DeletedShadGivesTheTsek", "zyl", "<t>KA, KHA", Edit::Delete, 1, "KA/./KHA"},
    {"DeletedTsekLeavesTheBlankAsTsek", "zyl", "<t>KA  KHA", Edit::Delete, 1, "KA/./KHA"},
    {"DeletedFirstSyllable", "zyl", "<t>KA KHA", Edit::Delete, 0, "_/KHA"},
    {"DeletedNoteJoinsSizes", "zyl", "<t>KA<!n><fs+1> KHA", Edit::Delete, 1, "KA/_/KHA"},
    {"DeletedEnglishBeforeTheSpace", "zyl", "<t>KA<e>x<t> KHA", Edit::Delete, 1, "KA/./KHA"},
    {"TypedLetterBeforeTheSpace", "zyl", "<t>KA KHA", Edit::Type, 1, "KA/x/_/KHA"},
    {"NewLineBeforeTheSpace", "zyl", "<t>KA KHA", Edit::Enter, 1, "KA/|/_/KHA"},
    {"LineMovedUpBesideASyllableOfAnotherSize", "zyl", "<t>KA\n<fs+1> KHA\n", Edit::ShiftEnter, 2,
     "KA/_/KHA/|/|"},
    {"LineMovedUpAfterANewLine", "zyl", "<t>KA<n>\n<t> KHA\n", Edit::ShiftEnter, 2, "KA/./KHA/|/|"},
    // The writer parts a lone hyphen from the syllable before it with a
    // "<t>", after which the reader draws the space that follows as the blank.
    {"DeletedShadBeforeALoneHyphen", "zyl", "<t>KA,- KHA", Edit::Delete, 1, "KA/-/_/KHA"},
    {"BackspacedShadBeforeALoneHyphen", "zyl", "<t>KA,- KHA", Edit::Backspace, 2, "KA/-/_/KHA"},
    {"DeletedLineEndBeforeALoneHyphen", "zyl", "<t>KA\n- KHA", Edit::Delete, 1, "KA/-/_/KHA"},
    {"DeletedShadAfterAPrefixAndSuffix", "zyl", "<t>MDA',- KHA", Edit::Delete, 3, "M/DA/'/-/_/KHA"},
    {"DeletedShadBeforeAHyphenAndANote", "zyl", "<t>KA,-<!n> KHA", Edit::Delete, 1, "KA/-/{n}/_/KHA"},
    {"DeletedNoteBeforeALoneHyphen", "zyl", "<t>KA<!n>- KHA", Edit::Delete, 1, "KA/-/_/KHA"},
    {"DeletedEnglishBeforeALoneHyphen", "zyl", "<t>KA<e>x<t>- KHA", Edit::Delete, 1, "KA/-/_/KHA"},
    {"DeletedShadBeforeAHyphenOfAnotherSize", "zyl", "<t>KA,<fs+1>- KHA", Edit::Delete, 1, "KA/-/_/KHA"},
    {"DeletedShadBeforeALinkedHyphen", "zyl", "<t>KA,<1 -> KHA", Edit::Delete, 1, "KA/-/_/KHA"},
    {"DeletedShadBeforeTwoHyphens", "zyl", "<t>KA,-- KHA", Edit::Delete, 1, "KA/-/-/_/KHA"},
    {"HyphenLineMovedUpAfterASyllable", "zyl", "<t>KA\n- KHA\n", Edit::ShiftEnter, 2, "KA/-/_/KHA/|/|"},
    // After a line end the hyphen starts a syllable of its own: the tsek stays.
    {"DeletedShadAfterALineEndBeforeAHyphen", "zyl", "<t>KA\n,- KHA", Edit::Delete, 2, "KA/|/-/./KHA"},
};

void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.doc; }

class Glyphs : public WindowTest, public ::testing::WithParamInterface<GlyphCase> {
protected:
  // The atoms with each Tibetan space as what it shows.
  std::string spaces() {
    std::string s;
    for (const nvtTextAtom& a : *_win->getText()) {
      if (!s.empty()) s += '/';
      const std::string glyphs = glyphsOf(a);
      if (a.isNote())
        s += "{" + std::string(a.getLetters().ToAscii()) + "}";
      else if (a.isCtrl())
        s += "|";
      else if (a.getLanguage() == nvtLANG_TIBETAN && a.getLetters() == " ")
        s += glyphs == "d1" ? "." : glyphs == "a0" ? "_" : "?" + glyphs;
      else
        s += std::string(a.getLetters().ToAscii());
    }
    return s;
  }
};

TEST_P(Glyphs, ReadBackAsShown) {
  const GlyphCase& c = GetParam();
  loadKerningTable();
  load(c.doc, c.ext);
  _win->setEditMode(nvtEM_TEXT);
  _win->update();
  ASSERT_TRUE(edit(c.edit, c.at));
  EXPECT_EQ(c.shown, spaces());
  const std::string shown = shownOf(*_win);
  const std::string written = save();
  ASSERT_TRUE(load(written)) << written << "\n" << _lastError;
  EXPECT_EQ(shown, shownOf(*_win)) << written;
}

INSTANTIATE_TEST_SUITE_P(Documents, Glyphs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GlyphCase>& info) { return info.param.name; });

// Real texts, ACIP ones saved in the hypertext format and the tutorial: each
// reads back as it was shown, also after a syllable between two spaces is
// deleted.
TEST_F(WindowTest, RealTextsReadBackAsShown) {
  loadKerningTable();
  wxArrayString files;
  wxDir::GetAllFiles(nvtTest::sourceDir() + "/tests/tibetanfont/fixtures", &files, "*.act");
  files.Add(nvtTest::dataDir() + "/tutorial.zyl");
  ASSERT_GE(files.size(), 2u);
  for (const wxString& file : files) {
    SCOPED_TRACE(file);
    for (int cut = 0; cut < 2; ++cut) {
      _win->clear();
      if (file.EndsWith(".act")) {
        nvtParseACIP().parse(file, *_win);
      } else {
        nvtParseZyl().parse(file, *_win);
      }
      if (cut) {
        // The first syllable of one stack between two tseks goes, as the
        // Delete key takes it: two spaces come to stand side by side.
        nvtAtomList& text = *_win->getText();
        txtitr_t stack = text.begin();
        auto isTsek = [](const nvtTextAtom& a) { return glyphsOf(a) == "d1"; };
        while (stack != text.end() && !(stack != text.begin() && isTsek(*std::prev(stack)) &&
                                        std::next(stack) != text.end() && isTsek(*std::next(stack))))
          ++stack;
        ASSERT_TRUE(stack != text.end());
        _win->getTextManager()->deleteTextAtomAt(stack);
      }
      const std::string shown = shownOf(*_win);
      const std::string written = save();
      ASSERT_TRUE(load(written)) << _lastError;
      EXPECT_EQ(shown, shownOf(*_win));
    }
  }
}

}  // namespace
