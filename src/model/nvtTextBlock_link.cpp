#include "model/nvtTextBlock_link.h"

#include <wx/dc.h>

void nvtTextBlock_link::paint(wxDC& dc, const wxRect& rect) {
  dc.SetTextForeground(*wxBLUE);
}
