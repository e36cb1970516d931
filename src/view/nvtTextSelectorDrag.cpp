// The mouse side of the text selector: simple selections and drags.
#include <iterator>
#include "model/nvtRow.h"
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_select.h"
#include "view/nvtTextSelector.h"

void nvtTextSelector::beginSimple(txtitr_t atom, wxPoint pos) {
  if (atom == _text->end()) return;
  txtitr_t anchor = atom;
  if (atom->isRightSide(pos) && ++anchor == _text->end()) anchor = atom;
  _selAnchor = anchor;
  reset();
  _selSimple = true;
  _selecting = true;
}

void nvtTextSelector::startDrag(txtitr_t atom) {
  _selecting = true;
  freeze();
  // Step outwards from both ends at once: the anchor is the end farther
  // from the pointer.
  const txtitr_t first = _curSel->getStart();
  const txtitr_t last = _curSel->getEnd();
  txtitr_t back = first, fwd = last;
  for (;;) {
    if (back == atom) {
      _selAnchor = last;
      return;
    }
    if (fwd == atom) {
      _selAnchor = first;
      return;
    }
    const bool backDone = back == _text->begin();
    if (fwd != _text->end()) ++fwd;
    if (!backDone) --back;
    if (backDone && fwd == _text->end()) break;
  }
  _selAnchor = first;  // inside the range but not held: extend forward
}

void nvtTextSelector::drag(txtitr_t atom, wxPoint pos) {
  if (atom == _text->end()) {
    _selSimple = false;
    _selecting = false;
    return;
  }
  if (!_selecting) {
    if (!_curSel || atom->getSelectBlock() == _curSel || _curSel->isEmpty()) return;
    startDrag(atom);
    return;
  }
  if (_selAnchor == _text->end()) return;
  const wxRect a = _selAnchor->getRect();
  const wxRect r = _selAnchor->getRow()->getRect();
  const bool forward = (pos.x >= a.x && pos.y >= r.y) || (pos.x < a.x && pos.y > r.y + r.height - 1);
  const bool right = atom->isRightSide(pos);
  txtitr_t first, last;
  if (forward) {
    if (atom == _selAnchor && !right) {
      reset();
      nvtShell::get()->clearDefText();
      return;
    }
    // Over the top or bottom margin the closest atom can lie on the far
    // side of the anchor: such a motion selects nothing new.
    if (atom->getIndex() < _selAnchor->getIndex()) return;
    first = _selAnchor;
    last = right ? atom : std::prev(atom);
  } else {
    if (atom == _selAnchor || atom->getIndex() > _selAnchor->getIndex()) return;
    if (_selSimple && _selAnchor == _text->begin()) return;
    last = _selSimple ? std::prev(_selAnchor) : _selAnchor;
    if (right && atom == last) {
      reset();
      return;
    }
    first = right ? std::next(atom) : atom;
  }
  if (!_curSel) _curSel = new nvtTextBlock_select(_text);
  const bool moved = _curSel->isEmpty() ||
                     (forward ? _curSel->getEnd() != last : _curSel->getStart() != first);
  if (!_curSel->setRange(first, last)) {
    cutBack(forward, first, last);
    return;
  }
  if (moved && !_selSimple) _curSel->define();
}

void nvtTextSelector::cutBack(bool forward, txtitr_t first, txtitr_t last) {
  if (forward) {
    const txtitr_t hit = _curSel->getCollision();
    if (hit == first) {
      reset();
      return;
    }
    _curSel->setRange(first, std::prev(hit));
    return;
  }
  // Growing backwards the attachment stops at the foreign atom nearest the
  // new start; the cut belongs at the one nearest the anchor, and the atoms
  // between are attached afresh.
  for (txtitr_t hit = last;; --hit) {
    nvtTextBlock_select* owner = hit->getSelectBlock();
    if (owner && owner != _curSel) {
      reset();
      if (hit != last) selectPlain(std::next(hit), last);
      return;
    }
    if (hit == first) return;
  }
}
