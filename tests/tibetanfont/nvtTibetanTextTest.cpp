// ACIP text through the real glyph stacker and text manager with the bundled
// font and the generated "ACIP.kt"; without the font, Wylie mode.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/log.h>

#include "files/nvtParseACIP.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "nvtTestSupport.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace {

bool bundledFontWanted() { return std::getenv("NVT_TEST_NO_BUNDLED_FONT") == nullptr; }

bool isPunctuation(const wxString& letters) {
  return letters.length() == 1 && wxString(" ,;:&`#*").Find(letters[0]) != wxNOT_FOUND;
}

void feed(nvtTextManager& tm, const char* text, int sizeClass = 3) {
  nvtGlyphStackerACIP* st = tm.getGlyphStacker();
  for (const char* p = text; *p; ++p) {
    nvtTextAtom a;
    a.setLetters(wxString(wxUniChar(static_cast<unsigned char>(*p))));
    a.setLanguage(nvtLANG_TIBETAN);
    a.setFontSize(sizeClass);
    st->addTextAtom(a);
  }
  st->stack();
}

class TibetanText : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(_tm.getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
  }
  nvtTextManager _tm{nullptr};
};

struct SyllableCase {
  const char* text;
  std::vector<const char*> letters;  // letters of each atom
  int wylieAtoms;                    // atoms left without a key
};

const SyllableCase kSyllables[] = {
    {"BSGRUBS", {"B", "SGRU", "B", "S"}, 0},
    {"BRGYAD", {"B", "RGYA", "D"}, 0},
    {"G-YAG", {"G-", "YA", "G"}, 0},
    {"DGONGS", {"D", "GO", "NG", "S"}, 0},
    {"BA'I", {"BA", "'I"}, 0},
    {"M'A", {"M'A"}, 0},
    {"'BRAS", {"'", "BRA", "S"}, 0},
    {"BRAG", {"BRA", "G"}, 0},
    {"TSIGS", {"TSI", "G", "S"}, 0},
    {"BSTZAL", {"B", "STZA", "L"}, 0},
    {"RTZVA", {"RTZVA"}, 0},
    {"DZE", {"DZE"}, 0},
    {"OM", {"OM"}, 0},
    {"PAN+DI", {"PAN+DI"}, 0},
    {"1959,", {"1", "9", "5", "9", ","}, 0},
    // A rare stack left out of the table on purpose: shown in Wylie.
    {"PHYVA", {"PHYVA"}, 1},
    // Letters that make no syllable: one atom, no key.
    {"SKADRS", {"SKADRS"}, 1},
};

}  // namespace

TEST_F(TibetanText, SyllablesFindTheirKeysOrStayInWylie) {
  for (const SyllableCase& c : kSyllables) {
    SCOPED_TRACE(c.text);
    _tm.clear();
    feed(_tm, c.text);
    std::vector<std::string> letters;
    int wylie = 0;
    for (const nvtTextAtom& a : *_tm.getText()) {
      letters.push_back(a.getLetters().ToStdString());
      const bool found = a.getTibetanGlyphs()[0] != 0;
      if (!found) ++wylie;
      // Drawn as glyphs exactly when a key was found and the font is there.
      EXPECT_EQ(!found || !bundledFontWanted(), a.getRenderWylie()) << a.getLetters();
    }
    EXPECT_EQ(std::vector<std::string>(c.letters.begin(), c.letters.end()), letters);
    EXPECT_EQ(c.wylieAtoms, wylie);
  }
}

TEST_F(TibetanText, WithoutTheBundledFontAllTibetanIsInWylieMode) {
  EXPECT_EQ(!bundledFontWanted(), _tm.isTextInWylieMode());
  EXPECT_EQ(!bundledFontWanted(), _tm.hasNoTibetanFonts());
  feed(_tm, "BKRA SHIS");
  _tm.arrangeText(800);
  for (const nvtTextAtom& a : *_tm.getText()) {
    EXPECT_EQ(!bundledFontWanted(), a.getRenderWylie()) << a.getLetters();
    EXPECT_GT(a.getHeight(), 0) << a.getLetters();
  }
}

