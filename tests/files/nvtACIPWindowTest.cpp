// An ACIP text read into a real window and drawn as stacked Tibetan.
#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>
#include "files/nvtParseACIP.h"
#include "model/nvtTextAtom.h"
#include "nvtTestSupport.h"
#include "script/nvtFontManager.h"
#include "view/nvtTextWindow.h"

namespace {

TEST(ACIPWindow, SampleTextIsShownAsStackedTibetan) {
  if (!nvtFontManager::getInstance()->areTibetanFontsInstalled())
    GTEST_SKIP() << "no Tibetan font: the text is shown in Wylie mode";
  wxLogStderr log;
  wxLog* oldLog = wxLog::SetActiveTarget(&log);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "acip", wxPoint(0, 0), wxSize(640, 420));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  nvtTest::flushEvents();
  ASSERT_TRUE(win->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));

  // Paints of the laid-out text, counted so that the picture is taken after one.
  int paints = 0;
  win->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    if (!win->isUpdating() && !win->getTextManager()->getRows()->empty()) ++paints;
    e.Skip();
  });
  nvtParseACIP reader;
  ASSERT_TRUE(reader.parse(nvtTest::sourceDir() + "/tests/files/fixtures/sample.act", *win));
  ASSERT_TRUE(nvtTest::waitFor("a paint of the laid-out text", [&] {
    nvtTest::flushEvents(1);
    return paints > 0;
  }));
  for (int i = 0; i < 30; ++i) {
    wxYield();
    wxMilliSleep(2);
  }

  // Every syllable stack found its glyphs and is drawn as glyphs.
  int stacks = 0, glyphStacks = 0;
  for (const nvtTextAtom& a : *win->getText()) {
    if (a.isCtrl() || a.getLetters() == " " || a.getLetters() == ",") continue;
    ++stacks;
    if (a.getTibetanGlyphs()[0] != 0 && !a.getRenderWylie()) ++glyphStacks;
  }
  EXPECT_GT(stacks, 40);
  EXPECT_EQ(stacks, glyphStacks);

  const wxImage shot = nvtTest::grabClient(win);
  wxInitAllImageHandlers();
  wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  shot.SaveFile("screenshots/acip-sample.png", wxBITMAP_TYPE_PNG);
  const wxRect ink = nvtTest::inkBox(shot);
  // Glyphs may reach a little into the left margin.
  EXPECT_GE(ink.x, 10);
  EXPECT_LE(ink.x, 30);
  EXPECT_GT(ink.height, 100);
  EXPECT_LE(ink.GetRight(), win->GetClientSize().x - 21 + 2);

  frame->Destroy();
  nvtTest::flushEvents(2);
  wxLog::SetActiveTarget(oldLog);
}

}  // namespace
