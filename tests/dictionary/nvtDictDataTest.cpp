// The installed dictionary tibengdict_ZOTL, as the build makes it beside the program.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "dictionary/nvtDictTibEng.h"
#include "nvtDictTestUtil.h"

using namespace nvtDictTest;

namespace {

// Name of the folder under the data folder and stem of its two files: kName/kName.wrd and
// kName/kName.def.
const char* const kName = "tibengdict_ZOTL";

// One word-list record as stored: the headword, the definition's length and its byte offset in the
// .def file.
struct RawEntry {
  std::string word;
  std::uint32_t size, offset;
};

// Little-endian 16-bit read, so p + 1 must lie inside s. Bytes 0x34 0x12 give 0x1234.
unsigned u16(const std::string& s, std::size_t p) {
  return static_cast<unsigned char>(s[p]) | (static_cast<unsigned char>(s[p + 1]) << 8);
}
// Little-endian 32-bit read, built from two 16-bit halves.
std::uint32_t u32(const std::string& s, std::size_t p) {
  return u16(s, p) | (static_cast<std::uint32_t>(u16(s, p + 2)) << 16);
}

class DictData : public ::testing::Test {
protected:
  // Runs once per suite. The current directory is moved to the data folder so that load can take
  // the bare name, and TearDownTestSuite moves it back.
  static void SetUpTestSuite() {
    s_old = fs::current_path();
    fs::current_path(nvtTest::dataPath());
    s_wrd = readFile(fs::path(kName) / (std::string(kName) + ".wrd"));
    s_def = readFile(fs::path(kName) / (std::string(kName) + ".def"));
    // The first four bytes hold the record count. A file shorter than that counts 0.
    s_count = s_wrd.size() >= 4 ? u32(s_wrd, 0) : 0;
    s_complete = true;
    s_raw.clear();
    // Parses the list independently of nvtDictTibEng. Each record is a 2-byte length, the
    // headword, a 2-byte size and a 4-byte offset, so a 3-byte headword takes 2 + 3 + 6 = 11
    // bytes.
    for (std::size_t p = 4; p < s_wrd.size();) {
      if (p + 2 > s_wrd.size()) { s_complete = false; break; }
      unsigned len = u16(s_wrd, p);
      // A record cut off by the end of the file stops the parse and marks the list incomplete.
      if (p + 2 + len + 6 > s_wrd.size()) { s_complete = false; break; }
      s_raw.push_back({s_wrd.substr(p + 2, len), u16(s_wrd, p + 2 + len),
                       u32(s_wrd, p + 4 + len)});
      p += 2 + len + 6;
    }
    s_dict = new nvtDictTibEng;
    s_dict->load(kName);
  }
  static void TearDownTestSuite() {
    delete s_dict;
    fs::current_path(s_old);
  }
  static fs::path s_old;
  static std::string s_wrd, s_def;
  static std::uint32_t s_count;
  static bool s_complete;
  static std::vector<RawEntry> s_raw;
  static nvtDictTibEng* s_dict;
};
fs::path DictData::s_old;
std::string DictData::s_wrd, DictData::s_def;
std::uint32_t DictData::s_count;
bool DictData::s_complete;
std::vector<RawEntry> DictData::s_raw;
nvtDictTibEng* DictData::s_dict;

TEST_F(DictData, FilesAreWellFormedAndSorted) {
  ASSERT_TRUE(s_complete);
  // At least 400 records, so an empty or cut-short build fails here.
  ASSERT_GE(s_raw.size(), 400u);
  EXPECT_EQ(s_raw.size(), s_count);
  for (std::size_t i = 0; i < s_raw.size(); ++i) {
    const RawEntry& e = s_raw[i];
    SCOPED_TRACE(e.word);
    if (i > 0) {
      EXPECT_LT(s_raw[i - 1].word, e.word);  // strictly ascending, bytewise
    }
    EXPECT_GT(e.size, 0u);
    // Summed in 64 bits, so a huge offset plus size cannot wrap around and pass the check.
    EXPECT_LE(std::uint64_t(e.offset) + e.size, s_def.size());
    EXPECT_EQ(std::string::npos, e.word.find('\0'));
    // The pane shows the bytes as Latin-1: keep definitions to printable ASCII.
    for (char c : s_def.substr(e.offset, e.size))
      EXPECT_TRUE(c == '\t' || (c >= 0x20 && c < 0x7F)) << int(static_cast<unsigned char>(c));
  }
}

// Headwords are lower-case Wylie as the ACIP conversion writes them: letters,
// apostrophes and dots, single spaces between syllables.
TEST_F(DictData, HeadwordsAreConvertedWylie) {
  for (const RawEntry& e : s_raw) {
    SCOPED_TRACE(e.word);
    for (char c : e.word)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '\'' || c == '.' || c == ' ');
    // No leading or trailing space.
    EXPECT_NE(' ', e.word.front());
    EXPECT_NE(' ', e.word.back());
    EXPECT_EQ(std::string::npos, e.word.find("  "));
  }
}

