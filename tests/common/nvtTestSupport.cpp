/*
 * Shared test helpers that read the screen back from the X server, measure the images, read the
 * clipboard and run the toolkit's event loop. grab, grabClient and findToolOnScreen get their
 * pixels through grabScreen. inkBox, diffBox and countColour measure such images. flushEvents and
 * waitFor run events so that the program reacts before a test checks it. waitFor asks its
 * condition from a timer inside a loop of its own.
 */
#include "nvtTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/window.h>
#include "nvtTestPaths.h"
#include "script/nvtBundledFont.h"
// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nvtTest {

wxString dataDir() { return dataPath(); }
wxString sourceDir() { return sourcePath(); }

bool registerBundledFont() {
  // Any value of the variable, even an empty one, skips registration, since getenv then returns
  // non-null.
  if (std::getenv("NVT_TEST_NO_BUNDLED_FONT")) return false;
  return nvtBundledFont::registerFontIn(dataDir());
}

namespace {

// Bounding box of the pixels of a w x h area for which differs(x, y) holds.
template <class Differs>
wxRect boxWhere(int w, int h, Differs differs) {
  // Minimum at the far edge and maximum at -1, so the first hit overwrites both. When nothing
  // differs, maxx stays -1.
  int minx = w, miny = h, maxx = -1, maxy = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (differs(x, y)) {
        minx = std::min(minx, x);
        miny = std::min(miny, y);
        maxx = std::max(maxx, x);
        maxy = std::max(maxy, y);
      }
  if (maxx < 0) return wxRect();
  // Differing pixels only at x 2 and x 5 give x 2 and width 5 - 2 + 1 = 4.
  return wxRect(minx, miny, maxx - minx + 1, maxy - miny + 1);
}

}  // namespace

wxRect inkBox(const wxImage& img, const wxColour& bg) {
  const unsigned char* d = img.GetData();
  const int w = img.GetWidth();
  return boxWhere(w, img.GetHeight(), [&](int x, int y) {
    // Reads the raw RGB buffer directly, three bytes per pixel, row after row. Any alpha channel
    // is ignored.
    const unsigned char* p = d + 3 * (y * w + x);
    return p[0] != bg.Red() || p[1] != bg.Green() || p[2] != bg.Blue();
  });
}

wxRect diffBox(const wxImage& a, const wxImage& b) {
  // Only a's size is walked, so b must be at least as large as a.
  return boxWhere(a.GetWidth(), a.GetHeight(), [&](int x, int y) {
    return a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
           a.GetBlue(x, y) != b.GetBlue(x, y);
  });
}

int countColour(const wxImage& img, const wxRect& rect, const wxColour& c) {
  int n = 0;
  // Clipping to the image keeps every read inside it. A rect wholly outside the image counts
  // nothing.
  wxRect r = rect.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (img.GetRed(x, y) == c.Red() && img.GetGreen(x, y) == c.Green() &&
          img.GetBlue(x, y) == c.Blue())
        ++n;
  return n;
}

wxImage grabScreen(const wxRect& rect) {
  // One connection, opened on the first call and kept for the rest of the run. It is null when
  // there is no display.
  static Display* display = XOpenDisplay(nullptr);
  // At least 1 x 1, so an empty rect or a failed read still returns a usable image that keeps its
  // initial fill.
  wxImage img(std::max(rect.width, 1), std::max(rect.height, 1));
  if (!display || rect.width <= 0 || rect.height <= 0) return img;
  XImage* xi = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width,
                         rect.height, AllPlanes, ZPixmap);
  if (!xi) return img;
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) {
      unsigned long p = XGetPixel(xi, x, y);
      // Red, green and blue are taken from bits 16-23, 8-15 and 0-7 of the pixel value.
      img.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  XDestroyImage(xi);
  return img;
}

wxImage grab(wxWindow* win) {
  // Repaints pending regions first, so that the grab shows the current drawing.
  win->Update();
  if (!win->IsTopLevel()) return grabScreen(win->GetScreenRect());
  return grabScreen(wxRect(win->ClientToScreen(wxPoint(0, 0)), win->GetClientSize()));
}

wxImage grabClient(wxWindow* w) {
  return grabScreen(wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize()));
}

wxString clipboardText() {
  wxString text = "(clipboard not open)";
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    // A clipboard holding no text gives the marker string, not an empty one.
    text = wxTheClipboard->GetData(data) ? data.GetText() : wxString("(no text)");
    wxTheClipboard->Close();
  }
  return text;
}

void flushEvents(int passes) {
  for (int i = 0; i < passes; ++i) {
    // Each pass handles pending events, then sends idle events, where deferred work runs.
    wxYield();
    if (wxTheApp) wxTheApp->ProcessIdle();
  }
}

::testing::AssertionResult waitFor(const wxString& what, const std::function<bool()>& done,
                                   int timeoutMs) {
  // A condition already met returns at once, without starting a loop.
  if (done()) return ::testing::AssertionSuccess();
  // A real event loop: the toolkit's own layout and drawing come before idle
  // processing, as they do in the program.
  wxGUIEventLoop loop;
  wxTimer timer;
  wxStopWatch clock;
  bool result = false;
  bool asking = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // done() may run the event loop itself (a clipboard read does), and the
    // timer fires in there too: never ask again before it has answered.
    if (asking) return;
    asking = true;
    result = done();
    asking = false;
    // Scheduled: the timer may fire in a loop run inside this one (a modal
    // dialog's), which ends first.
    if (result || clock.Time() > timeoutMs) loop.ScheduleExit();
  });
  // The condition is asked every 5 ms, and the timeout is checked only on a tick. A wait may
  // therefore run slightly past timeoutMs.
  timer.Start(5);
  loop.Run();
  timer.Stop();
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gave up after " << timeoutMs << " ms waiting for "
                                       << what.ToStdString();
}

wxPoint findToolOnScreen(wxToolBar* bar, int id) {
  // Colours are compared exactly, so a tool drawn differently from its normal bitmap (scaled or
  // recoloured) is not found.
  wxImage want = bar->FindById(id)->GetNormalBitmap().ConvertToImage();
  wxSize size = bar->GetClientSize();
  wxImage seen = nvtTest::grabClient(bar);
  // Tries each position where the whole tool image fits inside the client area, row by row.
  for (int y = 0; y + want.GetHeight() <= size.y; ++y)
    for (int x = 0; x + want.GetWidth() <= size.x; ++x) {
      bool match = true;
      for (int j = 0; match && j < want.GetHeight(); ++j)
        for (int i = 0; match && i < want.GetWidth(); ++i) {
          // Transparent pixels show the toolbar behind them, so they are not compared.
          if (want.IsTransparent(i, j)) continue;
          match = want.GetRed(i, j) == seen.GetRed(x + i, y + j) &&
                  want.GetGreen(i, j) == seen.GetGreen(x + i, y + j) &&
                  want.GetBlue(i, j) == seen.GetBlue(x + i, y + j);
        }
      // A 16 x 16 tool matched at (40, 3) gives client point (48, 11), which is then turned into
      // screen coordinates.
      if (match) return bar->ClientToScreen(wxPoint(x + want.GetWidth() / 2, y + want.GetHeight() / 2));
    }
  return wxDefaultPosition;
}

}  // namespace nvtTest
