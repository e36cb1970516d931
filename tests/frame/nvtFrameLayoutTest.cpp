// The frame as it first shows, also under a window manager, which fits the
// window to its border in several steps.
#include <cstdlib>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::childNamed;
using nvtFrameTest::KeysTest;

using LayoutTest = KeysTest;

TEST_F(LayoutTest, PaneIsItsHeightAndStatusBarWholeAtStart) {
  ASSERT_TRUE(nvtTest::waitFor("the frame on the screen", [&] { return _frame->IsShownOnScreen(); }));
  // The window manager may still be fitting the frame: look once its size
  // and its children's have held for a few passes.
  std::pair<wxRect, wxRect> last;
  int steady = 0;
  ASSERT_TRUE(nvtTest::waitFor("the frame to keep its size", [&] {
    nvtTest::flushEvents(1);
    wxMilliSleep(20);
    const std::pair<wxRect, wxRect> now(_frame->GetScreenRect(), _root->GetScreenRect());
    steady = now == last ? steady + 1 : 0;
    last = now;
    return steady >= 5;
  }));
  nvtTest::flushEvents();
  wxTextCtrl* pane = _root->getDefWindow();
  EXPECT_EQ(_root->GetSashPosition(), _root->GetClientSize().y - 108);
  EXPECT_EQ(pane->GetScreenRect().GetBottom(), _root->GetScreenRect().GetBottom());
  // On the screen: the idle pane's grey fills the pane from its top edge.
  wxImage root = nvtTest::grab(_root);
  const wxRect band(0, pane->GetPosition().y + 4, root.GetWidth(), pane->GetSize().y - 8);
  EXPECT_GE(nvtTest::countColour(root, band, wxColour(222, 222, 222)), band.width * band.height * 9 / 10);

  wxStatusBar* status = _frame->GetStatusBar();
  EXPECT_GE(status->GetSize().y, status->GetBestSize().y);
  EXPECT_TRUE(_frame->GetScreenRect().Contains(status->GetScreenRect()));
  EXPECT_EQ(status->GetScreenRect().GetTop(), _root->GetScreenRect().GetBottom() + 1);
}

TEST_F(LayoutTest, AboutOpensCentredOnAMaximisedFrame) {
  // Only a window manager maximises a frame.
  const bool windowManager = wxGetEnv("NVT_WINDOW_MANAGER", nullptr);
  _frame->Maximize();
  if (windowManager) {
    ASSERT_TRUE(nvtTest::waitFor("the frame maximised", [&] { return _frame->GetSize().x > 1000; }));
  }
  nvtTest::flushEvents();
  command(16);
  wxWindow* about = childNamed(_frame, "aboutWindow");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(nvtTest::waitFor("the About window", [&] { return about->IsShownOnScreen(); }));
  // A window manager places the window after it is shown, in a frame that
  // makes it larger than its client area: measure once it has done so.
  const auto offCentre = [&] {
    const wxPoint centre = about->GetScreenRect().GetPosition() + about->GetSize() / 2;
    const wxPoint frameCentre = _frame->GetScreenRect().GetPosition() + _frame->GetSize() / 2;
    return centre - frameCentre;
  };
  EXPECT_TRUE(nvtTest::waitFor("the About window placed", [&] {
    const wxPoint off = offCentre();
    return (!windowManager || about->GetSize() != about->GetClientSize()) && std::abs(off.x) <= 20 &&
           std::abs(off.y) <= 30;
  }));
  nvtTest::flushEvents();
  EXPECT_NEAR(offCentre().x, 0, 20);
  EXPECT_NEAR(offCentre().y, 0, 30);
  about->Close();
}

}  // namespace
