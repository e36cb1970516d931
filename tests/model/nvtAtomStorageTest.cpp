// How atoms are held: their letters as bytes (inline or on the heap), every
// field through a copy, and list nodes from the text manager's pool.
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include "model/nvtAtomPool.h"
#include "nvtModelTestUtil.h"

namespace {

struct LettersCase {
  const char* name;
  wxString letters;
};

const LettersCase kLetters[] = {
    {"Empty", wxString()},
    {"OneLetter", "K"},
    {"StackOfFive", "SGRUB"},
    {"SevenFillTheInlineRoom", "BSGRUBS"},
    {"EightGoToTheHeap", "BSGRUBSA"},
    {"LongSyllable", "SKADRSTTTTTTTTTTTTTTTTTTTTTTTTT"},
    {"Latin1HighBytes", wxString::FromUTF8("\xc3\xa9\xc3\xbf")},
    {"NulInside", wxString("a\0b", 3)},
    {"BeyondLatin1", wxString::FromUTF8("\xe0\xbd\x80")},
    {"LongBeyondLatin1", wxString::FromUTF8("note \xe0\xbd\x80\xe0\xbd\x81 and more letters")},
};

class LettersTest : public ::testing::TestWithParam<LettersCase> {};

TEST_P(LettersTest, LettersComeBackAsTheyWereGivenThroughCopies) {
  const wxString& s = GetParam().letters;
  nvtTextAtom a;
  a.setLetters(s);
  EXPECT_EQ(s, a.getLetters());
  EXPECT_EQ(s.length(), a.letters().size());
  for (size_t i = 0; i < s.length(); ++i) EXPECT_EQ(s[i].GetValue(), a.letters().at(i)) << i;
  EXPECT_EQ(!s.empty() && s[0] == ' ', a.isWordWrapPnt());
  EXPECT_TRUE(a.letters().sameAs(s.wx_str(), s.length()));
  const wxString longer = s + "K";
  EXPECT_FALSE(a.letters().sameAs(longer.wx_str(), longer.length()));
  if (!s.empty()) {
    wxString other = s;
    other[s.length() - 1] = wxUniChar(s.Last().GetValue() ^ 1);
    EXPECT_FALSE(a.letters().sameAs(other.wx_str(), other.length()));
  }

  // Copies are deep: changing or destroying one leaves the other alone.
  auto b = std::make_unique<nvtTextAtom>(a);
  nvtTextAtom c;
  c.setLetters("SOMETHING LONGER THAN SEVEN");
  c = *b;
  b->setLetters("X");
  EXPECT_EQ(s, a.getLetters());
  b.reset();
  EXPECT_EQ(s, c.getLetters());
  // Assigned to itself (through a reference, as code that does it by accident does).
  const nvtTextAtom& self = c;
  c = self;
  EXPECT_EQ(s, c.getLetters());
}

TEST_P(LettersTest, BytesAreTheLettersWhenAllAreLatin1) {
  const wxString& s = GetParam().letters;
  nvtTextAtom a;
  a.setLetters(s);
  char scratch[nvtAtomLetters::kInline];
  const char* p = a.letters().bytes(scratch);
  bool latin1 = true;
  for (wxUniChar ch : s) latin1 = latin1 && ch.GetValue() <= 0xFF;
  ASSERT_EQ(latin1, p != nullptr);
  if (!p) return;
  for (size_t i = 0; i < s.length(); ++i) EXPECT_EQ(s[i].GetValue(), static_cast<unsigned char>(p[i]));
  // The same letters set as bytes read back the same.
  nvtTextAtom b;
  b.setLetterBytes(p, s.length());
  EXPECT_EQ(s, b.getLetters());
}

INSTANTIATE_TEST_SUITE_P(Cases, LettersTest, ::testing::ValuesIn(kLetters),
                         [](const ::testing::TestParamInfo<LettersCase>& info) { return std::string(info.param.name); });

TEST(AtomStorage, EveryFieldSurvivesACopyAndTheListKeepsIt) {
  nvtTextManager tm(nullptr);
  nvtTextAtom a;
  a.setLetters("BSGRUBS");
  a.setLanguage(nvtLANG_SANSKRIT);
  a.setFontSize(5);
  a.setCtrlChar(nvtCTRL_TOKEN);
  a.setIsNote(true);
  a.setStartsLayer(true);
  a.setWylieDisplayMode(true);
  a.setIndex(123456789);
  a.setColumn(1000000);
  a.setPos(wxPoint(-5, 40000000));
  a.setHeight(-17);
  const unsigned short codes[5] = {0x141, 0x52, 0x7A, 0xFF, 0x1};
  a.setTibetanGlyphs(codes);
  a.setUnstackable(false);  // as the stacker leaves a stack it found
  tm.addTextAtom(a);
  const nvtTextAtom& b = tm.getText()->back();
  EXPECT_EQ("BSGRUBS", b.getLetters());
  EXPECT_EQ(nvtLANG_SANSKRIT, b.getLanguage());
  EXPECT_EQ(5, b.getFontSize());
  EXPECT_EQ(nvtCTRL_TOKEN, b.getCtrlChar());
  EXPECT_TRUE(b.isNote());
  EXPECT_TRUE(b.getStartsLayer());
  EXPECT_FALSE(b.isUnstackable());
  EXPECT_EQ(123456789, b.getIndex());
  EXPECT_EQ(1000000, b.getColumn());
  EXPECT_EQ(wxPoint(-5, 40000000), b.getPos());
  const unsigned char expected[5] = {0x41, 0x52, 0x7A, 0xFF, 0x01};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], b.getTibetanGlyphs()[i]) << i;
  // size classes outside 1 to 5 are kept as given
  nvtTextAtom odd;
  odd.setFontSize(-1);
  EXPECT_EQ(-1, nvtTextAtom(odd).getFontSize());
}

TEST(AtomStorage, PoolReusesTheNodesOfRemovedAtoms) {
  nvtAtomPool pool;
  nvtAtomList list{nvtPoolAllocator<nvtTextAtom>(&pool)};
  for (int i = 0; i < 1000; ++i) list.push_back(nvtTest::makeAtom('a' + i % 26));
  const nvtTextAtom* third = &*std::next(list.begin(), 2);
  list.erase(std::next(list.begin(), 2));
  list.push_back(nvtTest::makeAtom('z'));
#ifndef NVT_ATOM_POOL_OFF
  EXPECT_EQ(third, &list.back());
#else
  (void)third;  // under AddressSanitizer every node is a heap block of its own
#endif
  // Positions stay valid while others come and go, and moving keeps them.
  txtitr_t first = list.begin();
  list.splice(list.end(), list, first);
  EXPECT_TRUE(first == std::prev(list.end()));
  EXPECT_EQ("a", first->getLetters());
  // Emptied and filled again.
  list.clear();
  for (int i = 0; i < 5000; ++i) list.push_back(nvtTest::makeAtom('b'));
  EXPECT_EQ(5000u, list.size());
}

TEST(AtomStorage, ACopiedListOutlivesTheTextManager) {
  nvtAtomList copy;
  {
    nvtTextManager tm(nullptr);
    nvtTest::addText(tm, "several atoms\nto copy");
    copy = *tm.getText();
    nvtAtomList constructed(*tm.getText());
    copy.splice(copy.end(), constructed);
  }
  wxString s;
  for (const nvtTextAtom& a : copy) s += a.isCtrl() ? wxString("|") : a.getLetters();
  EXPECT_EQ("several atoms|to copyseveral atoms|to copy", s);
}

}  // namespace
