// One reading of ACIP: every key of "ACIP.kt" draws the stack whose letters
// the program's ACIP-to-Wylie conversion (the dictionary's reading) gives.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/nvtRootWindow.h"
#include "nvtTestSupport.h"

namespace {

std::string readFile(const wxString& path) {
  std::ifstream in(path.utf8_string(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keys of the kerning table, in file order.
std::vector<std::string> ktKeys() {
  std::vector<std::string> keys;
  std::istringstream in(readFile(nvtTest::dataDir() + "/ACIP.kt"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t end = line.find('"', 1);
    if (!line.empty() && line[0] == '"' && end != std::string::npos)
      keys.push_back(line.substr(1, end - 1));
  }
  return keys;
}

// tibetan_keys.tsv, written with ACIP.kt: key, codes, the Unicode text drawn.
std::map<std::string, std::u32string> drawnTexts() {
  std::map<std::string, std::u32string> m;
  std::istringstream in(readFile(nvtTest::dataDir() + "/tibetan_keys.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    std::u32string text;
    std::istringstream hex(line.substr(b + 1));
    std::string h;
    while (hex >> h) text += static_cast<char32_t>(std::stoul(h, nullptr, 16));
    m[line.substr(0, a)] = text;
  }
  return m;
}

// Wylie letters of the Tibetan letters as the dictionary spells them: the
// retroflex letters in capitals, the subjoined wa as v.
const std::map<char32_t, std::string> kLetters = {
    {0x0F40, "k"},  {0x0F41, "kh"}, {0x0F42, "g"},   {0x0F43, "gh"},  {0x0F44, "ng"},
    {0x0F45, "c"},  {0x0F46, "ch"}, {0x0F47, "j"},   {0x0F49, "ny"},  {0x0F4A, "T"},
    {0x0F4B, "TH"}, {0x0F4C, "D"},  {0x0F4D, "DH"},  {0x0F4E, "N"},   {0x0F4F, "t"},
    {0x0F50, "th"}, {0x0F51, "d"},  {0x0F52, "dh"},  {0x0F53, "n"},   {0x0F54, "p"},
    {0x0F55, "ph"}, {0x0F56, "b"},  {0x0F57, "bh"},  {0x0F58, "m"},   {0x0F59, "ts"},
    {0x0F5A, "tsh"}, {0x0F5B, "dz"}, {0x0F5C, "dzh"}, {0x0F5D, "w"},  {0x0F5E, "zh"},
    {0x0F5F, "z"},  {0x0F60, "'"},  {0x0F61, "y"},   {0x0F62, "r"},   {0x0F63, "l"},
    {0x0F64, "sh"}, {0x0F65, "SH"}, {0x0F66, "s"},   {0x0F67, "h"},   {0x0F68, "a"},
    {0x0F69, "kSH"}};
const std::map<char32_t, std::string> kVowels = {
    {0x0F71, "'"}, {0x0F72, "i"}, {0x0F74, "u"},  {0x0F7A, "e"},  {0x0F7B, "ee"},
    {0x0F7C, "o"}, {0x0F7D, "oo"}, {0x0F80, ".i"}, {0x0F7E, "m"}, {0x0F7F, ":"}};
const std::map<std::u32string, std::string> kSigns = {
    {U"\u0F0B", " "}, {U"\u0F0D", ","}, {U"\u0F11", ";"}, {U"\u0F7F", ":"},
    {U"\u0F85", "&"}, {U"\u0F08", "`"}, {U"\u0F04\u0F05", "*"}, {U"\u0F04", "#"}};

bool isLetter(char32_t c) { return kLetters.count(c) != 0; }

// The drawn text read as Wylie letters, without the inherent a after the last
// stack; the a-chen before a vowel sign is not written (I, not AI). Empty
// when some code point has no reading.
std::string readDrawn(const std::u32string& text) {
  auto sign = kSigns.find(text);
  if (sign != kSigns.end()) return sign->second;
  if (text.size() == 1 && text[0] >= 0x0F20 && text[0] <= 0x0F29)
    return std::string(1, static_cast<char>('0' + (text[0] - 0x0F20)));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i], next = i + 1 < text.size() ? text[i + 1] : 0;
    if (isLetter(c)) {
      const bool vowelFollows = kVowels.count(next) && next != 0x0F71 && next != 0x0F7E &&
                                next != 0x0F7F;
      if (c == 0x0F68 && vowelFollows) continue;
      out += kLetters.at(c);
    } else if (c == 0x0FAD) {
      out += "v";
    } else if (c >= 0x0F90 && c <= 0x0FB9 && isLetter(c - 0x50)) {
      out += kLetters.at(c - 0x50);
    } else if (kVowels.count(c)) {
      out += kVowels.at(c);
      if (c != 0x0F71) continue;
    } else {
      return std::string();
    }
    // A stack followed by another carries its inherent a (ACIP writes the
    // long a as 'A).
    if (isLetter(next) && c != 0x0F68) out += "a";
  }
  return out;
}

// ACIP2Wylie of a key; the + of a Sanskrit stack only says that letters stack.
std::string dictionaryReading(const std::string& key) {
  std::string w(nvtRootWindow::ACIP2Wylie(wxString::From8BitData(key.c_str())).To8BitData());
  std::string out;
  for (char c : w)
    if (c != '+') out += c;
  return out;
}

}  // namespace

TEST(AcipReading, EveryKeyDrawsTheStackTheDictionaryReadsInIt) {
  const std::vector<std::string> keys = ktKeys();
  const std::map<std::string, std::u32string> drawn = drawnTexts();
  ASSERT_GT(keys.size(), 1500u);
  std::string failures;
  for (const std::string& key : keys) {
    auto it = drawn.find(key);
    ASSERT_NE(it, drawn.end()) << "no drawn text for key \"" << key << "\"";
    if (it->second.empty()) continue;  // the blank
    const std::string reading = readDrawn(it->second);
    if (reading != dictionaryReading(key))
      failures += " \"" + key + "\" draws " + (reading.empty() ? "?" : reading) + ",";
  }
  EXPECT_TRUE(failures.empty()) << failures;
}

// TS is tsha and TZ is tsa, with every stack built on them.
TEST(AcipReading, TsIsTshaAndTzIsTsa) {
  const std::map<std::string, std::u32string> drawn = drawnTexts();
  const std::map<std::string, std::u32string> cases = {
      {"TS", U"\u0F5A"},          {"TZ", U"\u0F59"},          {"TSO", U"\u0F5A\u0F7C"},
      {"TZE", U"\u0F59\u0F7A"},   {"RTZ", U"\u0F62\u0FA9"},   {"STZ", U"\u0F66\u0FA9"},
      {"TZV", U"\u0F59\u0FAD"},   {"TSV", U"\u0F5A\u0FAD"},   {"RTZV", U"\u0F62\u0FA9\u0FAD"},
      {"TSU", U"\u0F5A\u0F74"},   {"TZ'", U"\u0F59\u0F71"},   {"DZ", U"\u0F5B"}};
  for (const auto& c : cases) {
    auto it = drawn.find(c.first);
    ASSERT_NE(it, drawn.end()) << c.first;
    EXPECT_TRUE(it->second == c.second) << c.first;
  }
  // No key uses letters that ACIP does not have.
  for (const auto& e : drawn) EXPECT_EQ(std::string::npos, e.first.find("TSH")) << e.first;
}

// The reading itself, on stacks and on whole Sanskrit syllables.
TEST(AcipReading, DrawnTextsReadAsTheDictionarySpells) {
  const std::pair<std::u32string, std::string> cases[] = {
      {U"\u0F40", "k"},
      {U"\u0F68", "a"},
      {U"\u0F68\u0F72", "i"},
      {U"\u0F68\u0F71", "a'"},
      {U"\u0F66\u0F92\u0FB2\u0F74", "sgru"},
      {U"\u0F42\u0FAD", "gv"},
      {U"\u0F5A\u0F7C", "tsho"},
      {U"\u0F54\u0F51\u0FA8\u0F7A", "padme"},
      {U"\u0F64\u0F71\u0F40\u0FB1", "sh'aky"},
      {U"\u0F68\u0F7C\u0F7E", "om"},
      {U"\u0F0B", " "},
      {U"\u0F21", "1"},
      {U"\u0F00", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, readDrawn(c.first));
  EXPECT_EQ("tsho", dictionaryReading("TSO"));
  EXPECT_EQ("sh'aky", dictionaryReading("SH'AK+Y"));
}
