// Layout of the atom list into rows, whole or from near the one change.
#include <iterator>
#include "model/nvtTextManager.h"

void nvtTextManager::noteChange(txtitr_t after, rowitr_t row) {
  if (_laidOutWidth < 0) return;
  if (_changeNoted || row == _row.end()) {
    forgetLayout();
    return;
  }
  _changeNoted = true;
  _changeAt = after;
  _changeRow = row;
}

void nvtTextManager::startRow(txtitr_t atom) {
  nvtRow r;
  r.setIndex(_nextRowIndex++);
  r.setAtomBegin(atom);
  r.setAtomEnd(atom);
  r.setRect(wxRect(0, 0, 0, 0));
  _row.insert(_rowInsertAt, r);
}

void nvtTextManager::endRow(txtitr_t rowEnd, rowitr_t row, int height, int y) {
  if (row == _row.end()) return;
  row->setAtomEnd(rowEnd);
  const wxRect& r = rowEnd->getRect();
  row->setRect(wxRect(_margin, y, r.x + r.width - 1 - _margin, height));
}

int nvtTextManager::arrangeText(int clientWidth) {
  const int limit = clientWidth - _margin;
  if (limit < 50) {
    if (_atomRemovedSinceLayout) dropRows();
    forgetLayout();
    return 0;
  }
  // One change at the same width: the rows before the change's row stay;
  // the layout starts one row earlier (a shortened word may move up).
  const bool near = _laidOutWidth == clientWidth && _changeNoted && !_textSwitchModes && !_row.empty();
  _atomRemovedSinceLayout = false;
  _textChangedSinceLayout = false;
  _visRangeStale = true;
  _changeNoted = false;

  int height;
  if (near) {
    const rowitr_t from = _changeRow == _row.begin() ? _changeRow : std::prev(_changeRow);
    const bool first = from == _row.begin();
    const txtitr_t a = first ? _text.begin() : from->getAtomBegin();
    _rowInsertAt = from;
    _nextRowIndex = from->getIndex();
    height = layoutFrom(a, from->getRect().y, first ? 0 : a->getIndex(), limit, true);
  } else {
    _row.clear();
    _rowInsertAt = _row.end();
    _nextRowIndex = 0;
    height = layoutFrom(_text.begin(), _margin / 2, 0, limit, false);
  }
  _rowInsertAt = _row.end();
  _textSwitchModes = false;
  _laidOutWidth = clientWidth;
  return height;
}

int nvtTextManager::layoutFrom(txtitr_t a, int y, int index, int limit, bool resync) {
  int x = _margin;
  int column = 0;
  bool rowOpen = false;
  bool afterBreak = false;           // the last row ended at a control atom
  bool passedChange = !resync;
  rowitr_t cur = _row.end();
  txtitr_t lastWrap = _text.end();  // last wrap point placed in the open row
  int rowMax = 0;                    // tallest atom placed in the open row
  int wrapMax = 0;                   // tallest atom up to and including lastWrap

  auto closeRow = [&](txtitr_t last, int height) {
    if (last->getCtrlChar() == nvtCTRL_PARAGRAPH) height += _spaceBetweenParagraphs;
    endRow(last, cur, height, y);
    y += height;
    x = _margin;
    rowOpen = false;
  };

  while (a != _text.end()) {
    nvtTextAtom& atom = *a;
    if (resync && a == _changeAt) passedChange = true;
    if (!rowOpen) {
      const rowitr_t old = atom.getRow();
      if (resync && passedChange && afterBreak && old != _row.end() && old->getAtomBegin() == a) {
        // From here on the last layout stands: the old rows before this one
        // go, and the rest only move.
        const int dy = y - old->getRect().y;
        const int dIndex = index - atom.getIndex();
        const int dRow = _nextRowIndex - old->getIndex();
        _row.erase(_rowInsertAt, old);
        for (rowitr_t r = old; r != _row.end(); ++r) {
          wxRect rr = r->getRect();
          rr.y += dy;
          r->setRect(rr);
          r->setIndex(r->getIndex() + dRow);
        }
        if (dy != 0 || dIndex != 0) {
          for (txtitr_t b = a; b != _text.end(); ++b) {
            b->setIndex(b->getIndex() + dIndex);
            if (dy != 0) b->setPos(wxPoint(b->getRect().x, b->getRect().y + dy));
          }
        }
        const wxRect last = _row.back().getRect();
        return last.y + last.height + kSpaceBelowText;
      }
    }
    atom.setNeedsRefresh(true);
    if (_textSwitchModes) prepareAtom(atom);

    if (!rowOpen) {
      startRow(a);
      cur = std::prev(_rowInsertAt);
      rowOpen = true;
      column = 0;
      lastWrap = _text.end();
      rowMax = 0;
      wrapMax = 0;
    }

    atom.setPos(wxPoint(x, y));
    atom.setIndex(index++);
    atom.setRow(cur);
    atom.setColumn(column++);
    const int w = atom.getWidth();
    const int h = atom.getHeight();

    if (x + w - 1 > limit && lastWrap != _text.end()) {
      // Take back everything after the last wrap point.
      txtitr_t wrap = lastWrap;
      closeRow(wrap, wrapMax);
      afterBreak = false;
      index = wrap->getIndex() + 1;
      a = std::next(wrap);
      continue;
    }
    if (h > rowMax) rowMax = h;
    const nvtCtrlChar_t ctrl = atom.getCtrlChar();
    if (ctrl == nvtCTRL_BREAK || ctrl == nvtCTRL_EOF || ctrl == nvtCTRL_PARAGRAPH) {
      closeRow(a, rowMax);
      afterBreak = true;
    } else {
      x += w;
      if (atom.isWordWrapPnt()) {
        lastWrap = a;
        wrapMax = rowMax;
      }
    }
    ++a;
  }
  if (rowOpen) closeRow(std::prev(_text.end()), rowMax);
  // No row of the last layout stands: every old row after the new ones goes.
  _row.erase(_rowInsertAt, _row.end());
  return y + kSpaceBelowText;
}
