#include "model/nvtTint.h"

#include <wx/dc.h>

wxColour nvtTint::_current(255, 255, 255);
wxColour nvtTint::_lastTint;

const wxColour& nvtTint::background() {
  static const wxColour white(255, 255, 255);
  return white;
}

void nvtTint::begin() {
  _current = background();
  _lastTint = wxColour();
}

wxColour nvtTint::andOf(const wxColour& a, const wxColour& b) {
  return wxColour(a.Red() & b.Red(), a.Green() & b.Green(), a.Blue() & b.Blue());
}

wxColour nvtTint::xorOf(const wxColour& a, const wxColour& b) {
  return wxColour(a.Red() ^ b.Red(), a.Green() ^ b.Green(), a.Blue() ^ b.Blue());
}

namespace {

void fillCopy(wxDC& dc, const wxRect& rect, const wxColour& c) {
  dc.SetLogicalFunction(wxCOPY);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(c, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(rect);
}

}  // namespace

void nvtTint::fill(wxDC& dc, const wxRect& rect, const wxColour& tint) {
  _current = andOf(_current, tint);
  _lastTint = tint;
  fillCopy(dc, rect, _current);
}

void nvtTint::fillXor(wxDC& dc, const wxRect& rect, const wxColour& brush) {
  fillCopy(dc, rect, xorOf(_current, brush));
}
