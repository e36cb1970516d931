// The ACIP glyph stacker, fed letter by letter into a real text manager,
// with a small kerning table written by the tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "model/nvtTextManager.h"
#include "nvtTestSupport.h"
#include "script/nvtGlyphStackerACIP.h"

namespace {

using Codes = std::array<unsigned short, 5>;

// One line of a kerning table: the ACIP key and the five glyph codes written after it.
struct FixtureEntry {
  const char* key;
  Codes codes;
};

// In byte order, every key once. Each entry has codes of its own, so an
// atom's codes name the key it was found under. KH has codes above 255.
const std::vector<FixtureEntry> kTable = {
    {" ", {201, 0, 0, 0, 0}},
    {"'", {39, 0, 0, 0, 0}},
    {"'I", {40, 41, 0, 0, 0}},
    {",", {202, 0, 0, 0, 0}},
    {"0", {48, 0, 0, 0, 0}},
    {"1", {49, 0, 0, 0, 0}},
    {"2", {50, 0, 0, 0, 0}},
    {"4", {52, 0, 0, 0, 0}},
    {"5", {53, 0, 0, 0, 0}},
    {"9", {57, 0, 0, 0, 0}},
    {";", {203, 0, 0, 0, 0}},
    {"A", {65, 0, 0, 0, 0}},
    {"B", {66, 0, 0, 0, 0}},
    {"B'I", {67, 68, 69, 0, 0}},
    {"BL", {70, 0, 0, 0, 0}},
    {"BR", {71, 0, 0, 0, 0}},
    {"BY", {72, 0, 0, 0, 0}},
    {"D", {73, 0, 0, 0, 0}},
    {"DRU", {74, 75, 0, 0, 0}},
    {"DZ", {76, 0, 0, 0, 0}},
    {"DZI", {77, 78, 0, 0, 0}},
    {"DZO", {79, 80, 0, 0, 0}},
    {"G", {81, 0, 0, 0, 0}},
    {"G+Y", {82, 0, 0, 0, 0}},
    {"GL", {83, 0, 0, 0, 0}},
    {"GO", {84, 85, 0, 0, 0}},
    {"GY", {86, 0, 0, 0, 0}},
    {"K", {87, 0, 0, 0, 0}},
    {"KH", {0x1A2, 0x20B, 0x300, 0, 0}},
    {"KKKKKKKKKKKKKK", {104, 0, 0, 0, 0}},
    {"M", {88, 0, 0, 0, 0}},
    {"M'", {89, 0, 0, 0, 0}},
    {"N", {90, 0, 0, 0, 0}},
    {"NG", {91, 0, 0, 0, 0}},
    {"RGY", {92, 93, 0, 0, 0}},
    {"S", {94, 0, 0, 0, 0}},
    {"SGRU", {95, 96, 97, 98, 99}},
    {"SK", {100, 0, 0, 0, 0}},
    {"SKAD", {101, 0, 0, 0, 0}},
    {"SKADRS", {102, 0, 0, 0, 0}},
    {"Y", {103, 0, 0, 0, 0}},
};

// Writes a table in the layout the stacker reads: the key in double quotes, a space, then five
// numbers each followed by a space, then a line feed. The entry {"K", {87, 0, 0, 0, 0}} becomes
// the line "K" 87 0 0 0 0 with a trailing space.
std::string tableText(const std::vector<FixtureEntry>& table) {
  std::string s;
  for (const FixtureEntry& e : table) {
    s += '"';
    s += e.key;
    s += "\" ";
    for (unsigned short c : e.codes) s += std::to_string(c) + ' ';
    s += '\n';
  }
  return s;
}

// The process id in the name keeps parallel test runs apart. If fopen fails the path is still
// returned, and the load that follows is what reports the failure.
wxString writeTemp(const std::string& name, const std::string& bytes) {
  wxString path = wxFileName::GetTempDir() + "/nvt-stacker-" + std::to_string(getpid()) + "-" + name;
  FILE* f = std::fopen(path.fn_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// Finds a key by exact byte comparison and returns nullptr when it is absent. expectAtoms turns
// that nullptr into a fixture error rather than a stacker failure.
const Codes* codesOf(const char* key, const std::vector<FixtureEntry>& table = kTable) {
  for (const FixtureEntry& e : table)
    if (std::strcmp(e.key, key) == 0) return &e.codes;
  return nullptr;
}

// What an atom must show: its letters, and the key its codes come from.
const char* const kMissing = nullptr;   // no key: drawn as letters in Wylie mode
const char* const kBlank = "<blank>";   // the blank glyph 0xA0

// One expected atom: its exact letters and either a table key, kMissing or kBlank.
struct Expected {
  const char* letters;
  const char* key;
};

// One input text and the atoms that stacking it must produce, in order.
struct Row {
  const char* text;
  std::vector<Expected> atoms;
};

// Hands the stacker one Tibetan atom per byte of text at the given size class, the way a reader
// would. The stacker decides when anything reaches the text manager.
void feed(nvtGlyphStackerACIP* st, const std::string& text, int fontSize = 3) {
  for (char ch : text) {
    nvtTextAtom a;
    a.setLanguage(nvtLANG_TIBETAN);
    a.setFontSize(fontSize);
    a.setLetters(wxString::From8BitData(&ch, 1));
    st->addTextAtom(a);
  }
}

// Renders an atom for failure messages: its letters, all five glyph codes and whether it is
// stackable.
std::string describe(const nvtTextAtom& a) {
  std::string s = "'" + std::string(a.getLetters().To8BitData()) + "' codes";
  for (int i = 0; i < 5; ++i) s += " " + std::to_string(a.getTibetanGlyphs()[i]);
  s += a.isUnstackable() ? " unstackable" : " stackable";
  return s;
}

// Checks the atoms of the text manager against the expectations.
void expectAtoms(nvtTextManager& tm, const std::vector<Expected>& want, const std::string& context,
                 const std::vector<FixtureEntry>& table = kTable) {
  // A size mismatch stops the check here, before atoms are paired with expectations.
  nvtAtomList* text = tm.getText();
  ASSERT_EQ(want.size(), text->size()) << context;
  size_t i = 0;
  for (const nvtTextAtom& a : *text) {
    const Expected& w = want[i++];
    std::string where = context + ", atom " + std::to_string(i) + ": " + describe(a);
    EXPECT_EQ(wxString::From8BitData(w.letters), a.getLetters()) << where;
    const unsigned char* g = a.getTibetanGlyphs();
    // An atom with no key must be unstackable, drawn in Wylie, and have all five codes zero.
    if (w.key == kMissing) {
      EXPECT_TRUE(a.isUnstackable()) << where;
      EXPECT_TRUE(a.getRenderWylie()) << where;
      for (int k = 0; k < 5; ++k) EXPECT_EQ(0, g[k]) << where;
    } else if (w.key == kBlank) {
      EXPECT_FALSE(a.isUnstackable()) << where;
      EXPECT_EQ(0xA0, g[0]) << where;
      for (int k = 1; k < 5; ++k) EXPECT_EQ(0, g[k]) << where;
    } else {
      const Codes* c = codesOf(w.key, table);
      ASSERT_NE(nullptr, c) << "fixture lacks key " << w.key;
      EXPECT_FALSE(a.isUnstackable()) << where << " (key " << w.key << ")";
      // A found stack follows the manager's Wylie mode rather than forcing glyphs.
      EXPECT_EQ(tm.isTextInWylieMode(), a.getRenderWylie()) << where;
      // Atoms hold bytes, so each fixture code is compared by its low 8 bits. KH's 0x1A2 is
      // expected as 0xA2.
      for (int k = 0; k < 5; ++k)
        EXPECT_EQ((*c)[k] & 0xFF, g[k]) << where << " (key " << w.key << ")";
    }
  }
}

// The table file is written once per suite. Each test then loads it into the stacker of a fresh
// text manager.
class GlyphStacker : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_table = new wxString(writeTemp("fixture.kt", tableText(kTable))); }
  static void TearDownTestSuite() {
    wxRemoveFile(*s_table);
    delete s_table;
    s_table = nullptr;
  }
  // If the table fails to load, the test ends here instead of reporting every stack as missing.
  void SetUp() override { ASSERT_TRUE(st()->loadKerningTable(*s_table)); }
  nvtGlyphStackerACIP* st() { return _tm.getGlyphStacker(); }

  // Clears both the manager and the stacker so that no letters or leftover tsek state carry over
  // from the previous row. stack() then flushes whatever syllable is still pending.
  void run(const Row& r) {
    _tm.clear();
    st()->clear();
    feed(st(), r.text);
    st()->stack();
    expectAtoms(_tm, r.atoms, std::string("text \"") + r.text + "\"");
  }

  static wxString* s_table;
  nvtTextManager _tm{nullptr};
};
wxString* GlyphStacker::s_table = nullptr;

// strcmp orders by unsigned bytes, the same order the stacker's table uses. The size check shows
// that each fixture line becomes exactly one loaded entry.
TEST_F(GlyphStacker, FixtureIsInByteOrder) {
  for (size_t i = 1; i < kTable.size(); ++i)
    EXPECT_LT(std::strcmp(kTable[i - 1].key, kTable[i].key), 0) << kTable[i].key;
  EXPECT_EQ(kTable.size(), st()->getKerningTable().size());
}

// Syllables as they end: the split into stacks and the key of each stack.
TEST_F(GlyphStacker, SyllablesSplitIntoStacksWithTheirKeys) {
  // A vowel joins the stack before it without changing the key: KA is found under K and BRA under
  // BR. A key the table lacks, such as T, leaves the whole syllable as one unkeyed atom.
  const std::vector<Row> rows = {
      {"KA", {{"KA", "K"}}},
      {"SKAD", {{"SKA", "SK"}, {"D", "D"}}},
      {"BSGRUBS", {{"B", "B"}, {"SGRU", "SGRU"}, {"B", "B"}, {"S", "S"}}},
      {"DGONGS", {{"D", "D"}, {"GO", "GO"}, {"NG", "NG"}, {"S", "S"}}},
      {"BRGYAD", {{"B", "B"}, {"RGYA", "RGY"}, {"D", "D"}}},
      {"BA'I", {{"BA", "B"}, {"'I", "'I"}}},
      {"GYA", {{"GYA", "GY"}}},
      {"G-YAG", {{"G-", "G"}, {"YA", "Y"}, {"G", "G"}}},
      {"'BRAS", {{"'", "'"}, {"BRA", "BR"}, {"S", "S"}}},
      {"12", {{"1", "1"}, {"2", "2"}}},
      {"SKADRS", {{"SKADRS", "SKADRS"}}},
      // Edge cases.
      {"A", {{"A", "A"}}},
      {"A-", {{"A-", kMissing}}},
      {"-", {{"-", kMissing}}},
      {"SKAD-", {{"SKAD-", "SKAD"}}},
      {"G+YA", {{"G+YA", "G+Y"}}},
      {"GYAG", {{"GYA", "GY"}, {"G", "G"}}},
      {"TA", {{"TA", kMissing}}},  // T falls between SKADRS and Y
      {"KHA", {{"KHA", "KH"}}},    // codes above 255 give their low 8 bits
      {"2024", {{"2", "2"}, {"0", "0"}, {"2", "2"}, {"4", "4"}}},
      {"+1", {{"+", kMissing}, {"1", "1"}}},
      {"KA1", {{"KA1", kMissing}}},
      {"KKKKKKKKKKKKKKA", {{"KKKKKKKKKKKKKKA", "KKKKKKKKKKKKKK"}}},  // a long key
      {"BSGRUBSBSGRUBSBSGRUBS", {{"BSGRUBSBSGRUBSBSGRUBS", kMissing}}},
      // Subjoined R, L, Y straight before the vowel, DZ, and the long-vowel mark.
      {"BRAG", {{"BRA", "BR"}, {"G", "G"}}},
      {"DRUG", {{"DRU", "DRU"}, {"G", "G"}}},
      {"BLA", {{"BLA", "BL"}}},
      {"GLANG", {{"GLA", "GL"}, {"NG", "NG"}}},
      {"BYA", {{"BYA", "BY"}}},
      {"DZA", {{"DZA", "DZ"}}},
      {"M'A", {{"M'A", "M'"}}},
      {"B'I", {{"B'I", "B'I"}}},
      {"DBANG", {{"D", "D"}, {"BA", "B"}, {"NG", "NG"}}},
      {"MDZOD", {{"M", "M"}, {"DZO", "DZO"}, {"D", "D"}}},
      {"'DZIN", {{"'", "'"}, {"DZI", "DZI"}, {"N", "N"}}},
  };
  // Every row starts from a cleared manager and stacker, so rows do not affect one another.
  for (const Row& r : rows) run(r);
}

// A syllable seen before is stacked from memory: its atoms are those of the
// first time, in the size class of the second.
TEST_F(GlyphStacker, RepeatedSyllablesStackAsTheFirstTime) {
  // The stacker is not cleared between the passes, so the second pass can draw on what the first
  // one remembered.
  const std::string text =
      "BSGRUBS SKAD BA'I G-YAG TA KHA 'DZIN SKADRS KKKKKKKKKKKKKKA 12 DGONGS BSGRUBS KA1 A-,";
  std::vector<std::string> passes[2];
  for (int pass = 0; pass < 2; ++pass) {
    _tm.clear();
    feed(st(), text, pass == 0 ? 3 : 5);
    st()->stack();
    for (const nvtTextAtom& a : *_tm.getText()) {
      passes[pass].push_back(describe(a) + (a.getRenderWylie() ? " wylie" : " glyphs"));
      EXPECT_EQ(pass == 0 ? 3 : 5, a.getFontSize()) << describe(a);
      EXPECT_EQ(nvtLANG_TIBETAN, a.getLanguage()) << describe(a);
    }
  }
  EXPECT_EQ(passes[0], passes[1]);
  // 44 is the atom count of the line. For example BSGRUBS gives 4, SKAD 2, BA'I 2, G-YAG 3 and
  // 'DZIN 3, and the closing A- and comma give 1 each, with a tsek after every syllable but the
  // last.
  EXPECT_EQ(44u, passes[1].size());
}

// Spaces and punctuation: the tsek after a syllable, the blank otherwise.
TEST_F(GlyphStacker, SpacesAndPunctuation) {
  // A space straight after a syllable becomes the tsek, found under the key " ". A space at the
  // start, after punctuation or after another space becomes the blank glyph. A semicolon ends a
  // syllable directly, and an unknown sign such as # stays unkeyed.
  const std::vector<Row> rows = {
      {"KA KHA", {{"KA", "K"}, {" ", " "}, {"KHA", "KH"}}},
      {", ", {{",", ","}, {" ", kBlank}}},
      {" ", {{" ", kBlank}}},
      {" KA ", {{" ", kBlank}, {"KA", "K"}, {" ", " "}}},
      {"KA  KA", {{"KA", "K"}, {" ", " "}, {" ", kBlank}, {"KA", "K"}}},
      {"KA, KA", {{"KA", "K"}, {",", ","}, {" ", kBlank}, {"KA", "K"}}},
      {"KA;KHA", {{"KA", "K"}, {";", ";"}, {"KHA", "KH"}}},
      {"KA#", {{"KA", "K"}, {"#", kMissing}}},
      {"G-YAG ", {{"G-", "G"}, {"YA", "Y"}, {"G", "G"}, {" ", " "}}},
      {",- ", {{",", ","}, {"-", kMissing}, {" ", kBlank}}},  // a hyphen sets no tsek
      {"1959,", {{"1", "1"}, {"9", "9"}, {"5", "5"}, {"9", "9"}, {",", ","}}},
      {"BSGRUBS DGONGS",
       {{"B", "B"}, {"SGRU", "SGRU"}, {"B", "B"}, {"S", "S"}, {" ", " "},
        {"D", "D"}, {"GO", "GO"}, {"NG", "NG"}, {"S", "S"}}},
  };
  for (const Row& r : rows) run(r);
}

// The pending count is what stack() will append. Asking for it twice does not change it, and
// nothing reaches the text manager before stack() is called.
TEST_F(GlyphStacker, PendingCountMatchesWhatStackAppends) {
  const std::vector<std::pair<const char*, int>> rows = {
      {"", 0},      {"BSGRUBS", 4}, {"2024", 4}, {"KA", 1}, {"SKAD", 2},
      {"DGONGS", 4}, {"SKADRS", 1}, {"G", 1},    {"+", 1},  {"BA'I", 2},
  };
  for (const auto& r : rows) {
    _tm.clear();
    st()->clear();
    feed(st(), r.first);
    EXPECT_EQ(r.second, st()->getNumTextAtomsPending()) << r.first;
    EXPECT_EQ(r.second, st()->getNumTextAtomsPending()) << r.first << " (asked twice)";
    EXPECT_TRUE(_tm.getText()->empty()) << r.first;
    st()->stack();
    EXPECT_EQ(size_t(r.second), _tm.getText()->size()) << r.first;
    EXPECT_EQ(0, st()->getNumTextAtomsPending()) << r.first;
  }
}

// "KA " yields KA and its tsek, 2 atoms. Calling stack() with nothing pending, before or after,
// adds none.
TEST_F(GlyphStacker, StackWithNothingPendingAppendsNothing) {
  st()->stack();
  feed(st(), "KA ");
  st()->stack();
  st()->stack();
  EXPECT_EQ(2u, _tm.getText()->size());
}

// clear() also forgets that a syllable just ended. The space fed afterwards therefore gets the
// blank glyph instead of the tsek.
TEST_F(GlyphStacker, ClearDropsLettersAndTheTsek) {
  feed(st(), "KA");
  st()->clear();
  EXPECT_EQ(0, st()->getNumTextAtomsPending());
  feed(st(), " ");
  st()->stack();
  expectAtoms(_tm, {{" ", kBlank}}, "after clear");
}

// stack() keeps the note that a syllable just ended. The space fed next becomes the tsek and is
// appended at once, without another stack() call.
TEST_F(GlyphStacker, StackKeepsTheTsekForTheNextSpace) {
  feed(st(), "KA");
  st()->stack();
  feed(st(), " ");
  expectAtoms(_tm, {{"KA", "K"}, {" ", " "}}, "stack then space");
}

// K at class 2 and A at class 5 form one pending stack. The comma at class 4 ends it, so KA is
// written at class 4. KA is also set to Tibetan even though neither input atom had a language.
TEST_F(GlyphStacker, AtomsTakeTheLastSizeClassAndTibetanLanguage) {
  nvtTextAtom k, a, comma;
  k.setLetters("K");
  k.setFontSize(2);
  a.setLetters("A");
  a.setFontSize(5);
  comma.setLetters(",");
  comma.setFontSize(4);
  comma.setLanguage(nvtLANG_TIBETAN);
  st()->addTextAtom(k);
  st()->addTextAtom(a);
  EXPECT_EQ(1, st()->getNumTextAtomsPending());
  st()->addTextAtom(comma);  // ends the syllable after taking its size class
  feed(st(), "GA", 1);
  st()->stack();
  nvtAtomList* text = _tm.getText();
  ASSERT_EQ(3u, text->size());
  auto it = text->begin();
  EXPECT_EQ("KA", it->getLetters());
  EXPECT_EQ(4, it->getFontSize());
  EXPECT_EQ(nvtLANG_TIBETAN, it->getLanguage());
  ++it;
  EXPECT_EQ(",", it->getLetters());
  EXPECT_EQ(4, it->getFontSize());
  ++it;
  EXPECT_EQ(1, it->getFontSize());
  EXPECT_EQ(nvtLANG_TIBETAN, it->getLanguage());
}

// Punctuation fed with nothing pending is appended at once. It keeps its own language and class
// and takes its glyph code from the table, here 203 for ";".
TEST_F(GlyphStacker, PunctuationKeepsTheReadersAttributes) {
  nvtTextAtom semi;
  semi.setLetters(";");
  semi.setLanguage(nvtLANG_SANSKRIT);
  semi.setFontSize(2);
  st()->addTextAtom(semi);
  ASSERT_EQ(1u, _tm.getText()->size());
  EXPECT_EQ(nvtLANG_SANSKRIT, _tm.getText()->front().getLanguage());
  EXPECT_EQ(2, _tm.getText()->front().getFontSize());
  EXPECT_EQ(203, _tm.getText()->front().getTibetanGlyphs()[0]);
}

// With no table loaded nothing is found. Spaces at the start or after punctuation still become the
// blank glyph, but the space after KA has no tsek key and stays unkeyed.
TEST(GlyphStackerTable, EmptyTableLeavesEveryStackInWylie) {
  nvtTextManager tm(nullptr);
  feed(tm.getGlyphStacker(), " KA KHA, 12");
  tm.getGlyphStacker()->stack();
  expectAtoms(tm,
              {{" ", kBlank}, {"KA", kMissing}, {" ", kMissing}, {"KHA", kMissing},
               {",", kMissing}, {" ", kBlank}, {"1", kMissing}, {"2", kMissing}},
              "empty table");
}

// Of the three K entries only the first, code 12, is used. The empty key matches A-, giving code
// 11. The space after KA finds no " " key and stays unkeyed.
TEST(GlyphStackerTable, FirstOfDuplicateKeysWinsAndEmptyKeyMatches) {
  const std::vector<FixtureEntry> table = {
      {"", {11, 0, 0, 0, 0}},
      {"K", {12, 0, 0, 0, 0}},
      {"K", {13, 0, 0, 0, 0}},
      {"K", {14, 0, 0, 0, 0}},
      {"KH", {15, 0, 0, 0, 0}},
  };
  wxString path = writeTemp("dups.kt", tableText(table));
  nvtTextManager tm(nullptr);
  ASSERT_TRUE(tm.getGlyphStacker()->loadKerningTable(path));
  wxRemoveFile(path);
  feed(tm.getGlyphStacker(), "KA A-");
  tm.getGlyphStacker()->stack();
  // Passing the local table lets expectAtoms resolve "" and K against these codes rather than
  // kTable.
  expectAtoms(tm, {{"KA", "K"}, {" ", kMissing}, {"A-", ""}}, "duplicates", table);
}

// A second load appends to the table. KA fed after only A was loaded stays unkeyed, and the same
// text fed after K was added is found. No stack() call is needed because each comma flushes its
// syllable.
TEST(GlyphStackerTable, KeysAddedByALaterLoadAreFound) {
  wxString first = writeTemp("first.kt", tableText({{"A", {1, 0, 0, 0, 0}}}));
  wxString second = writeTemp("second.kt", tableText({{"K", {2, 0, 0, 0, 0}}}));
  nvtTextManager tm(nullptr);
  nvtGlyphStackerACIP* st = tm.getGlyphStacker();
  ASSERT_TRUE(st->loadKerningTable(first));
  feed(st, "KA,");
  ASSERT_TRUE(st->loadKerningTable(second));
  feed(st, "KA,");
  wxRemoveFile(first);
  wxRemoveFile(second);
  // Only K's codes are checked, so the table passed here holds just that entry.
  expectAtoms(tm, {{"KA", kMissing}, {",", kMissing}, {"KA", "K"}, {",", kMissing}}, "two loads",
              {{"K", {2, 0, 0, 0, 0}}});
}

// The table that the build generates: in byte order, and covering a sample line.
TEST(GlyphStackerTable, GeneratedTableIsOrderedAndCoversASampleLine) {
  wxString path = nvtTest::dataDir() + "/ACIP.kt";
  // The build always makes the table.
  ASSERT_TRUE(wxFileName::FileExists(path)) << "no generated table at " << path.ToStdString();
  nvtTextManager tm(nullptr);
  nvtGlyphStackerACIP* st = tm.getGlyphStacker();
  ASSERT_TRUE(st->loadKerningTable(path));
  const std::vector<kern_entry>& table = st->getKerningTable();
  // More than 100 entries shows that a real table was read, not an empty or truncated one.
  ASSERT_GT(table.size(), 100u);
  for (size_t i = 1; i < table.size(); ++i) {
    // i + 1 is the one-based position of the later entry of the pair that is out of order.
    EXPECT_TRUE(table[i - 1] < table[i]) << "out of order at line " << i + 1 << ": "
                                         << table[i].acip.To8BitData().data();
  }
  // Every atom of this line must find a key, so each stack in it must be covered by the generated
  // table.
  feed(st, "BSGRUBS SKYES RGYAL BKRA SHIS G-YAG 1959,");
  st->stack();
  for (const nvtTextAtom& a : *tm.getText()) {
    EXPECT_FALSE(a.isUnstackable()) << describe(a);
  }
}

}  // namespace
