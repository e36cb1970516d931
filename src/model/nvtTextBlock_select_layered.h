// A selection of a Tibetan word with alternative lengths (its dictionary layers).
#pragma once

#include <vector>
#include "model/nvtTextBlock_select.h"

class nvtTextBlock_select_layered : public nvtTextBlock_select {
public:
  explicit nvtTextBlock_select_layered(nvtAtomList* text);
  ~nvtTextBlock_select_layered() override;

  using nvtTextBlock_select::paint;
  // The end of the current layer.
  txtitr_t getEnd() override;
  void paint(wxDC& dc, const wxRect& rect, bool startsLayer) override;
  // With layers: the atom lies in the first (shortest) layer.
  bool isReselect(txtitr_t atom) override;
  // Steps to the next shorter layer, wrapping to the longest.
  void cycleLayers() override;
  // pos is the last atom of a new, longer layer, which becomes current.
  void addLayer(txtitr_t pos) override;
  void resetNumLayersPainted() override { _numLayersPainted = 0; }
  wxString getLayerText() override;
  int getNumLayers() override { return _numLayers; }
  // Collapses the selection to its current layer, for good.
  void unlayer() override;
  // The last atom of layer (0 the shortest).
  txtitr_t getEnd(int layer) override;

protected:
  txtitr_t _endReselect;
  // The atoms this block marked as layer ends, shortest layer first. Another
  // selection may mark atoms of this one's range (after a collision), so the
  // block counts and clears only its own marks.
  std::vector<txtitr_t> _layerEnds;
  int _numLayersPainted;
  int _numLayers;
  int _curLayer;
};