// The sample line laid out and painted: every stack drawn as glyphs, the ink
// of each atom inside its column and not above its row.
TEST_F(TibetanText, SampleLineDrawsInsideItsRow) {
  if (!bundledFontWanted()) GTEST_SKIP() << "run with the bundled font";
  feed(_tm, "BSGRUBS SKYES RGYAL BKRA SHIS G-YAG 1959,");
  ASSERT_EQ(26u, _tm.getText()->size());
  _tm.arrangeText(1000);
  ASSERT_EQ(1u, _tm.getRows()->size());
  const wxRect row = _tm.getRows()->front().getRect();

  wxBitmap bmp(1000, 160, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetBackgroundMode(wxTRANSPARENT);
  for (nvtTextAtom& a : *_tm.getText()) {
    EXPECT_FALSE(a.getRenderWylie()) << a.getLetters();
    if (a.getTibetanGlyphs()[0] == 0xA0) continue;  // a blank
    // Each atom alone, so that its ink can be told apart.
    wxBitmap one(1000, 160, 24);
    {
      wxMemoryDC odc(one);
      odc.SetBackground(*wxWHITE_BRUSH);
      odc.Clear();
      a.setNeedsRefresh(true);
      a.paint(odc);
    }
    wxRect ink = nvtTest::inkBox(one.ConvertToImage());
    ASSERT_FALSE(ink.IsEmpty()) << a.getLetters();
    const wxRect& r = a.getRect();
    EXPECT_GE(ink.GetTop(), row.GetTop()) << a.getLetters();
    EXPECT_LE(ink.GetBottom(), row.GetBottom() + 3) << a.getLetters();
    EXPECT_GE(ink.GetLeft(), r.GetLeft() - 3) << a.getLetters();
    EXPECT_LE(ink.GetRight(), r.GetRight() + 3) << a.getLetters();
    a.setNeedsRefresh(true);
    a.paint(dc);
  }
  dc.SelectObject(wxNullBitmap);
  bmp.SaveFile(nvtTest::dataDir() + "/tibetan_sample_line.png", wxBITMAP_TYPE_PNG);
}

// The fixture texts read by the real ACIP reader: at least 99.95% of the
// stack atoms find their key; the one left out on purpose is the rare PHYVA.
TEST(TibetanFixtures, StackAtomsOfOrdinaryTextsFindTheirKeys) {
  wxLogStderr log;
  wxLog* old = wxLog::SetActiveTarget(&log);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fixtures", wxPoint(0, 0), wxSize(600, 400));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  ASSERT_TRUE(win->getTextManager()->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() +
                                                                          "/ACIP.kt"));
  int total = 0, found = 0;
  std::vector<std::string> missing;
  wxArrayString files;
  wxDir::GetAllFiles(nvtTest::sourceDir() + "/tests/tibetanfont/fixtures", &files, "*.act");
  ASSERT_GE(files.size(), 5u);
  for (const wxString& name : files) {
    nvtParseACIP reader;
    ASSERT_TRUE(reader.parse(name, *win)) << name;
  }
  for (const nvtTextAtom& a : *win->getText()) {
    if (a.getLanguage() != nvtLANG_TIBETAN || a.isCtrl() || isPunctuation(a.getLetters()))
      continue;
    ++total;
    if (a.getTibetanGlyphs()[0] != 0)
      ++found;
    else
      missing.push_back(a.getLetters().ToStdString());
  }
  EXPECT_GT(total, 6000);
  EXPECT_GE(found * 10000, total * 9995) << found << " of " << total;
  EXPECT_EQ(std::vector<std::string>{"PHYVA"}, missing);
  frame->Destroy();
  nvtTest::flushEvents(2);
  wxLog::SetActiveTarget(old);
}
