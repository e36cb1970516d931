/*
 * Implements the base range block: a start and an end iterator into an atom list, both inclusive,
 * plus the range last applied, which lets a subclass leave the atoms it marked before. Range
 * changes go through applyRange, which calls the subclass's updateTextAttachment only when the
 * range differs from the last one. Sizes are remembered and counted again after either a range
 * change or a bump of the shared static generation in textChanged. Before an atom is deleted,
 * prepareForDelete moves every end that names it onto a remaining atom, or empties the block.
 */
#include "model/nvtTextBlock.h"

#include "model/nvtAtomWindow.h"
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"

nvtTextBlock::nvtTextBlock(nvtAtomList* text)
    : _start(text->begin()),
      _start_prev(text->begin()),
      _end(text->begin()),
      _end_prev(text->begin()),
      _collision(text->begin()),
      _text(text),
      _marked(false),
      _empty(true) {}

nvtTextBlock::~nvtTextBlock() {}

unsigned nvtTextBlock::_textGeneration = 0;

bool nvtTextBlock::setRange(txtitr_t start, txtitr_t end) { return applyRange(start, end, -1); }

bool nvtTextBlock::setCountedRange(txtitr_t start, txtitr_t end, int size) { return applyRange(start, end, size); }

bool nvtTextBlock::applyRange(txtitr_t start, txtitr_t end, int size) {
  // Same only when the block already holds a range and both ends equal the last ones; then the
  // given size is dropped and the atoms keep their attachment untouched.
  const bool same = !_empty && start == _start_prev && end == _end_prev;
  _start = start;
  _end = end;
  _empty = false;
  bool ok = true;
  if (!same) {
    _size = size;
    _sizeGeneration = _textGeneration;
    ok = updateTextAttachment();
  }
  // Recorded after the attachment, so the next change can tell which atoms carry the block now.
  _start_prev = _start;
  _end_prev = _end;
  return ok;
}

// Skips updateTextAttachment, so the caller must already have registered the block in these atoms.
void nvtTextBlock::holdRange(txtitr_t start, txtitr_t end, int size) {
  _start = _start_prev = start;
  _end = _end_prev = end;
  _empty = false;
  _size = size;
  _sizeGeneration = _textGeneration;
}

bool nvtTextBlock::atOrBefore(txtitr_t a, txtitr_t b) const {
  for (txtitr_t i = a; i != _text->end(); ++i)
    if (i == b) return true;
  return false;
}

bool nvtTextBlock::checkRange(txtitr_t& start, txtitr_t& end) {
  // Walks from the list's start: meeting start first means the order is right (start == end counts
  // as right); meeting end first, or neither, resets start.
  for (txtitr_t i = _text->begin(); i != _text->end(); ++i) {
    if (i == start) return true;
    if (i == end) break;
  }
  start = firstAtom();
  return false;
}

txtitr_t nvtTextBlock::getStart() { return _empty ? firstAtom() : _start; }

txtitr_t nvtTextBlock::getEnd() { return _empty ? firstAtom() : _end; }

txtitr_t nvtTextBlock::getCollision() { return _collision; }

void nvtTextBlock::setEnd(txtitr_t end) { setRange(_start, end); }

void nvtTextBlock::setStart(txtitr_t start) { setRange(start, _end); }

void nvtTextBlock::incEnd() {
  if (_end != _text->end()) ++_end;
  forgetSize();
}

void nvtTextBlock::decEnd() {
  if (_end != _text->begin()) --_end;
  forgetSize();
}

int nvtTextBlock::getSize() {
  if (_empty) return 0;
  if (_size >= 0 && _sizeGeneration == _textGeneration) return _size;
  int steps = 0;
  // start == end gives 0; an end never reached from start counts steps up to the list's end.
  for (txtitr_t a = _start; a != _text->end() && a != _end; ++a) ++steps;
  _size = steps;
  _sizeGeneration = _textGeneration;
  return steps;
}

nvtLanguage_t nvtTextBlock::getLanguage() {
  // An emptied block names no atom.
  if (_empty || _start == _text->end()) return nvtLANG_NONE;
  return _start->getLanguage();
}

wxString nvtTextBlock::getText() { return getText(_end); }

wxString nvtTextBlock::getText(txtitr_t end) {
  wxString s;
  if (_empty) return s;
  // Counted first, so that a word of millions of letters is built in place.
  size_t length = 0;
  // The end is included; an end that lies before start is never met, so the walk runs to the
  // list's end.
  for (txtitr_t a = _start; a != _text->end(); ++a) {
    length += a->letters().size();
    if (a == end) break;
  }
  s.reserve(length);
  for (txtitr_t a = _start; a != _text->end(); ++a) {
    a->letters().appendTo(s);
    if (a == end) break;
  }
  return s;
}

void nvtTextBlock::refresh() {
  if (_empty) return;
  refreshAtoms(_start, _end);
}

void nvtTextBlock::refreshAtoms(txtitr_t first, txtitr_t last) {
  // An end at the list's end names no atom, as after the block empties, so there is nothing to
  // repaint.
  if (first == _text->end() || last == _text->end()) return;
  // A block of a nest may hold the whole document: its window repaints the
  // rows it spans without a visit to each of its atoms.
  nvtAtomWindow* win = first->getOwnerWin();
  if (win && win == last->getOwnerWin() && win->refreshSpan(*first, *last)) return;
  for (txtitr_t a = first; a != _text->end(); ++a) {
    a->refresh();
    if (a == last) break;
  }
}

void nvtTextBlock::paint([[maybe_unused]] wxDC& dc, [[maybe_unused]] const wxRect& rect) {
  // No block is ever marked, so there is nothing of the block's own to draw.
}

namespace {

bool names(txtitr_t it, txtitr_t listEnd, const nvtTextAtom* atom) {
  return it != listEnd && &*it == atom;
}

}  // namespace

void nvtTextBlock::prepareForDelete(const nvtTextAtom* atom) {
  const txtitr_t none = _text->end();
  if (names(_collision, none, atom)) _collision = none;
  if (_empty) return;
  forgetSize();
  const bool isStart = names(_start, none, atom);
  const bool isEnd = names(_end, none, atom);
  if (isStart && isEnd) {
    // The block empties; no position may name the atom that leaves.
    _empty = true;
    _start = _end = _start_prev = _end_prev = none;
    return;
  }
  // The ends move inward onto remaining atoms, keeping the range inclusive.
  if (isStart) ++_start;
  if (isEnd) --_end;
  // The atoms still carrying the block are the old ones less this one.
  const bool prevStart = names(_start_prev, none, atom);
  const bool prevEnd = names(_end_prev, none, atom);
  if (prevStart && prevEnd) {
    _start_prev = _start;
    _end_prev = _end;
  } else if (prevStart) {
    ++_start_prev;
  } else if (prevEnd) {
    --_end_prev;
  }
}

void nvtTextBlock::define() {
  if (getLanguage() == nvtLANG_TIBETAN) nvtShell::get()->define(getText(), false);
}

bool nvtTextBlock::textMatches(const wxString& text, nvtLanguage_t language) {
  if (getLanguage() != language) return false;
  // Tibetan letters must match exactly; other text matches case-insensitively.
  if (language == nvtLANG_TIBETAN) return getText() == text;
  return getText().CmpNoCase(text) == 0;
}
