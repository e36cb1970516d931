#include "nvtTestSupport.h"

#include <cstdlib>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/utils.h>
#include "nvtTestPaths.h"
#include "script/nvtBundledFont.h"

namespace nvtTest {

wxString dataDir() { return dataPath(); }
wxString sourceDir() { return sourcePath(); }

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
  const wxSize cs = w->GetClientSize();
  const wxPoint org = w->ClientToScreen(wxPoint(0, 0));
  wxBitmap bmp(cs.x, cs.y, 24);
  {
    wxMemoryDC mdc(bmp);
    wxScreenDC sdc;
    mdc.Blit(0, 0, cs.x, cs.y, &sdc, org.x, org.y);
  }
  return bmp.ConvertToImage();
}

void flushEvents(int passes) {
  for (int i = 0; i < passes; ++i) {
    wxYield();
    if (wxTheApp) wxTheApp->ProcessIdle();
  }
}

}  // namespace nvtTest
