#include "model/nvtTextBlock_select.h"

#include <iterator>
#include "model/nvtTextAtom.h"
#include "model/nvtTint.h"

nvtTextBlock_select::nvtTextBlock_select(nvtAtomList* text) : nvtTextBlock(text) {}

nvtTextBlock_select::~nvtTextBlock_select() { detachText(_start, _end); }

txtitr_t nvtTextBlock_select::getEnd() { return nvtTextBlock::getEnd(); }

const wxColour& nvtTextBlock_select::highlightColour() {
  static const wxColour colour(200, 200, 234);
  return colour;
}

void nvtTextBlock_select::paint(wxDC& dc, const wxRect& rect, [[maybe_unused]] bool startsLayer) {
  nvtTextBlock::paint(dc, rect);
  nvtTint::fill(dc, rect, highlightColour());
}

bool nvtTextBlock_select::isReselect(txtitr_t atom) {
  for (txtitr_t a = _start; a != _text->end(); ++a) {
    if (a == atom) return true;
    if (a == _end) break;
  }
  return false;
}

bool nvtTextBlock_select::attachText(txtitr_t start, txtitr_t end) {
  if (_empty) return true;
  for (txtitr_t a = start; a != _text->end(); ++a) {
    if (!a->attachSelectBlock(this)) {
      _collision = a;
      return false;
    }
    a->refresh();
    if (a == end) break;
  }
  return true;
}

void nvtTextBlock_select::detachText(txtitr_t start, txtitr_t end) {
  if (_empty) return;
  for (txtitr_t a = start; a != _text->end(); ++a) {
    a->detachSelectBlock(this);
    a->refresh();
    if (a == end) break;
  }
}

// Only the end that moved is touched, so that a drag repaints only the atoms
// at that end.
bool nvtTextBlock_select::updateTextAttachment() {
  if (_empty) return true;
  const txtitr_t none = _text->end();
  const txtitr_t S = _start, E = _end, Sp = _start_prev, Ep = _end_prev;

  if (Sp == S && Ep != S) {
    // Did the end grow or stay (Ep in (S, E])?
    bool grew = false;
    for (txtitr_t a = S; a != none; ++a) {
      if (a != S && a == Ep) grew = true;
      if (a == E) break;
    }
    if (grew) return Ep == E ? true : attachText(std::next(Ep), E);
    // The end moved back: release up to one atom beyond the old end.
    txtitr_t last = std::next(Ep) == none ? Ep : std::next(Ep);
    detachText(std::next(E), last);
    return true;
  }
  if (Ep == E && Sp != Ep) {
    // Did the start move back (Sp in [S, E))?
    bool back = false;
    for (txtitr_t a = S; a != none && a != E; ++a)
      if (a == Sp) back = true;
    if (back) return Sp == S ? true : attachText(S, std::prev(Sp));
    // The start moved forward: release from one atom before the old start.
    txtitr_t first = Sp == _text->begin() ? Sp : std::prev(Sp);
    if (S != _text->begin()) detachText(first, std::prev(S));
    return true;
  }
  detachText(Sp, Ep);
  return attachText(S, E);
}
