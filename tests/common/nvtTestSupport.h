// Small helpers shared by the tests.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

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
// Number of pixels of exactly this colour inside rect.
int countColour(const wxImage& img, const wxRect& rect, const wxColour& c);

// The client area of a window as it is on the screen.
wxImage grabClient(wxWindow* w);

// Runs the event loop until no events are pending (a few passes).
void flushEvents(int passes = 5);

}  // namespace nvtTest
