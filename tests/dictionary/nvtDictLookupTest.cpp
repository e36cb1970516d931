// Prefix look-up and definitions on a small dictionary built by the project's tool.
#include <gtest/gtest.h>

#include <memory>

#include "dictionary/nvtDictTibEng.h"
#include "nvtDictTestUtil.h"

using namespace nvtDictTest;

namespace {

const std::string kLong(65535, 'x');

// Source of the fixture, deliberately out of order: the tool sorts it.
std::string fixtureSource() {
  std::string s;
  s += "# fixture\n";
  s += "tab\tone\ttwo\n";
  s += "khang\thouse\n";
  s += "ka\tthe first letter\n";
  s += "sangs rgyas\tawakened one\n";
  s += "\n";
  s += "kha\tmouth\n";
  s += "nul\tbefore";
  s += '\0';
  s += "after\n";
  s += "long\t" + kLong + "\n";
  s += "sangs\tcleared\n";
  s += "khag\tpart\n";
  s += "\xE9\thigh byte\n";
  return s;
}

class DictLookup : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_dir = new ScratchDir;
    writeFile(s_dir->path() / "fixture.txt", fixtureSource());
    ASSERT_EQ(0, runTool(s_dir->path() / "fixture.txt", s_dir->path(), "fix"));
    s_dict = new nvtDictTibEng;
    s_dict->load("fix");
  }
  static void TearDownTestSuite() {
    delete s_dict;
    delete s_dir;
  }
  static ScratchDir* s_dir;
  static nvtDictTibEng* s_dict;
};
ScratchDir* DictLookup::s_dir = nullptr;
nvtDictTibEng* DictLookup::s_dict = nullptr;

// Sorted: ka kha khag khang long nul sangs "sangs rgyas" tab \xE9
struct FindCase {
  const char* key;
  bool found, exact, unique;
  int remainder, entry;
};

TEST_F(DictLookup, FindTable) {
  const FindCase cases[] = {
      {"kha", true, true, false, 0, 1},
      {"khan", true, false, true, 1, 3},
      {"khx", false, false, false, 0, 0},
      {"", true, false, false, 2, 0},          // empty key begins every word
      {"k", true, false, false, 1, 0},
      {"ka", true, true, true, 0, 0},
      {"khang", true, true, true, 0, 3},
      {"khang pa", false, false, false, 0, 0}, // longer than the word it begins with
      {"KA", false, false, false, 0, 0},       // case-sensitive
      {"Kha", false, false, false, 0, 0},
      {"sangs", true, true, false, 0, 6},
      {"sangs ", true, false, true, 5, 7},
      {"sangs rgyas", true, true, true, 0, 7},
      {"sangs rgyas kyi", false, false, false, 0, 0},
      {"\xE9", true, true, true, 0, 9},        // bytes compare unsigned
      {"z", false, false, false, 0, 0},
      {"a", false, false, false, 0, 0},        // before the first word
      {"\xFF", false, false, false, 0, 0},     // after the last word
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string("key '") + c.key + "'");
    nvtDictFindInfo r = s_dict->find(c.key);
    EXPECT_EQ(c.found, r.found);
    EXPECT_EQ(c.exact, r.exact);
    EXPECT_EQ(c.unique, r.unique);
    EXPECT_EQ(c.remainder, r.remainder);
    EXPECT_EQ(c.entry, r.entry);
  }
}

TEST_F(DictLookup, DefineTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"kha", "kha\tmouth"},
      {"khan", "<khang>\thouse"},
      {"kh", "<kha>\tmouth"},
      {"", "<ka>\tthe first letter"},
      {"khx", "(definition not found)"},
      {"KA", "(definition not found)"},
      {"sangs r", "<sangs rgyas>\tawakened one"},
      {"tab", "tab\tone\ttwo"},       // inner tab kept
      {"nul", "nul\tbefore"},         // a NUL ends the definition
      {"long", "long\t" + kLong},     // 65535 bytes returned whole
      {"\xE9", "\xE9\thigh byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("word '" + c.first + "'");
    EXPECT_EQ(c.second, s_dict->define(c.first));
  }
  // Reading the long one did not spoil the buffer for the next.
  EXPECT_EQ("ka\tthe first letter", s_dict->define("ka"));
}

TEST_F(DictLookup, GetDefByIndex) {
  EXPECT_EQ("the first letter", s_dict->getDef(0));
  EXPECT_EQ("part", s_dict->getDef(2));
  EXPECT_EQ(kLong, s_dict->getDef(4));
  EXPECT_EQ("(definition not found)", s_dict->getDef(10));
  EXPECT_EQ("(definition not found)", s_dict->getDef(-1));
}

