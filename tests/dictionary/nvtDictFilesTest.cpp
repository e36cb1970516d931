// Missing, cut, corrupt and out-of-order dictionary files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "dictionary/nvtDictTibEng.h"
#include "nvtDictTestUtil.h"

using namespace nvtDictTest;

namespace {

const std::string kDefs = "onetwothree";
const std::vector<Record> kRecs = {
    {"ka", 3, 0}, {"kha", 3, 3}, {"sangs rgyas", 5, 6}};
const char* const kDefTexts[] = {"one", "two", "three"};

std::unique_ptr<nvtDictTibEng> loadFrom(const std::string& wrd, const std::string& def,
                                        bool withWrd = true, bool withDef = true) {
  if (withWrd) writeFile(fs::path("d") / "d.wrd", wrd);
  if (withDef) writeFile(fs::path("d") / "d.def", def);
  auto dict = std::make_unique<nvtDictTibEng>();
  dict->load("d");
  return dict;
}

void expectEmpty(nvtDictTibEng& dict) {
  for (const Record& r : kRecs) {
    EXPECT_FALSE(dict.find(r.word).found) << r.word;
    EXPECT_EQ("(definition not found)", dict.define(r.word)) << r.word;
  }
  EXPECT_FALSE(dict.find("").found);
}

TEST(DictFiles, MissingFolderOrFiles) {
  {
    ScratchDir dir;
    auto dict = std::make_unique<nvtDictTibEng>();
    dict->load("d");  // no folder at all
    expectEmpty(*dict);
  }
  {
    ScratchDir dir;
    auto dict = loadFrom(wordList(3, kRecs), kDefs, true, false);
    expectEmpty(*dict);
  }
  {
    ScratchDir dir;
    auto dict = loadFrom(wordList(3, kRecs), kDefs, false, true);
    expectEmpty(*dict);
  }
  {
    ScratchDir dir;  // empty word list file: not even a count
    auto dict = loadFrom("", kDefs);
    expectEmpty(*dict);
  }
}

// Every length at which the word list can be cut keeps exactly the records
// that are complete before the cut.
TEST(DictFiles, WordListCutAnywhere) {
  ScratchDir dir;
  const std::string full = wordList(3, kRecs);
  std::vector<std::size_t> ends;  // byte after each record
  std::size_t pos = 4;
  for (const Record& r : kRecs) ends.push_back(pos += 2 + r.word.size() + 2 + 4);
  ASSERT_EQ(full.size(), ends.back());
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    auto dict = loadFrom(full.substr(0, cut), kDefs);
    std::size_t kept = 0;
    while (kept < ends.size() && ends[kept] <= cut) ++kept;
    for (std::size_t i = 0; i < kRecs.size(); ++i) {
      nvtDictFindInfo r = dict->find(kRecs[i].word);
      if (i < kept) {
        EXPECT_TRUE(r.exact) << kRecs[i].word;
        EXPECT_EQ(kRecs[i].word + "\t" + kDefTexts[i], dict->define(kRecs[i].word));
      } else {
        EXPECT_FALSE(r.exact) << kRecs[i].word;
      }
    }
  }
}

// The count is only a hint: huge, zero or too small, the records are all read.
TEST(DictFiles, RecordCountIsOnlyAHint) {
  for (std::uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 0u, 1u, 1000000u}) {
    SCOPED_TRACE("count " + std::to_string(count));
    ScratchDir dir;
    auto dict = loadFrom(wordList(count, kRecs), kDefs);
    for (std::size_t i = 0; i < kRecs.size(); ++i)
      EXPECT_EQ(kRecs[i].word + "\t" + kDefTexts[i], dict->define(kRecs[i].word));
  }
}

