// The real program keeps through a save what its screen shows: a document
// edited in text mode and saved with Ctrl-S opens again showing the same
// glyphs, pixel for pixel on the screen and code for code in the file.
#include <iterator>
#include <memory>
#include <wx/ffile.h>
#include <wx/frame.h>
#include "files/nvtParseZyl.h"
#include "nvtRealProgram.h"
#include "nvtZylDocumentText.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtEditManager.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

// The program's frame, its menus, tools and first rows of text above the
// definition pane: on a display without a window manager the frame stands
// where it places itself, at (50, 50), 780 pixels wide.
const wxRect kTextBand(50, 50, 780, 300);

void writeBytes(const wxString& path, const std::string& bytes) {
  wxFFile f(path, "wb");
  f.Write(bytes.data(), bytes.size());
}

// The screen over the band once two grabs a moment apart agree.
wxImage steadyBand() {
  wxImage shown;
  EXPECT_TRUE(nvtTest::waitFor("the screen to settle", [&] {
    const wxImage before = nvtTest::grabScreen(kTextBand);
    wxMilliSleep(200);
    shown = nvtTest::grabScreen(kTextBand);
    return nvtTest::diffBox(before, shown).IsEmpty();
  }));
  return shown;
}

class RealProgramGlyphs : public RealProgram {
protected:
  // The glyph codes of the document in path as this program reads it, after
  // the Delete key on atom deleteAt when it is not negative.
  static std::string glyphCodes(const wxString& path, int deleteAt = -1) {
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "glyphs"),
                                                       [](wxFrame* f) { f->Destroy(); });
    nvtTextWindow* win = new nvtTextWindow(frame.get(), wxID_ANY);
    EXPECT_TRUE(win->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
    nvtParseZyl().parse(path, *win);
    win->update();
    if (deleteAt >= 0) {
      win->setEditMode(nvtEM_TEXT);
      nvtEditManager& em = *win->getEditManager();
      em.setCursor(std::next(win->getText()->begin(), deleteAt), true, true, true);
      em.deleteChar(false);
    }
    return nvtZylTest::shownOf(*win);
  }
};

// A document whose shad between a syllable and a lone hyphen is
// deleted, so the hyphen comes to stand right after the syllable.
TEST_F(RealProgramGlyphs, F8DeleteAndCtrlSKeepTheGlyphsShown) {
  _dir = tempDir();
  const wxString doc = _dir + "/doc.zyl", before = _dir + "/before.zyl";
  const std::string text = "<t>KA,- KHA";
  writeBytes(doc, text);
  writeBytes(before, text);
  ASSERT_TRUE(startOn(doc));
  // Text mode puts the cursor after the last atom: KA , - space KHA.
  type(WXK_F8);
  for (int k = 0; k < 4; ++k) type(WXK_LEFT);
  type(WXK_DELETE);
  ASSERT_TRUE(nvtTest::waitFor("the title's edited mark", [&] { return windowTitled(saved(doc) + " *"); }));
  // Link mode shows no text cursor.
  type(WXK_F8);
  const wxImage edited = steadyBand();
  type('s', wxMOD_CONTROL);
  ASSERT_TRUE(nvtTest::waitFor("the saved title", [&] { return windowTitled(saved(doc)); }));
  stop(_pid);
  _pid = 0;

  ASSERT_TRUE(startOn(doc));
  wxUIActionSimulator().MouseMove(300, 300);
  wxRect differs;
  EXPECT_TRUE(nvtTest::waitFor("the reopened document to look as the edited one did", [&] {
    differs = nvtTest::diffBox(edited, nvtTest::grabScreen(kTextBand));
    return differs.IsEmpty();
  })) << "differs at " << differs.x << "," << differs.y << " " << differs.width << "x" << differs.height;

  const std::string shown = glyphCodes(before, 1);
  EXPECT_EQ(shown, glyphCodes(doc));
  EXPECT_NE(std::string::npos, shown.find("KA=20/-=~-/ =")) << shown;
}

}  // namespace
