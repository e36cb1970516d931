// Every Tibetan word of the tutorial can be selected: clicking its first
// syllable finds at least one dictionary word there.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "app/nvtRootWindow.h"
#include "dictionary/nvtDictTibEng.h"
#include "nvtDictTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtDictTest;

namespace {

std::string wylie(const std::string& acip) {
  wxString w = nvtRootWindow::ACIP2Wylie(wxString::From8BitData(acip.data(), acip.size()));
  wxCharBuffer b = w.To8BitData();
  return std::string(b.data(), b.length());
}

// The Tibetan words of a hypertext document: runs of syllables between the
// characters that bound words, with tags, notes and escapes taken out.
std::vector<std::vector<std::string>> tibetanWords(const std::string& doc) {
  std::vector<std::vector<std::string>> words;
  std::vector<std::string> word;
  std::string syllable;
  bool tibetan = false;
  auto endSyllable = [&] {
    if (!syllable.empty()) word.push_back(syllable);
    syllable.clear();
  };
  auto endWord = [&] {
    endSyllable();
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (std::size_t i = 0; i < doc.size(); ++i) {
    char c = doc[i];
    if (c == '$' && i + 1 < doc.size()) {
      c = doc[++i];
    } else if (c == '<') {
      std::size_t j = i + 1;
      if (j < doc.size() && doc[j] == '!') {  // a note: skip to its balancing '>'
        int level = 1;
        while (++j < doc.size() && level > 0) level += doc[j] == '<' ? 1 : doc[j] == '>' ? -1 : 0;
        i = j - 1;
        endWord();
        continue;
      }
      std::string token;
      while (j < doc.size() && doc[j] != '>' && !std::isspace(static_cast<unsigned char>(doc[j])))
        token += doc[j++];
      if (token == "t" || token == "e" || token == "s" || token == "p") {
        endWord();
        tibetan = token == "t";
      } else if (token == "br" || token == "pg") {
        endWord();
      }
      i = j;  // the '>' or the whitespace that ends the tag
      continue;
    } else if (c == '>') {
      continue;
    }
    if (!tibetan) continue;
    if (c == ' ') {
      endSyllable();
    } else if (std::string(",;:.\"[]{}\n\r\t").find(c) != std::string::npos || c == '#' ||
               c == '*' || c == '&' || c == '`') {
      endWord();
    } else {
      syllable += c;
    }
  }
  endWord();
  return words;
}

// Syllables at which no dictionary word starts, walking each run as repeated
// clicks would: take the longest word at the current syllable (also without
// a final particle), then go on after it.
std::vector<std::string> unknownSyllables(nvtDictTibEng& dict,
                                          const std::vector<std::vector<std::string>>& words) {
  std::vector<std::string> missing;
  for (const auto& run : words) {
    std::size_t at = 0;
    while (at < run.size()) {
      std::size_t longest = 0;
      std::string text;
      for (std::size_t n = at; n < run.size(); ++n) {
        text += (n > at ? " " : "") + run[n];
        bool exact = dict.find(wylie(text)).exact;
        for (const char* particle : {"'I", "'O", "R", "S"}) {
          const std::string p = particle;
          if (!exact && text.size() > p.size() && text.compare(text.size() - p.size(), p.size(), p) == 0)
            exact = dict.find(wylie(text.substr(0, text.size() - p.size()))).exact;
        }
        if (exact) longest = n - at + 1;
        if (!dict.find(wylie(text)).found) break;
      }
      if (longest == 0) {
        missing.push_back(run[at]);
        longest = 1;
      }
      at += longest;
    }
  }
  return missing;
}

nvtDictTibEng* loadInstalled() {
  const fs::path old = fs::current_path();
  fs::current_path(nvtTest::dataDir().ToStdString());
  auto* dict = new nvtDictTibEng;
  dict->load("tibengdict_ZOTL");
  fs::current_path(old);
  return dict;
}

std::string list(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& m : v) s += " [" + m + "]";
  return s;
}

TEST(DictTutorial, WordsOfADocument) {
  const std::string doc =
      "<e>A <1 word> <t><1 SANGS RGYAS> KYI, <!note <b> x>BLA MA'I$ CHOS<br>"
      "<e>English <s>OM<t>BYANG CHUB SEMS DPA' RNAMS KYIS QQQ ZHI BA/ ";
  const auto words = tibetanWords(doc);
  const std::vector<std::vector<std::string>> expected = {
      {"SANGS", "RGYAS", "KYI"}, {"BLA", "MA'I", "CHOS"},
      {"BYANG", "CHUB", "SEMS", "DPA'", "RNAMS", "KYIS", "QQQ", "ZHI", "BA/"}};
  EXPECT_EQ(expected, words);
  std::unique_ptr<nvtDictTibEng> dict(loadInstalled());
  EXPECT_EQ((std::vector<std::string>{"QQQ", "BA/"}), unknownSyllables(*dict, words));
}

TEST(DictTutorial, EveryTibetanWordIsInTheDictionary) {
  const fs::path tutorial = fs::path(nvtTest::sourceDir().ToStdString()) / "data" / "tutorial.zyl";
  const auto words = tibetanWords(readFile(tutorial));
  // A tutorial without Tibetan would leave nothing to check.
  ASSERT_FALSE(words.empty()) << "the tutorial holds no Tibetan: " << tutorial.string();
  std::unique_ptr<nvtDictTibEng> dict(loadInstalled());
  std::vector<std::string> missing = unknownSyllables(*dict, words);
  EXPECT_TRUE(missing.empty()) << "syllables without a dictionary word:" << list(missing);
}

}  // namespace
