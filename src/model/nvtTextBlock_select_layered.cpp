/*
 * Keeps a selection with several candidate end atoms (layers), one of which is current. addLayer
 * records each new end, marks its atom as starting a layer and makes it current. getEnd and
 * getLayerText read the current end, and cycleLayers moves it. paint lights atoms up to that end
 * and draws a one-pixel XOR bar on marked atoms. unlayer clears the marks and shrinks the range to
 * the current end.
 */
#include "model/nvtTextBlock_select_layered.h"

#include "model/nvtTextAtom.h"
#include "model/nvtTint.h"

nvtTextBlock_select_layered::nvtTextBlock_select_layered(nvtAtomList* text)
    : nvtTextBlock_select(text),
      _endReselect(text->begin()),
      _numLayersPainted(0),
      _numLayers(0),
      _curLayer(0) {}

// No atom keeps a layer flag of a block that is gone.
nvtTextBlock_select_layered::~nvtTextBlock_select_layered() { unlayer(); }

void nvtTextBlock_select_layered::addLayer(txtitr_t pos) {
  if (pos == _text->end()) return;
  // Only the first layer's end bounds isReselect, which walks back from it.
  if (_numLayers == 0) _endReselect = pos;
  pos->setStartsLayer(true);
  _layerEnds.push_back(pos);
  _curLayer = _numLayers;
  ++_numLayers;
}

void nvtTextBlock_select_layered::cycleLayers() {
  // Steps down with wraparound: with three layers, 0 becomes 2, then 1, then 0.
  if (_numLayers > 0) _curLayer = _curLayer == 0 ? _numLayers - 1 : _curLayer - 1;
  refresh();
}

txtitr_t nvtTextBlock_select_layered::getEnd(int layer) {
  if (_empty) return firstAtom();
  if (_numLayers == 0) return nvtTextBlock::getEnd();
  // A layer with no recorded end falls back to the block's own end.
  if (layer >= 0 && layer < static_cast<int>(_layerEnds.size())) return _layerEnds[layer];
  return _end;
}

txtitr_t nvtTextBlock_select_layered::getEnd() { return getEnd(_curLayer); }

wxString nvtTextBlock_select_layered::getLayerText() {
  if (_empty) return wxString();
  if (_numLayers == 0) return getText();
  return getText(getEnd(_curLayer));
}

bool nvtTextBlock_select_layered::isReselect(txtitr_t atom) {
  if (_numLayers == 0) return nvtTextBlock_select::isReselect(atom);
  if (_empty || _endReselect == _text->end()) return false;
  for (txtitr_t a = _endReselect;; --a) {
    if (a == atom) return true;
    if (a == _start || a == _text->begin()) return false;
  }
}

void nvtTextBlock_select_layered::unlayer() {
  if (!_empty) {
    txtitr_t layerEnd = _end;
    // The current end is read before the marks are cleared.
    if (!_layerEnds.empty())
      layerEnd = _curLayer < static_cast<int>(_layerEnds.size()) ? _layerEnds[_curLayer] : _layerEnds.back();
    for (txtitr_t mark : _layerEnds) mark->setStartsLayer(false);
    // The whole old range is refreshed before setEnd shrinks it, so dropped atoms repaint too.
    for (txtitr_t a = _start; a != _text->end(); ++a) {
      a->refresh();
      if (a == _end) break;
    }
    if (layerEnd != _end) setEnd(layerEnd);
  }
  _layerEnds.clear();
  _numLayers = 0;
  _curLayer = 0;
  _numLayersPainted = 0;
  _endReselect = _end;
}

void nvtTextBlock_select_layered::paint(wxDC& dc, const wxRect& rect, bool startsLayer) {
  nvtTextBlock::paint(dc, rect);
  // The highlight follows the atom's place in the block (at or before the end
  // of the current layer), so a partial repaint shows what a full one does.
  bool lit = true;
  if (_numLayers > 0 && !_empty) {
    const txtitr_t layerEnd = getEnd(_curLayer);
    if (layerEnd != _end) {
      lit = false;
      for (txtitr_t a = _start; a != _text->end(); ++a) {
        // paint is given only a rectangle, so the atom is found by its rectangle, by identity or
        // equal value.
        if (&a->getRect() == &rect || a->getRect() == rect) {
          lit = true;
          break;
        }
        if (a == layerEnd) break;
      }
    }
  }
  if (lit) nvtTint::fill(dc, rect, highlightColour());
  if (startsLayer && _numLayers > 0) {
    ++_numLayersPainted;
    // The bar uses the last tint filled when it is valid, otherwise the highlight colour.
    const wxColour brush = nvtTint::lastTint().IsOk() ? nvtTint::lastTint() : highlightColour();
    nvtTint::fillXor(dc, wxRect(rect.x + rect.width - 1, rect.y, 1, rect.height), brush);
  }
}