TEST(DictFiles, UnsortedListNeitherCrashesNorHangs) {
  ScratchDir dir;
  std::vector<Record> recs = {{"sangs rgyas", 5, 6}, {"kha", 3, 3}, {"ka", 3, 0},
                              {"zla", 3, 0}, {"bla", 3, 3}};
  auto dict = loadFrom(wordList(5, recs), kDefs);
  for (const char* w : {"", "k", "ka", "kha", "sangs", "sangs rgyas", "zla", "bla", "zzz"}) {
    nvtDictFindInfo r = dict->find(w);
    if (r.found) {
      EXPECT_GE(r.entry, 0);
      EXPECT_LT(r.entry, 5);
    }
    std::string d = dict->define(w);
    EXPECT_FALSE(d.empty()) << w;
  }
}

TEST(DictFiles, DefinitionsOutsideTheFile) {
  ScratchDir dir;
  std::vector<Record> recs = {
      {"ka", 3, 0},
      {"kha", 50, 8},               // runs past the end: the bytes that exist
      {"khag", 10, 11},             // starts exactly at the end
      {"khang", 10, 5000},          // starts past the end
      {"sa", 10, 0xFFFFFFFFu},      // the largest offset, far past the end
  };
  auto dict = loadFrom(wordList(5, recs), kDefs);
  EXPECT_EQ("kha\tree", dict->define("kha"));
  EXPECT_EQ("khag\t", dict->define("khag"));
  EXPECT_EQ("khang\t", dict->define("khang"));
  EXPECT_EQ("sa\t", dict->define("sa"));
  EXPECT_EQ("ka\tone", dict->define("ka"));  // still readable afterwards
}

// Offsets are unsigned: a definition stored beyond 2 GiB is still found.
TEST(DictFiles, OffsetAboveTwoGigabytes) {
  ScratchDir dir;
  const std::uint32_t far = 0x80000010u;
  writeFile(fs::path("d") / "d.wrd", wordList(2, {{"ka", 3, 0}, {"kha", 4, far}}));
  writeFile(fs::path("d") / "d.def", "one");
  {
    int fd = ::open("d/d.def", O_WRONLY);
    ASSERT_GE(fd, 0);
    bool sparse = ::pwrite(fd, "far!", 4, static_cast<off_t>(far)) == 4;
    ::close(fd);
    if (!sparse) GTEST_SKIP() << "no room for a sparse file here";
  }
  auto dict = std::make_unique<nvtDictTibEng>();
  dict->load("d");
  EXPECT_EQ("kha\tfar!", dict->define("kha"));
  EXPECT_EQ("ka\tone", dict->define("ka"));
}

TEST(DictFiles, HeadwordWithNulCountsUpToIt) {
  ScratchDir dir;
  std::string withNul("kha\0zz", 6);
  auto dict = loadFrom(wordList(2, {{"ka", 3, 0}, {withNul, 3, 3}}), kDefs);
  EXPECT_TRUE(dict->find("kha").exact);
  EXPECT_FALSE(dict->find("khaz").found);
  EXPECT_EQ("kha\ttwo", dict->define("kha"));
}

// A definitions file that cannot be read gives the file error, after the headword.
TEST(DictFiles, UnreadableDefinitions) {
  ScratchDir dir;
  writeFile(fs::path("d") / "d.wrd", wordList(2, {{"ka", 3, 0}, {"khang", 3, 3}}));
  fs::create_directories("d/d.def");  // opens, but every read fails
  auto dict = std::make_unique<nvtDictTibEng>();
  dict->load("d");
  EXPECT_EQ("ka\t(file error)", dict->define("ka"));
  EXPECT_EQ("<khang>\t(file error)", dict->define("khan"));
  EXPECT_EQ("(definition not found)", dict->define("x"));
}

TEST(DictFiles, SecondLoadReplacesTheFirst) {
  ScratchDir dir;
  auto dict = loadFrom(wordList(3, kRecs), kDefs);
  writeFile(fs::path("e") / "e.wrd", wordList(1, {{"bla ma", 3, 0}}));
  writeFile(fs::path("e") / "e.def", "guruXXX");
  dict->load("e");
  EXPECT_FALSE(dict->find("ka").found);
  EXPECT_EQ("bla ma\tgur", dict->define("bla ma"));
}

}  // namespace