// Against a search key only the key's length of an entry counts, so the
// entries that begin with the key are neither less nor greater than it.
TEST(DictEntryOrder, SearchKeyComparesPrefixes) {
  struct Case {
    const char* entry;
    const char* key;
    bool entryLess, keyLess;
  };
  const Case cases[] = {
      {"khang", "kha", false, false},  // begins with the key
      {"kha", "kha", false, false},
      {"ka", "kha", true, false},
      {"kh", "kha", true, false},      // a proper prefix sorts before
      {"la", "kha", false, true},
      {"khb", "kha", false, true},
      {"\xE9", "z", false, true},     // unsigned bytes
      {"ka", "", false, false},        // the empty key begins everything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " / " + c.key);
    nvtDictEntry e, k;
    e.word = c.entry;
    k.word = c.key;
    k.finding = true;
    EXPECT_EQ(c.entryLess, e < k);
    EXPECT_EQ(c.keyLess, k < e);
  }
}

TEST(DictLookupSingle, EmptyKeyIsUniqueWithOneEntry) {
  ScratchDir dir;
  writeFile(dir.path() / "one.txt", "bla ma\tteacher\n");
  ASSERT_EQ(0, runTool(dir.path() / "one.txt", dir.path(), "one"));
  auto dict = std::make_unique<nvtDictTibEng>();
  dict->load("one");
  nvtDictFindInfo r = dict->find("");
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.unique);
  EXPECT_FALSE(r.exact);
  EXPECT_EQ(6, r.remainder);
  EXPECT_EQ(0, r.entry);
  EXPECT_EQ("<bla ma>\tteacher", dict->define(""));
}

TEST(DictLookupSingle, NothingLoaded) {
  auto dict = std::make_unique<nvtDictTibEng>();
  for (const char* w : {"", "ka", "sangs rgyas"}) {
    nvtDictFindInfo r = dict->find(w);
    EXPECT_FALSE(r.found || r.exact || r.unique || r.remainder || r.entry) << w;
    EXPECT_EQ("(definition not found)", dict->define(w)) << w;
  }
}

TEST(DictTool, RefusesBadSources) {
  ScratchDir dir;
  const std::pair<const char*, std::string> cases[] = {
      {"no tab", "ka the first letter\n"},
      {"repeated headword", "ka\tone\nka\ttwo\n"},
      {"empty headword", "\tnothing\n"},
      {"definition too long", "ka\t" + std::string(65536, 'x') + "\n"},
      {"UTF-8 beyond Latin-1", "ka\t\xe2\x80\x9cpillar\xe2\x80\x9d\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    writeFile(dir.path() / "bad.txt", c.second);
    EXPECT_NE(0, runTool(dir.path() / "bad.txt", dir.path(), "bad"));
    EXPECT_FALSE(fs::exists(dir.path() / "bad" / "bad.wrd"));
  }
}

// A headword repeated in a second source is refused with both places named,
// so that neither file needs searching.
TEST(DictTool, NamesBothPlacesOfARepeatedHeadword) {
  ScratchDir dir;
  writeFile(dir.path() / "sample.txt", "ka\tone\n# a comment\nkha\ttwo\n");
  writeFile(dir.path() / "glossary.txt", "ga\tthree\nkha\tfour\n");
  const fs::path errors = dir.path() / "errors.txt";
  EXPECT_NE(0, runTool({dir.path() / "sample.txt", dir.path() / "glossary.txt"}, dir.path(), "both", errors));
  const std::string message = readFile(errors);
  EXPECT_NE(std::string::npos, message.find((dir.path() / "glossary.txt").string() + ":2:")) << message;
  EXPECT_NE(std::string::npos, message.find((dir.path() / "sample.txt").string() + ":3")) << message;
  EXPECT_NE(std::string::npos, message.find("'kha'")) << message;
  EXPECT_FALSE(fs::exists(dir.path() / "both" / "both.wrd"));
}

// The program shows definitions as Latin-1: a UTF-8 source is converted, its
// byte order mark dropped; a source that is not UTF-8 is kept byte for byte.
TEST(DictTool, TakesUtf8SourcesAsLatin1) {
  ScratchDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {"\xef\xbb\xbf" "bla ma\tteacher, caf\xc3\xa9\n", "teacher, caf\xe9"},
      {"bla ma\tteacher, caf\xe9\n", "teacher, caf\xe9"},
  };
  for (const auto& c : cases) {
    writeFile(dir.path() / "src.txt", c.first);
    ASSERT_EQ(0, runTool(dir.path() / "src.txt", dir.path(), "lat"));
    auto dict = std::make_unique<nvtDictTibEng>();
    dict->load("lat");
    EXPECT_EQ("bla ma\t" + c.second, dict->define("bla ma"));
  }
}

}  // namespace
