// A selection over a range of atoms.
#pragma once

#include "model/nvtTextBlock.h"

class wxDC;
class wxRect;

class nvtTextBlock_select : public nvtTextBlock {
public:
  // Draws the selection highlight over one atom's rectangle.
  virtual void paint(wxDC& dc, const wxRect& rect, bool startsLayer) {}
  void prepareForDelete(nvtTextAtom* atom) override {}
};
