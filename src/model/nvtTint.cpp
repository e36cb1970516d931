/*
 * Keeps the colour beneath one atom's paint in shared static state: begin resets it to white, each
 * fill ANDs a tint into it and paints the result in copy mode, and fillXor paints without changing
 * it.
 */
#include "model/nvtTint.h"

#include <wx/dc.h>

// Shared by every atom's paint, so begin must run before an atom's first fill or the last atom's
// tints carry over.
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

// Per channel: (255,200,100) AND (128,255,100) gives (128,200,100), and white leaves any tint
// unchanged.
wxColour nvtTint::andOf(const wxColour& a, const wxColour& b) {
  return wxColour(a.Red() & b.Red(), a.Green() & b.Green(), a.Blue() & b.Blue());
}

wxColour nvtTint::xorOf(const wxColour& a, const wxColour& b) {
  return wxColour(a.Red() ^ b.Red(), a.Green() ^ b.Green(), a.Blue() ^ b.Blue());
}

wxRect nvtTint::drawableArea(const wxDC& dc) {
  wxRect clip;
  dc.GetClippingBox(clip);
  // An empty clipping box means no clipping: the whole device, its top-left converted to logical
  // coordinates.
  if (clip.IsEmpty()) clip = wxRect(wxPoint(dc.DeviceToLogicalX(0), dc.DeviceToLogicalY(0)), dc.GetSize());
  return clip;
}

namespace {

// Room around the drawable area, so that a cut shape's edges stay outside it.
const int kCutMargin = 16;

void fillCopy(wxDC& dc, const wxRect& rect, const wxColour& c) {
  dc.SetLogicalFunction(wxCOPY);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(c, wxBRUSHSTYLE_SOLID));
  // The highlight of one enormous atom is millions of pixels wide.
  const wxRect part = rect.Intersect(nvtTint::drawableArea(dc).Inflate(kCutMargin));
  if (!part.IsEmpty()) dc.DrawRectangle(part);
}

}  // namespace

void nvtTint::fill(wxDC& dc, const wxRect& rect, const wxColour& tint) {
  _current = andOf(_current, tint);
  _lastTint = tint;
  fillCopy(dc, rect, _current);
}

void nvtTint::fill(wxDC& dc, const wxRect& rect, const wxColour& all, const wxColour& last) {
  _current = andOf(_current, all);
  _lastTint = last;
  fillCopy(dc, rect, _current);
}

// _current and _lastTint stay as they were, so a later fill still ANDs over the colour beneath
// this bar.
void nvtTint::fillXor(wxDC& dc, const wxRect& rect, const wxColour& brush) {
  fillCopy(dc, rect, xorOf(_current, brush));
}
