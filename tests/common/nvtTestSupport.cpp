#include "nvtTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/utils.h>
#include "script/nvtBundledFont.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nvtTest {

wxString dataDir() { return NVT_TEST_DATA_DIR; }
wxString sourceDir() { return NVT_TEST_SOURCE_DIR; }

bool registerBundledFont() {
  if (std::getenv("NVT_TEST_NO_BUNDLED_FONT")) return false;
  return nvtBundledFont::registerFontIn(dataDir());
}

wxRect inkBox(const wxImage& img, const wxColour& bg) {
  int minx = img.GetWidth(), miny = img.GetHeight(), maxx = -1, maxy = -1;
  const unsigned char* d = img.GetData();
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x) {
      const unsigned char* p = d + 3 * (y * img.GetWidth() + x);
      if (p[0] != bg.Red() || p[1] != bg.Green() || p[2] != bg.Blue()) {
        if (x < minx) minx = x;
        if (y < miny) miny = y;
        if (x > maxx) maxx = x;
        if (y > maxy) maxy = y;
      }
    }
  if (maxx < 0) return wxRect();
  return wxRect(minx, miny, maxx - minx + 1, maxy - miny + 1);
}

int countColour(const wxImage& img, const wxRect& rect, const wxColour& c) {
  int n = 0;
  wxRect r = rect.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (img.GetRed(x, y) == c.Red() && img.GetGreen(x, y) == c.Green() &&
          img.GetBlue(x, y) == c.Blue())
        ++n;
  return n;
}

wxImage grabClient(wxWindow* w) {
  w->Update();
  const wxSize cs = w->GetClientSize();
  const wxPoint org = w->ClientToScreen(wxPoint(0, 0));
  wxImage img(std::max(cs.x, 1), std::max(cs.y, 1));
  // Read the pixels back from the X server on a connection of our own: a
  // screen DC of the toolkit may keep showing an older picture.
  static Display* display = XOpenDisplay(nullptr);
  if (!display || cs.x <= 0 || cs.y <= 0) return img;
  XSync(display, False);
  XImage* xi = XGetImage(display, DefaultRootWindow(display), org.x, org.y, cs.x, cs.y, AllPlanes, ZPixmap);
  if (!xi) return img;
  for (int y = 0; y < cs.y; ++y)
    for (int x = 0; x < cs.x; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      img.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  XDestroyImage(xi);
  return img;
}

void flushEvents(int passes) {
  for (int i = 0; i < passes; ++i) {
    wxYield();
    if (wxTheApp) wxTheApp->ProcessIdle();
  }
}

}  // namespace nvtTest
