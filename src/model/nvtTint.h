// Highlights of one atom combined as the bitwise AND of their colours, computed
// here and filled in copy mode (Cairo device contexts ignore wxAND).
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

class nvtTint {
public:
  // The colour beneath an atom when its paint begins: the window background.
  static const wxColour& background();
  // Starts the paint of one atom over the background.
  static void begin();
  // Fills rect with the AND of tint and what lies beneath it so far.
  static void fill(wxDC& dc, const wxRect& rect, const wxColour& tint);
  // Fills rect as filling several tints in turn does, in one fill: all is
  // the AND of them, last the one that would be filled last.
  static void fill(wxDC& dc, const wxRect& rect, const wxColour& all, const wxColour& last);
  // Fills rect with the XOR of brush and what lies beneath (layer bars).
  static void fillXor(wxDC& dc, const wxRect& rect, const wxColour& brush);
  // What lies beneath at this point of the atom's paint.
  static const wxColour& current() { return _current; }
  // The last tint filled in this atom's paint; not Ok() when none was.
  static const wxColour& lastTint() { return _lastTint; }

  // The part of dc that drawing can reach (its clipping box, or all of it),
  // in logical coordinates: shapes far wider than a window are cut to it,
  // since the window system cannot hold their coordinates.
  static wxRect drawableArea(const wxDC& dc);

  static wxColour andOf(const wxColour& a, const wxColour& b);
  static wxColour xorOf(const wxColour& a, const wxColour& b);

private:
  static wxColour _current;
  static wxColour _lastTint;
};
