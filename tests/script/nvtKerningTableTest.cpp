// Reading kerning table files, well-formed and malformed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "model/nvtTextManager.h"
#include "script/nvtGlyphStackerACIP.h"

namespace {

using Codes = std::array<unsigned short, 5>;

// One expected table entry, with its key given as raw bytes.
struct Entry {
  std::string key;  // bytes of the key
  Codes codes;
};

// A named file content and the entries loading it must produce.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Entry> want;
};

// The process id keeps files from parallel runs apart.
wxString tempPath(const std::string& name) {
  return wxFileName::GetTempDir() + "/nvt-kt-" + std::to_string(getpid()) + "-" + name;
}

wxString writeTemp(const std::string& name, const std::string& bytes) {
  wxString path = tempPath(name);
  FILE* f = std::fopen(path.fn_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// Maps each byte to the code point of the same value. This is how loaded keys are expected to hold
// high bytes and NUL.
wxString keyOf(const std::string& bytes) {
  wxString s;
  for (unsigned char b : bytes) s += wxUniChar(static_cast<unsigned int>(b));
  return s;
}

// Compares entries in order. A count mismatch stops the comparison before any entry is checked.
void expectTable(const std::vector<kern_entry>& got, const std::vector<Entry>& want,
                 const std::string& context) {
  ASSERT_EQ(want.size(), got.size()) << context;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(keyOf(want[i].key), got[i].acip) << context << ", entry " << i;
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(want[i].codes[k], got[i].glyphs[k]) << context << ", entry " << i << ", code " << k;
  }
}

class KerningTable : public ::testing::Test {
protected:
  nvtGlyphStackerACIP* st() { return _tm.getGlyphStacker(); }
  nvtTextManager _tm{nullptr};
};

// Each number is kept modulo 65536. 70000 gives 4464, 4294967297 (2^32 + 1) gives 1, 123456789
// gives 52501, and a run of nines gives 65535, as does -1. Slots a line does not write keep the
// values of the line before, and a line with no final line feed adds nothing.
TEST_F(KerningTable, FilesReadByteByByte) {
  const std::vector<Case> cases = {
      {"one line", "\"K\" 1 2 3 4 5 \n", {{"K", {1, 2, 3, 4, 5}}}},
      {"key of one space", "\" \" 9 0 0 0 0 \n", {{" ", {9, 0, 0, 0, 0}}}},
      {"two lines", "\"K\" 1 2 3 4 5 \n\"KH\" 6 7 8 9 10 \n",
       {{"K", {1, 2, 3, 4, 5}}, {"KH", {6, 7, 8, 9, 10}}}},
      {"CRLF line ends", "\"K\" 1 2 3 4 5 \r\n\"KH\" 6 7 8 9 10 \r\n",
       {{"K", {1, 2, 3, 4, 5}}, {"KH", {6, 7, 8, 9, 10}}}},
      {"no space after the fifth number", "\"K\" 1 2 3 4 5\n\"KH\" 6 7 8 9 10\n",
       {{"K", {1, 2, 3, 4, 0}}, {"KH", {6, 7, 8, 9, 0}}}},
      {"CRLF and no trailing space", "\"K\" 1 2 3 4 5 \r\n\"KH\" 6 7 8 9 10\r\n",
       {{"K", {1, 2, 3, 4, 5}}, {"KH", {6, 7, 8, 9, 5}}}},
      {"fewer numbers keep the line before", "\"K\" 1 2 3 4 5 \n\"KH\" 6 7 \n",
       {{"K", {1, 2, 3, 4, 5}}, {"KH", {6, 7, 3, 4, 5}}}},
      {"line without a key repeats the key", "\"K\" 1 2 3 4 5 \n 6 \n",
       {{"K", {1, 2, 3, 4, 5}}, {"K", {6, 2, 3, 4, 5}}}},
      {"two spaces give 0", "\"K\" 1  3 4 5 \n", {{"K", {1, 0, 3, 4, 5}}}},
      {"six numbers", "\"K\" 1 2 3 4 5 6 \n", {{"K", {1, 2, 3, 4, 5}}}},
      {"many numbers", "\"K\" 1 2 3 4 5 6 7 8 9 10 11 12 \n\"KH\" 6 \n",
       {{"K", {1, 2, 3, 4, 5}}, {"KH", {6, 2, 3, 4, 5}}}},
      {"numbers above 65535",
       "\"K\" 65536 65601 4294967297 99999999999999999999 70000 \n",
       {{"K", {0, 65, 1, 65535, 4464}}}},
      {"very long number", "\"K\" " + std::string(5000, '9') + " 123456789 \n",
       {{"K", {65535, 52501, 0, 0, 0}}}},
      {"signs and junk in numbers", "\"K\" -1 +7 5x x5 - \n",
       {{"K", {65535, 7, 5, 0, 0}}}},
      {"empty file", "", {}},
      {"empty lines", "\n\"K\" 1 2 3 4 5 \n\n",
       {{"", {0, 0, 0, 0, 0}}, {"K", {1, 2, 3, 4, 5}}, {"K", {1, 2, 3, 4, 5}}}},
      {"last line without line feed", "\"K\" 1 2 3 4 5 \n\"KH\" 6 7 8 9 10 ",
       {{"K", {1, 2, 3, 4, 5}}}},
      {"no line feed at all", "\"K\" 1 2 3 4 5 ", {}},
      {"unclosed quote", "\"K\" 1 2 3 4 5 \n\"KH 6 7 8 9 10 \n\"S\" 1 1 1 1 1 \n",
       {{"K", {1, 2, 3, 4, 5}}}},
      {"line feed and spaces inside a key", "\"K\nH \" 1 2 3 4 5 \n",
       {{"K\nH ", {1, 2, 3, 4, 5}}}},
      {"high bytes and NUL in a key", std::string("\"\xe9\0\xff\" 1 2 3 4 5 \n", 17),
       {{std::string("\xe9\0\xff", 3), {1, 2, 3, 4, 5}}}},
      {"empty key", "\"\" 7 0 0 0 0 \n", {{"", {7, 0, 0, 0, 0}}}},
  };
  // A fresh manager per case matters because loads append, so entries from earlier cases would
  // otherwise pile up.
  for (const Case& c : cases) {
    nvtTextManager tm(nullptr);
    wxString path = writeTemp("case.kt", c.bytes);
    EXPECT_TRUE(tm.getGlyphStacker()->loadKerningTable(path)) << c.name;
    wxRemoveFile(path);
    expectTable(tm.getGlyphStacker()->getKerningTable(), c.want, c.name);
  }
}

// A linear congruential generator with a fixed seed makes every round repeatable. Each byte is
// taken from bits 16 to 23 of the seed.
TEST_F(KerningTable, BinaryJunkDoesNotCrash) {
  unsigned int seed = 12345;
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    const int n = 2000 + round * 500;
    for (int i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      unsigned char b = static_cast<unsigned char>(seed >> 16);
      // Mix in the bytes that drive the reader, so every state is reached.
      if (round % 2 && (seed & 0x300) == 0) b = "\" \n9"[(seed >> 10) & 3];
      bytes += static_cast<char>(b);
    }
    nvtTextManager tm(nullptr);
    nvtGlyphStackerACIP* st = tm.getGlyphStacker();
    wxString path = writeTemp("junk.kt", bytes);
    EXPECT_TRUE(st->loadKerningTable(path)) << "round " << round;
    wxRemoveFile(path);
    // The stacker copes with whatever the junk made of the table.
    for (const char* syl : {"KA ", "BSGRUBS ", "12,", " "})
      for (const char* p = syl; *p; ++p) {
        nvtTextAtom a;
        a.setLanguage(nvtLANG_TIBETAN);
        a.setLetters(wxString(*p));
        st->addTextAtom(a);
      }
    st->stack();
    // 11 is the count the fixture rows give. KA and its space make 2, BSGRUBS and its space 5, 1,
    // 2 and the comma 3, and the last space 1.
    EXPECT_EQ(11u, tm.getText()->size()) << "round " << round;
  }
}

