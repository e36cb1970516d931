// Word selection seen from outside: the real program in its own process, a
// click and Ctrl-C, and the X clipboard read by this process while it runs.
#include <wx/process.h>
#include <wx/utils.h>
#include "nvtSelectionTestUtil.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace nvtSelectionTest;

namespace {

// What the X server shows in a rectangle of the screen, whichever program drew it.
wxImage grabScreen(const wxRect& r) {
  static Display* display = XOpenDisplay(nullptr);
  wxImage img(r.width, r.height);
  if (!display) return img;
  XImage* xi = XGetImage(display, DefaultRootWindow(display), r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
  if (!xi) return img;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      img.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  XDestroyImage(xi);
  return img;
}

class RealProgramSelection : public ProgramWithDictionary {
protected:
  // Where the first atom of a document lies on the screen once the program
  // shows it: measured in this process, which lays out exactly as the
  // program does and places its frame at the same spot.
  wxPoint firstAtomOnScreen(const wxString& doc) {
    EXPECT_TRUE(start({nvtTest::dataDir() + "/norvantis"}));
    settle();
    _root = wxGetApp().getRootWindow();
    _win = _root->getTextWindow();
    _root->load(doc);
    show();
    const wxRect r = _win->getText()->front().getRect();
    const wxPoint p = _win->ClientToScreen(_win->CalcScrolledPosition(wxPoint(r.x + r.width / 3, r.y + r.height / 2)));
    finish();
    return p;
  }
};

TEST_F(RealProgramSelection, ClickAndCtrlCPutTheWordOnTheXClipboard) {
  const wxString doc = tempDir() + "/words.act";
  {
    wxFFile f(doc, "w");
    f.Write("BYANG CHUB SEMS DPA' RNAMS");
  }
  const wxPoint target = firstAtomOnScreen(doc);

  const wxString program = nvtTest::dataDir() + "/norvantis";
  const wchar_t* argv[] = {program.wc_str(), doc.wc_str(), nullptr};
  long pid = wxExecute(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
  ASSERT_GT(pid, 0);
  const wxString title = doc + "  -  Norvantis";
  bool shown = waitUntil([&] {
    for (const wxString& t : screenTitles())
      if (t == title) return true;
    return false;
  });
  EXPECT_TRUE(shown) << "no window titled " << title.ToStdString();

  if (shown) {
    // The text is drawn once the syllable shows black ink near the target.
    const wxRect around(target.x - 8, target.y - 8, 17, 17);
    auto drawn = [&] {
      wxImage screen = grabScreen(around);
      for (int y = 0; y < screen.GetHeight(); ++y)
        for (int x = 0; x < screen.GetWidth(); ++x)
          if (screen.GetRed(x, y) < 60 && screen.GetGreen(x, y) < 60 && screen.GetBlue(x, y) < 60) return true;
      return false;
    };
    bool seen = false;
    for (int i = 0; i < 5 && !seen; ++i) seen = waitUntil(drawn);
    EXPECT_TRUE(seen) << "the text is not shown";

    wxMilliSleep(300);
    nvtTest::flushEvents();

    wxUIActionSimulator sim;
    sim.MouseMove(target.x + 1, target.y);
    wxMilliSleep(50);
    sim.MouseMove(target);
    wxMilliSleep(50);
    // A first click gives the text the keyboard; F8 turns to link mode.
    sim.MouseClick();
    wxMilliSleep(600);
    sim.Char(WXK_F8);
    wxMilliSleep(100);
    sim.MouseClick();
    wxMilliSleep(100);
    sim.Char('c', wxMOD_CONTROL);
    wxString got;
    EXPECT_TRUE(waitUntil([&] { return (got = clipboardText()) == "BYANG CHUB SEMS DPA'"; })) << got.ToStdString();
    EXPECT_TRUE(wxProcess::Exists(pid));
  }
  if (wxProcess::Exists(pid)) wxKill(pid, wxSIGKILL, nullptr, wxKILL_CHILDREN);
}

}  // namespace
