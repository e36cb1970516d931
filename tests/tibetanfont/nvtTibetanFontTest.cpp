// The bundled TibetanMachine font and the kerning table "ACIP.kt" built from
// our font table: every key draws like Tibetan Machine Uni shapes the stack.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/fontenum.h>

#include "nvtTestSupport.h"
#include "script/nvtCachedFont.h"
#include "script/nvtFontManager.h"

namespace {

bool bundledFontWanted() { return std::getenv("NVT_TEST_NO_BUNDLED_FONT") == nullptr; }

std::string readFile(const wxString& path) {
  std::ifstream in(path.utf8_string(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct KtLine {
  std::string key;
  std::vector<int> codes;
};

// Strict reading of the generated table: every line is
// '"' key '"' ' ' (number ' ') x5 '\n'.
bool parseKt(const std::string& text, std::vector<KtLine>& out, std::string& why) {
  size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    KtLine e;
    if (text[i] != '"') { why = "line " + std::to_string(line) + ": no opening quote"; return false; }
    size_t q = text.find('"', i + 1);
    if (q == std::string::npos) { why = "unclosed quote"; return false; }
    e.key = text.substr(i + 1, q - i - 1);
    i = q + 1;
    if (i >= text.size() || text[i] != ' ') { why = "line " + std::to_string(line) + ": no space"; return false; }
    ++i;
    for (int f = 0; f < 5; ++f) {
      size_t s = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      if (i == s || i >= text.size() || text[i] != ' ' || i - s > 3) {
        why = "line " + std::to_string(line) + ": bad code " + std::to_string(f);
        return false;
      }
      e.codes.push_back(std::atoi(text.substr(s, i - s).c_str()));
      ++i;
    }
    if (i >= text.size() || text[i] != '\n') { why = "line " + std::to_string(line) + ": no line feed"; return false; }
    ++i;
    ++line;
    out.push_back(e);
  }
  return true;
}

struct KeyInfo {
  std::string codes;
  wxString unicode;
};

// tibetan_keys.tsv, written with ACIP.kt: key, codes, Unicode text (hex).
std::map<std::string, KeyInfo> readKeyTexts() {
  std::map<std::string, KeyInfo> m;
  std::istringstream in(readFile(nvtTest::dataDir() + "/tibetan_keys.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    size_t s = 0, t;
    while ((t = line.find('\t', s)) != std::string::npos) { cols.push_back(line.substr(s, t - s)); s = t + 1; }
    cols.push_back(line.substr(s));
    if (cols.size() != 3) continue;
    KeyInfo k;
    k.codes = cols[1];
    std::istringstream hex(cols[2]);
    std::string h;
    while (hex >> h) k.unicode += wxUniChar(static_cast<unsigned>(std::stoul(h, nullptr, 16)));
    m[cols[0]] = k;
  }
  return m;
}

// Ink box of text drawn in font, relative to the pen on the baseline.
class InkMeter {
public:
  InkMeter() : _bmp(320, 220, 24) {}
  wxRect measure(const wxFont& font, const wxString& text) {
    wxMemoryDC dc(_bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    wxCoord w, h, descent, lead;
    dc.GetTextExtent(text, &w, &h, &descent, &lead);
    const int x0 = 80, y0 = 40;
    dc.DrawText(text, x0, y0);
    dc.SelectObject(wxNullBitmap);
    wxRect r = nvtTest::inkBox(_bmp.ConvertToImage());
    if (r.IsEmpty()) return r;
    r.Offset(-x0, -(y0 + h - descent));
    return r;
  }
  wxBitmap& bitmap() { return _bmp; }

private:
  wxBitmap _bmp;
};

wxString codeText(const std::vector<int>& codes) {
  wxString s;
  for (int c : codes)
    if (c) s += nvtCachedFont::codeString(nvtFONT_TIBETAN, static_cast<unsigned char>(c));
  return s;
}

const int kPoints = 37;  // the size of the default size class

}  // namespace

TEST(WithBundledFont, FaceIsKnownByItsExactName) {
  if (!bundledFontWanted()) GTEST_SKIP() << "run without the bundled font";
  EXPECT_TRUE(nvtFontManager::getInstance()->areTibetanFontsInstalled());
  wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
  EXPECT_NE(wxNOT_FOUND, faces.Index("TibetanMachine", true));
}

TEST(WithoutBundledFont, NoTibetanFaceIsFound) {
  if (bundledFontWanted()) GTEST_SKIP() << "run with the bundled font";
  EXPECT_FALSE(nvtFontManager::getInstance()->areTibetanFontsInstalled());
}

TEST(WithBundledFont, EveryKeyDrawsLikeTibetanMachineUniShapesIt) {
  if (!bundledFontWanted()) GTEST_SKIP() << "run with the bundled font";
  std::vector<KtLine> table;
  std::string why;
  ASSERT_TRUE(parseKt(readFile(nvtTest::dataDir() + "/ACIP.kt"), table, why)) << why;
  std::map<std::string, KeyInfo> texts = readKeyTexts();
  ASSERT_EQ(table.size(), texts.size());

  wxFont ours(wxFontInfo(kPoints).FaceName("TibetanMachine"));
  wxFont unicodeFont(wxFontInfo(kPoints).FaceName("Tibetan Machine Uni"));
  InkMeter meter;
  const int tolerance = 3;  // pixels, at 37 points (an em is 49 pixels)
  int compared = 0, worst = 0;
  std::string worstKey, failures;
  for (const KtLine& e : table) {
    auto it = texts.find(e.key);
    ASSERT_NE(it, texts.end()) << "no Unicode text for key \"" << e.key << "\"";
    const wxString& uni = it->second.unicode;
    if (uni.empty()) continue;  // the blank
    // A sign that Tibetan writes only after a letter (the visarga of ":")
    // gets a dotted circle from the shaper when it stands alone.
    unsigned first = uni[0].GetValue();
    if ((first >= 0x0F71 && first <= 0x0F87) || (first >= 0x0F90 && first <= 0x0FBC)) continue;
    wxRect a = meter.measure(ours, codeText(e.codes));
    wxRect b = meter.measure(unicodeFont, uni);
    ASSERT_FALSE(a.IsEmpty()) << "key \"" << e.key << "\" draws nothing";
    ASSERT_FALSE(b.IsEmpty()) << e.key;
    int d = std::max({std::abs(a.GetLeft() - b.GetLeft()), std::abs(a.GetRight() - b.GetRight()),
                      std::abs(a.GetTop() - b.GetTop()), std::abs(a.GetBottom() - b.GetBottom())});
    if (d > worst) { worst = d; worstKey = e.key; }
    if (d > tolerance) {
      std::ostringstream os;
      os << " \"" << e.key << "\"(" << d << ": " << a.x << "," << a.y << "," << a.width << "x"
         << a.height << " vs " << b.x << "," << b.y << "," << b.width << "x" << b.height << ")";
      failures += os.str();
    }
    ++compared;
  }
  EXPECT_GT(compared, 1400);
  EXPECT_TRUE(failures.empty()) << failures;
  std::printf("compared %d keys; largest difference %d px (\"%s\")\n", compared, worst,
              worstKey.c_str());
}

// The kerning table as the stacker needs it: the strict line format, keys in
// byte order and each once (it is searched by binary search), codes of one byte.
TEST(GeneratedKerningTable, IsStrictlyFormedSortedAndUnique) {
  std::vector<KtLine> table;
  std::string why;
  ASSERT_TRUE(parseKt(readFile(nvtTest::dataDir() + "/ACIP.kt"), table, why)) << why;
  ASSERT_GT(table.size(), 1500u);
  for (size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(std::strcmp(table[i - 1].key.c_str(), table[i].key.c_str()), 0)
        << "\"" << table[i - 1].key << "\" before \"" << table[i].key << "\"";
  std::map<std::string, std::vector<int>> byKey;
  for (const KtLine& e : table) {
    EXPECT_GT(e.codes[0], 0) << e.key;
    for (int c : e.codes) EXPECT_LE(c, 255) << e.key;
    byKey[e.key] = e.codes;
  }
  // The tsek after a syllable, punctuation, digits, every consonant and
  // common stacks with each vowel; one rare stack left out on purpose.
  for (const char* key : {" ", ",", ";", ":", "*", "#", "0", "9", "K", "KH", "NG", "'", "A",
                          "I", "O", "SGRU", "RGY", "SKYE", "BR", "GLO", "ZHV", "GRV", "RTZE",
                          "LHU", "SPRU", "MY", "M'", "B'I", "'I", "TSO", "TZO", "DZI", "NY+DZ",
                          "RTZV", "DZNY'", "BADZR"})
    EXPECT_EQ(1u, byKey.count(key)) << "missing key \"" << key << "\"";
  EXPECT_EQ(0u, byKey.count("PHYV"));
  // A stack is its own code; a vowel adds zero-advance codes after it.
  EXPECT_EQ(byKey["SGR"][0], byKey["SGRU"][0]);
  EXPECT_NE(0, byKey["SGRU"][1]);
}

// The font is an 8-bit face for a toolkit that shapes every string itself:
// no substitution, positioning or kerning tables.
TEST(GeneratedFont, HasNoShapingTables) {
  std::string ttf = readFile(nvtTest::dataDir() + "/TibetanMachine.ttf");
  ASSERT_GT(ttf.size(), 12u);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(ttf.data());
  const int numTables = p[4] << 8 | p[5];
  ASSERT_GE(ttf.size(), 12u + 16u * numTables);
  std::vector<std::string> tags;
  for (int i = 0; i < numTables; ++i) tags.push_back(ttf.substr(12 + 16 * i, 4));
  for (const char* t : {"cmap", "glyf", "hmtx", "name", "OS/2"})
    EXPECT_NE(tags.end(), std::find(tags.begin(), tags.end(), t)) << t;
  for (const char* t : {"GSUB", "GPOS", "kern", "GDEF", "morx"})
    EXPECT_EQ(tags.end(), std::find(tags.begin(), tags.end(), t)) << t;
}

// An atom draws its glyph string 5 pixels above its top and is as tall as
// the font's line less 3 pixels per size class and 8 more: the font's ascent
// keeps the signs above every stack inside the atom at every size class.
TEST(WithBundledFont, SignsAboveStayInsideTheAtomAtEverySize) {
  if (!bundledFontWanted()) GTEST_SKIP() << "run with the bundled font";
  std::vector<KtLine> table;
  std::string why;
  ASSERT_TRUE(parseKt(readFile(nvtTest::dataDir() + "/ACIP.kt"), table, why)) << why;
  for (int size : {1, 3, 5}) {
    SCOPED_TRACE(size);
    nvtCachedFont* font = nvtFontManager::getInstance()->getCachedFont(nvtFONT_TIBETAN, size);
    const int atomHeight = font->getExtents(table.front().codes[0]).y - 3 * size - 8;
    EXPECT_GT(atomHeight, 0);
    const int top = 20;
    int deepest = 0;
    // Many keys per strip, so that the whole table takes a few drawings.
    for (size_t first = 0; first < table.size(); first += 60) {
      wxString strip;
      for (size_t i = first; i < std::min(table.size(), first + 60); ++i)
        strip += codeText(table[i].codes) + nvtCachedFont::codeString(nvtFONT_TIBETAN, 0xA0);
      wxBitmap bmp(4200, 200, 24);
      {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(*font->getFont());
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(strip, 0, top - 5);
      }
      wxRect ink = nvtTest::inkBox(bmp.ConvertToImage());
      ASSERT_FALSE(ink.IsEmpty());
      EXPECT_LT(ink.GetRight(), 4199) << "strip too narrow";
      EXPECT_GE(ink.GetTop(), top) << "keys from \"" << table[first].key << "\": ink top " << ink.GetTop();
      deepest = std::max(deepest, ink.GetBottom() - (top + atomHeight - 1));
    }
    std::printf("size class %d: atom height %d, deepest ink %d px below the atom\n", size,
                atomHeight, deepest);
  }
}
