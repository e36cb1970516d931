// Atom-wise search: consecutive atoms of one language spelling a text.
#include <gtest/gtest.h>
#include <iterator>
#include <list>
#include "model/nvtTextAtom.h"
#include "view/nvtSearchManager.h"

namespace {

// Atoms from "KA|KHA|..." with one language letter per atom in langs
// (T Tibetan, E English, N none).
nvtAtomList makeAtoms(const wxString& letters, const char* langs) {
  // Atoms are appended in order, so list positions match the order of the bar-separated pieces.
  nvtAtomList text;
  wxString rest = letters;
  // One atom is made per language letter, so langs sets the atom count. With "KA||KHA" and "TTT"
  // this gives KA, an empty atom, then KHA.
  for (const char* l = langs; *l; ++l) {
    nvtTextAtom a;
    // BeforeFirst yields the whole remainder when no bar is left, so the last piece needs no
    // trailing bar.
    a.setLetters(rest.BeforeFirst('|'));
    rest = rest.AfterFirst('|');
    // Any letter other than T or E falls through to nvtLANG_NONE.
    a.setLanguage(*l == 'T' ? nvtLANG_TIBETAN : *l == 'E' ? nvtLANG_ENGLISH : nvtLANG_NONE);
    text.push_back(a);
  }
  return text;
}

// Counts steps from begin, so end() maps to the list's size; callers compare found iterators
// against these indices.
int position(nvtAtomList& text, txtitr_t it) {
  return static_cast<int>(std::distance(text.begin(), it));
}

struct FindCase {
  const char* what;
  const char* letters;
  const char* langs;
  const char* find;
  nvtLanguage_t language;
  int rangeBegin;  // first atom searched
  // The range is half-open: a match must end at or before this atom.
  int rangeEnd;    // atom after the range; -1 for the list's end
  int foundBegin;  // -1: nothing found
  // One past the last matched atom, matching the half-open convention of the range.
  int foundEnd;
};

// In the first case, atom 0 "KA" starts a match but atom 1 "KA" does not continue "KHA"; the
// search retries from atom 1 and finds KA, KHA as atoms 1 to 3.
const FindCase kFindCases[] = {
    {"overlapping start is tried again", "KA|KA|KHA", "TTT", "KAKHA", nvtLANG_TIBETAN, 0, -1, 1, 3},
    {"repeated prefix in one-letter atoms", "a|a|a|b", "EEEE", "aab", nvtLANG_ENGLISH, 0, -1, 1, 4},
    {"match at the range's first atom", "x|KA|KHA|y", "ETTE", "KAKHA", nvtLANG_TIBETAN, 1, -1, 1, 3},
    {"range starts inside an earlier match", "KA|KHA|KA|KHA", "TTTT", "KAKHA", nvtLANG_TIBETAN, 1, -1, 2, 4},
    {"other language breaks a match", "KA|KHA|KA|KHA", "TETT", "KAKHA", nvtLANG_TIBETAN, 0, -1, 2, 4},
    {"only the searched language takes part", "KA|KHA", "EE", "KAKHA", nvtLANG_TIBETAN, 0, -1, -1, -1},
    {"case matters", "ka|KHA", "TT", "KAKHA", nvtLANG_TIBETAN, 0, -1, -1, -1},
    {"any split of the letters spells the text", "K|AKH|A", "TTT", "KAKHA", nvtLANG_TIBETAN, 0, -1, 0, 3},
    {"atom longer than the rest of the text", "KA|KHAG", "TT", "KAKHA", nvtLANG_TIBETAN, 0, -1, -1, -1},
    {"empty atom inside a match adds nothing", "KA||KHA", "TTT", "KAKHA", nvtLANG_TIBETAN, 0, -1, 0, 3},
    {"match may not cross the range's end", "KA|KHA|KA|KHA", "TTTT", "KAKHA", nvtLANG_TIBETAN, 0, 3, 0, 2},
    {"range end cuts the only match", "x|KA|KHA", "ETT", "KAKHA", nvtLANG_TIBETAN, 0, 2, -1, -1},
    {"empty range", "KA", "T", "KA", nvtLANG_TIBETAN, 1, -1, -1, -1},
    {"last atom of the list", "the| |end", "EEE", "end", nvtLANG_ENGLISH, 0, -1, 2, 3},
};

TEST(SearchManager, FindsConsecutiveAtomsOfOneLanguage) {
  for (const FindCase& c : kFindCases) {
    SCOPED_TRACE(c.what);
    nvtAtomList text = makeAtoms(c.letters, c.langs);
    nvtSearchManager sm(&text);
    sm.setText(c.find);
    sm.setLanguage(c.language);
    // Range end -1 is mapped to end() here, so a case can cover the whole tail without knowing the
    // list's length.
    sm.setRange(std::next(text.begin(), c.rangeBegin),
                c.rangeEnd < 0 ? text.end() : std::next(text.begin(), c.rangeEnd));
    const bool found = sm.find();
    EXPECT_EQ(c.foundBegin >= 0, found);
    if (c.foundBegin >= 0) {
      EXPECT_EQ(c.foundBegin, position(text, sm.getFoundBegin()));
      EXPECT_EQ(c.foundEnd, position(text, sm.getFoundEnd()));
    } else {
      // On failure both found iterators are expected to equal the list's end.
      EXPECT_TRUE(sm.getFoundBegin() == text.end());
      EXPECT_TRUE(sm.getFoundEnd() == text.end());
    }
  }
}

// No language or range is set here, so the search runs over the whole list in English; the Tibetan
// "KA" at atom 2 stays unmatched.
TEST(SearchManager, StartsOnTheWholeListInEnglish) {
  nvtAtomList text = makeAtoms("a|b|KA", "EET");
  nvtSearchManager sm(&text);
  sm.setText("ab");
  EXPECT_TRUE(sm.find());
  EXPECT_EQ(0, position(text, sm.getFoundBegin()));
  sm.setText("KA");
  EXPECT_FALSE(sm.find());
}

TEST(SearchManager, FailedSearchKeepsTheLastMatch) {
  nvtAtomList text = makeAtoms("KA|KHA| |KA|KHA", "TTTTT");
  nvtSearchManager sm(&text);
  sm.setText("KAKHA");
  sm.setLanguage(nvtLANG_TIBETAN);
  // Starting at atom 1 skips the match at atoms 0 and 1, so the first hit is atoms 3 to 5.
  sm.setRange(std::next(text.begin(), 1), text.end());
  ASSERT_TRUE(sm.find());
  EXPECT_EQ(3, position(text, sm.getFoundBegin()));
  // The previous match ends at end(), so this range is empty and the search must fail.
  sm.setRange(sm.getFoundEnd(), text.end());
  EXPECT_FALSE(sm.find());
  // The failed find leaves the earlier begin in place, and the end was already end().
  EXPECT_EQ(3, position(text, sm.getFoundBegin()));
  EXPECT_TRUE(sm.getFoundEnd() == text.end());
  sm.setText("GA");
  sm.setRange(text.begin(), text.end());
  EXPECT_FALSE(sm.find());
  // A later failure over the full range, with new text, still keeps atom 3 as the begin.
  EXPECT_EQ(3, position(text, sm.getFoundBegin()));
}

}  // namespace
