// TS is tsha and TZ is tsa on the screen: each stack of TSOGS MTSAN TZA RTZA
// BSTZAL, through the real stacker and the bundled font, draws what Tibetan
// Machine Uni draws for tshogs, mtshan, tsa, rtsa, bstsal.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "nvtTestSupport.h"
#include "script/nvtCachedFont.h"
#include "script/nvtGlyphStackerACIP.h"

namespace {

const char* const kLine = "TSOGS MTSAN TZA RTZA BSTZAL";

// Ink pixels of text drawn with its pen at a fixed point of the baseline.
std::vector<bool> inkOf(const wxFont& font, const wxString& text) {
  wxBitmap bmp(200, 200, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    wxCoord w, h, descent;
    dc.GetTextExtent(text, &w, &h, &descent);
    dc.DrawText(text, 60, 120 - (h - descent));
  }
  wxImage img = bmp.ConvertToImage();
  std::vector<bool> ink(img.GetWidth() * img.GetHeight());
  const unsigned char* p = img.GetData();
  for (size_t i = 0; i < ink.size(); ++i) ink[i] = p[3 * i] < 128;
  return ink;
}

// Shared ink over all ink of the two drawings: 1 when they are the same.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, any = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    any += a[i] || b[i];
  }
  return any ? static_cast<double>(both) / any : 0;
}

struct StackCase {
  const char* letters;  // letters of the atom
  const wchar_t* drawn;  // the stack it must draw
  const wchar_t* other;  // the stack of the other reading of TS and TZ
};

const StackCase kStacks[] = {
    {"TSO", L"\u0F5A\u0F7C", L"\u0F59\u0F7C"},   {"M", L"\u0F58", nullptr},
    {"TSA", L"\u0F5A", L"\u0F59"},
    {"TZA", L"\u0F59", L"\u0F5A"},               {"RTZA", L"\u0F62\u0FA9", nullptr},
    {"STZA", L"\u0F66\u0FA9", nullptr},
};

}  // namespace

TEST(TsTz, EachStackDrawsTheLettersThatAcipNames) {
  if (std::getenv("NVT_TEST_NO_BUNDLED_FONT")) GTEST_SKIP() << "run with the bundled font";
  nvtTextManager tm(nullptr);
  ASSERT_TRUE(tm.getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
  for (const char* p = kLine; *p; ++p) {
    nvtTextAtom a;
    a.setLetters(wxString(wxUniChar(static_cast<unsigned char>(*p))));
    a.setLanguage(nvtLANG_TIBETAN);
    a.setFontSize(3);
    tm.getGlyphStacker()->addTextAtom(a);
  }
  tm.getGlyphStacker()->stack();

  std::vector<std::string> letters;
  for (const nvtTextAtom& a : *tm.getText()) {
    letters.push_back(a.getLetters().ToStdString());
    EXPECT_FALSE(a.getRenderWylie()) << a.getLetters();
  }
  const std::vector<std::string> expected = {"TSO", "G", "S", " ", "M", "TSA", "N", " ",
                                             "TZA", " ", "RTZA", " ", "B", "STZA", "L"};
  EXPECT_EQ(expected, letters);

  const wxFont ours(wxFontInfo(37).FaceName("TibetanMachine"));
  const wxFont unicodeFont(wxFontInfo(37).FaceName("Tibetan Machine Uni"));
  for (const StackCase& c : kStacks) {
    SCOPED_TRACE(c.letters);
    const nvtTextAtom* atom = nullptr;
    for (const nvtTextAtom& a : *tm.getText())
      if (a.getLetters() == c.letters) atom = &a;
    ASSERT_NE(nullptr, atom);
    wxString codes;
    for (int i = 0; i < 5; ++i)
      if (atom->getTibetanGlyphs()[i])
        codes += nvtCachedFont::codeString(nvtFONT_TIBETAN, atom->getTibetanGlyphs()[i]);
    const std::vector<bool> drawn = inkOf(ours, codes);
    const double same = overlap(drawn, inkOf(unicodeFont, c.drawn));
    // Hinting and rounding differ between the two fonts by a pixel here and
    // there; another letter shares far less.
    EXPECT_GT(same, 0.65);
    if (c.other) {
      EXPECT_GT(same, overlap(drawn, inkOf(unicodeFont, c.other)) + 0.2);
    }
  }

  // The line as it is painted, for the eye.
  tm.arrangeText(700);
  wxBitmap bmp(700, 140, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (nvtTextAtom& a : *tm.getText()) {
      a.setNeedsRefresh(true);
      a.paint(dc);
    }
  }
  EXPECT_TRUE(bmp.SaveFile(nvtTest::dataDir() + "/tibetan_ts_tz.png", wxBITMAP_TYPE_PNG));
}