// A file that cannot be opened returns false and leaves the entries loaded earlier in place.
TEST_F(KerningTable, MissingFileGivesFalseAndKeepsTheTable) {
  wxString path = writeTemp("good.kt", "\"K\" 1 2 3 4 5 \n");
  ASSERT_TRUE(st()->loadKerningTable(path));
  wxRemoveFile(path);
  EXPECT_FALSE(st()->loadKerningTable(tempPath("does-not-exist.kt")));
  expectTable(st()->getKerningTable(), {{"K", {1, 2, 3, 4, 5}}}, "after a missing file");
}

TEST_F(KerningTable, ReadErrorGivesFalseAndAddsNothing) {
  // A folder opens for reading but every read fails.
  wxString dir = tempPath("folder.kt");
  ASSERT_TRUE(wxMkdir(dir));
  // A read that fails returns false and adds no entries, not even a partial set.
  EXPECT_FALSE(st()->loadKerningTable(dir));
  wxRmdir(dir);
  EXPECT_TRUE(st()->getKerningTable().empty());
}

// Loading the same file twice keeps both copies; duplicates are not removed.
TEST_F(KerningTable, SecondLoadAppendsAgain) {
  wxString path = writeTemp("twice.kt", "\"K\" 1 2 3 4 5 \n");
  ASSERT_TRUE(st()->loadKerningTable(path));
  ASSERT_TRUE(st()->loadKerningTable(path));
  wxRemoveFile(path);
  expectTable(st()->getKerningTable(), {{"K", {1, 2, 3, 4, 5}}, {"K", {1, 2, 3, 4, 5}}},
              "loaded twice");
}

// Keys compare as unsigned bytes, so 0xE9 sorts after KH. Under a signed comparison it would sort
// first.
TEST_F(KerningTable, OrderIsByUnsignedBytes) {
  kern_entry a, b, c, d;
  a.acip = " ";
  b.acip = "K";
  c.acip = "KH";
  d.acip = keyOf("\xe9");
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b < c);
  EXPECT_TRUE(c < d);
  EXPECT_FALSE(c < b);
  EXPECT_FALSE(b < b);
}

}  // namespace
