// Word selection seen from outside: the real program in its own process, a
// click and Ctrl-C, and the X clipboard read by this process while it runs.
#include <cstdio>
#include <memory>
#include <string>
#include <wx/process.h>
#include <wx/utils.h>
#include "nvtSelectionTestUtil.h"

using namespace nvtSelectionTest;

namespace {

// The X clipboard as another program reads it. xclip runs without an event
// loop of ours, so the read can never re-enter this process's toolkit.
wxString xClipboardText() {
  std::unique_ptr<FILE, int (*)(FILE*)> in(
      popen("timeout 5 xclip -o -selection clipboard 2>/dev/null", "r"), pclose);
  if (!in) return "(xclip did not start)";
  std::string text;
  char buf[256];
  for (size_t n; (n = fread(buf, 1, sizeof buf, in.get())) > 0;) text.append(buf, n);
  return wxString::FromUTF8(text);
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
  const bool shown = static_cast<bool>(
      nvtTest::waitFor("a window titled " + title, [&] { return windowTitled(title); }));
  EXPECT_TRUE(shown);

  if (shown) {
    // The text is drawn once the syllable shows black ink near the target.
    const wxRect around(target.x - 8, target.y - 8, 17, 17);
    auto drawn = [&] {
      wxImage screen = nvtTest::grabScreen(around);
      for (int y = 0; y < screen.GetHeight(); ++y)
        for (int x = 0; x < screen.GetWidth(); ++x)
          if (screen.GetRed(x, y) < 60 && screen.GetGreen(x, y) < 60 && screen.GetBlue(x, y) < 60) return true;
      return false;
    };
    EXPECT_TRUE(nvtTest::waitFor("the text on the screen", drawn));

    // The pointer's moves and clicks are spaced as a hand spaces them: two
    // clicks close together would be a double click.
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
    EXPECT_TRUE(nvtTest::waitFor("the word on the clipboard",
                                 [&] { return (got = xClipboardText()) == "BYANG CHUB SEMS DPA'"; }))
        << got.ToStdString();
    EXPECT_TRUE(wxProcess::Exists(pid));
  }
  if (wxProcess::Exists(pid)) wxKill(pid, wxSIGKILL, nullptr, wxKILL_CHILDREN);
}

}  // namespace
