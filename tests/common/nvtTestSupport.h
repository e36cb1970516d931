// Small helpers shared by the tests.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxToolBar;
class wxWindow;

namespace nvtTest {

// Makes the bundled Tibetan font known to the toolkit unless
// NVT_TEST_NO_BUNDLED_FONT is set; returns whether it was registered.
bool registerBundledFont();

// Folder of the built installation data (beside the executable).
wxString dataDir();
// Folder of the project's sources.
wxString sourceDir();

// Bounding box of every pixel that differs from the background colour;
// an empty rectangle when there is none.
wxRect inkBox(const wxImage& img, const wxColour& background = *wxWHITE);
// Bounding box of the pixels that differ between two images of one size.
wxRect diffBox(const wxImage& a, const wxImage& b);
// Number of pixels of exactly this colour inside rect.
int countColour(const wxImage& img, const wxRect& rect, const wxColour& c);

// What the screen shows in a rectangle of screen coordinates, read back
// from the display server. Every screen grab of the tests goes through here.
wxImage grabScreen(const wxRect& rect);
// A window as the screen shows it after it has repainted: a top-level
// window's client area, any other window whole (a native control's client
// area is not where its pixels are).
wxImage grab(wxWindow* win);
// The client area of a window as it is on the screen.
wxImage grabClient(wxWindow* w);

// Where a tool's image is drawn on the screen: the centre of the first place
// in the toolbar whose pixels match every opaque pixel of the image;
// wxDefaultPosition while it is not drawn.
wxPoint findToolOnScreen(wxToolBar* bar, int id);

// The text on the clipboard; "(clipboard not open)" or "(no text)" when
// there is none.
wxString clipboardText();

// Runs the event loop until no events are pending (a few passes).
void flushEvents(int passes = 5);

// How long waitFor waits by default: long enough for a display server and a
// program on a busy machine (a wait ends as soon as its condition holds).
constexpr int kWaitMs = 30000;
// Runs a real event loop, as the program runs in, until done() holds or
// timeoutMs have passed. On failure the result says what was awaited:
// EXPECT_TRUE(waitFor("the pointer to reach the window", ...)).
::testing::AssertionResult waitFor(const wxString& what, const std::function<bool()>& done,
                                   int timeoutMs = kWaitMs);

}  // namespace nvtTest
