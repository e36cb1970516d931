// One range of a hyperlink.
#pragma once

#include "model/nvtTextBlock.h"

class wxDC;
class wxRect;

class nvtTextBlock_link : public nvtTextBlock {
public:
  // Sets the text colour of a linked atom and may fill its background.
  virtual void paint(wxDC& dc, const wxRect& rect);
  void prepareForDelete(nvtTextAtom* atom) override {}
};
