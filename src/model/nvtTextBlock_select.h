// A selection: a range of atoms, each of which belongs to at most one selection.
#pragma once

#include "model/nvtTextBlock.h"

class nvtTextBlock_select : public nvtTextBlock {
public:
  explicit nvtTextBlock_select(nvtAtomList* text);
  ~nvtTextBlock_select() override;

  using nvtTextBlock::getEnd;
  using nvtTextBlock::paint;
  txtitr_t getEnd() override;

  // Draws the selection highlight over one atom's rectangle.
  virtual void paint(wxDC& dc, const wxRect& rect, bool startsLayer);
  // Whether a press on atom falls into the selection.
  virtual bool isReselect(txtitr_t atom);
  // Layer operations: a plain selection has no layers.
  virtual void cycleLayers() {}
  virtual void addLayer([[maybe_unused]] txtitr_t pos) {}
  virtual void resetNumLayersPainted() {}
  virtual wxString getLayerText() { return getText(); }
  virtual int getNumLayers() { return 0; }
  virtual void unlayer() {}
  virtual txtitr_t getEnd([[maybe_unused]] int layer) { return getEnd(); }

  // The selection colour; drawn as the bitwise AND with what lies beneath.
  static const wxColour& highlightColour();

private:
  bool updateTextAttachment() override;
  bool attachText(txtitr_t start, txtitr_t end);
  void detachText(txtitr_t start, txtitr_t end);
};