TEST_F(DictData, EveryWordIsFoundWithItsDefinition) {
  for (std::size_t i = 0; i < s_raw.size(); ++i) {
    const RawEntry& e = s_raw[i];
    SCOPED_TRACE(e.word);
    nvtDictFindInfo r = s_dict->find(e.word);
    ASSERT_TRUE(r.exact);
    // The record's position in the file must be the entry find reports, so the file's order is the
    // dictionary's order.
    EXPECT_EQ(static_cast<int>(i), r.entry);
    // define joins the headword and its definition with a tab.
    EXPECT_EQ(e.word + "\t" + s_def.substr(e.offset, e.size), s_dict->define(e.word));
  }
}

// Every beginning of every headword, and each with a letter too many, gives
// what a plain scan of the list gives.
TEST_F(DictData, FindAgreesWithAScan) {
  // Every prefix of every headword, from empty to whole, each also with 'q' appended. The set
  // drops repeats, so shared prefixes are checked once.
  std::set<std::string> keys;
  for (const RawEntry& e : s_raw)
    for (std::size_t n = 0; n <= e.word.size(); ++n) {
      keys.insert(e.word.substr(0, n));
      keys.insert(e.word.substr(0, n) + "q");
    }
  for (const std::string& k : keys) {
    // The scan gives first, the lowest index whose word begins with k, and count, how many words
    // do.
    int first = -1, count = 0;
    for (std::size_t i = 0; i < s_raw.size(); ++i)
      if (s_raw[i].word.compare(0, k.size(), k) == 0) {
        if (first < 0) first = static_cast<int>(i);
        ++count;
      }
    nvtDictFindInfo r = s_dict->find(k);
    SCOPED_TRACE("key '" + k + "'");
    ASSERT_EQ(count > 0, r.found);
    if (!r.found) continue;
    ASSERT_EQ(first, r.entry);
    ASSERT_EQ(count == 1, r.unique);
    // remainder is how many bytes the first match has beyond the key: key "bla" against "bla ma"
    // gives 3.
    ASSERT_EQ(static_cast<int>(s_raw[first].word.size() - k.size()), r.remainder);
    ASSERT_EQ(s_raw[first].word == k, r.exact);
  }
}

// Words that layer inside longer ones, and the spellings of the ACIP conversion.
TEST_F(DictData, LayersAndSpellings) {
  // Each row is a chain of headwords, each beginning the next, ended by nullptr. Four slots let
  // the longest chain still end in null.
  const char* const layered[][4] = {
      {"bla", "bla ma", nullptr},
      {"sangs", "sangs rgyas", nullptr},
      {"byang", "byang chub", "byang chub sems dpa'", nullptr},
      {"chos", "chos kyi sku", nullptr},
      {"dge", "dge ba", "dge ba'i bshes gnyen", nullptr},
  };
  for (const auto& chain : layered) {
    for (int i = 0; chain[i]; ++i) {
      SCOPED_TRACE(chain[i]);
      nvtDictFindInfo r = s_dict->find(chain[i]);
      EXPECT_TRUE(r.exact);
      if (chain[i + 1]) {
        // A word that begins a longer headword is not unique.
        EXPECT_FALSE(r.unique);
        // Growing the key towards the next layer keeps finding it.
        const std::string next = chain[i + 1];
        // Keys grow one byte at a time from the shorter word up to the next one: "bla " then "bla
        // m" then "bla ma".
        for (std::size_t n = std::strlen(chain[i]); n < next.size(); ++n)
          EXPECT_TRUE(s_dict->find(next.substr(0, n + 1)).found) << next.substr(0, n + 1);
      }
    }
  }
  for (const char* w : {"tshogs", "tsong kha pa", "g.yag", "'i", "ra", "kyi", "la", "dang",
                        "dkon mchog gsum", "phyag 'tshal lo", "bkra shis bde legs"})
    EXPECT_TRUE(s_dict->find(w).exact) << w;
  // At least one definition holds a tab of its own.
  bool innerTab = false;
  for (const RawEntry& e : s_raw)
    innerTab = innerTab || s_def.substr(e.offset, e.size).find('\t') != std::string::npos;
  EXPECT_TRUE(innerTab);
}

}  // namespace
