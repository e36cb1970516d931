#include "model/nvtTextManager.h"

#include <algorithm>
#include <iterator>
#include <wx/dc.h>
#include "model/nvtAtomWindow.h"
#include "model/nvtShell.h"
#include "script/nvtFontManager.h"
#include "script/nvtTsekState.h"

nvtTextManager::nvtTextManager(nvtAtomWindow* ownerWin)
    : _textInWylieMode(false),
      _textSwitchModes(true),
      _noTibetanFonts(false),
      _textWasFound(false),
      _needsFullRefresh(true),
      _ownerWin(ownerWin),
      _glyphStacker(this) {
  if (!nvtFontManager::getInstance()->areTibetanFontsInstalled()) {
    _textInWylieMode = true;
    _noTibetanFonts = true;
  }
  init();
}

nvtTextManager::~nvtTextManager() {}

void nvtTextManager::init() {
  _margin = kMargin;
  _spaceBetweenParagraphs = kSpaceBetweenParagraphs;
  _visTxtRange_start = _text.begin();
  _visTxtRange_end = _text.end();
  _visRowRange_start = _row.begin();
  _visRowRange_end = _row.end();
  _textWasFound = false;
  _needsFullRefresh = true;
  _textSwitchModes = true;
}

void nvtTextManager::clear() {
  textChanged();
  forgetLayout();
  _text.clear();
  _row.clear();
  _atomRemovedSinceLayout = false;
  // The next document's Tibetan does not follow this one's.
  _glyphStacker.clear();
  init();
}

void nvtTextManager::prepareAtom(nvtTextAtom& atom) {
  if (_textInWylieMode)
    atom.setRenderWylie(true);
  else if (!atom.isUnstackable() && !atom.getWylieEditMode())
    atom.setRenderWylie(false);
  atom.setWylieDisplayMode(_textInWylieMode);
  atom.calcSize();
}

void nvtTextManager::addTextAtom(nvtTextAtom& atom) {
  atom.setOwnerWin(_ownerWin);
  atom.setRow(_row.end());
  prepareAtom(atom);
  _text.push_back(atom);
  textChanged();
  forgetLayout();
}

void nvtTextManager::addTextAtomAt(txtitr_t pos, nvtTextAtom& atom) {
  atom.setOwnerWin(_ownerWin);
  atom.setRow(_row.end());
  prepareAtom(atom);
  const txtitr_t inserted = _text.insert(pos, atom);
  textChanged();
  rowitr_t near = _row.end();
  if (pos != _text.end())
    near = pos->getRow();
  else if (inserted != _text.begin())
    near = std::prev(inserted)->getRow();
  noteChange(inserted, near);
  // The new atom, and the atoms after it, follow others than before.
  respaceFrom(inserted);
  respaceFrom(std::next(inserted));
  markEdited();
}

void nvtTextManager::markEdited() { nvtShell::get()->markEdited(); }

bool nvtTextManager::deleteTextAtomAt(txtitr_t pos) {
  if (pos == _text.end()) return false;
  if (_ownerWin) _ownerWin->clearSelections();
  pos->prepareForDelete();
  if (_visTxtRange_start == pos) _visTxtRange_start = _text.end();
  noteChange(std::next(pos), pos->getRow());
  const txtitr_t after = _text.erase(pos);
  textChanged();
  _atomRemovedSinceLayout = true;
  respaceFrom(after);
  if (_ownerWin)
    _ownerWin->update();
  else
    dropRows();
  markEdited();
  return true;
}

void nvtTextManager::moveText(txtitr_t pos, txtitr_t first, txtitr_t last) {
  _text.splice(pos, _text, first, last);
  textChanged();
  forgetLayout();
  // Three atoms follow others than before: the first moved, the one they now
  // stand before, and the one that followed them.
  respaceFrom(first);
  respaceFrom(pos);
  respaceFrom(last);
}

void nvtTextManager::respaceFrom(txtitr_t pos) {
  bool acrossLine = false;
  for (txtitr_t a = pos; a != _text.end(); ++a) {
    if (nvtTsekState::isSpace(*a)) {
      const bool wasBlank = nvtTsekState::isBlank(*a);
      _glyphStacker.kernSpace(*a, nvtTsekState::givesTsekAt(_text, a));
      prepareAtom(*a);
      if (nvtTsekState::isBlank(*a) == wasBlank) return;
      a->setNeedsRefresh(true);
      // The layout of the change stops at the first unchanged line.
      if (acrossLine) forgetLayout();
      return;
    }
    if (nvtTsekState::decides(*a)) return;
    acrossLine = acrossLine || a->isCtrl();
  }
}

void nvtTextManager::toggleWylieMode() {
  if (_noTibetanFonts) return;
  _textInWylieMode = !_textInWylieMode;
  _textSwitchModes = true;
}

void nvtTextManager::dropRows() {
  // Rows and the visible range may name atoms that have left the list.
  _row.clear();
  for (nvtTextAtom& a : _text) a.setRow(_row.end());
  _visTxtRange_start = _visTxtRange_end = _text.end();
  _visRowRange_start = _visRowRange_end = _row.end();
  _atomRemovedSinceLayout = false;
  forgetLayout();
}

void nvtTextManager::calcVisibleTextRange(const wxRect& view) {
  _visTxtRange_start = _visTxtRange_end = _text.end();
  _visRowRange_start = _visRowRange_end = _row.end();
  const int viewBottom = view.y + view.height - 1;
  _visRangeStale = false;
  rowitr_t r = _row.begin();
  for (; r != _row.end(); ++r) {
    const wxRect& rr = r->getRect();
    if (rr.y + rr.height - 1 > view.y) {
      _visRowRange_start = r;
      _visTxtRange_start = r->getAtomBegin();
      break;
    }
  }
  if (r == _row.end()) return;
  for (++r; r != _row.end(); ++r) {
    const wxRect& rr = r->getRect();
    if (rr.y + rr.height - 1 > viewBottom) {
      _visRowRange_end = r;
      _visTxtRange_end = std::next(r->getAtomEnd());
      break;
    }
  }
}

bool nvtTextManager::spanRows(const nvtTextAtom& first, const nvtTextAtom& last, int& top, int& bottom) {
  if (_textChangedSinceLayout || _row.empty()) return false;
  const rowitr_t from = first.getRow(), to = last.getRow();
  if (from == _row.end() || to == _row.end()) return false;
  top = from->getRect().y;
  bottom = to->getRect().y + to->getRect().height;
  return top < bottom;
}

txtitr_t nvtTextManager::findTextAt(const wxPoint& pos) {
  _textWasFound = false;
  if (_text.empty()) return _text.end();
  if (_visRowRange_start == _row.end()) return _text.begin();

  rowitr_t first = _visRowRange_start;
  rowitr_t last = _visRowRange_end != _row.end() ? _visRowRange_end : std::prev(_row.end());
  if (pos.y < first->getRect().y) return _text.begin();
  const wxRect lr = last->getRect();
  if (pos.y > lr.y + lr.height - 1) return std::prev(_text.end());

  int prev = 0;
  for (rowitr_t r = first;; ++r) {
    const wxRect rr = r->getRect();
    const int bottom = rr.y + rr.height - 1;
    if (rr.y <= pos.y && pos.y <= bottom) {
      const txtitr_t stop = std::next(r->getAtomEnd());
      for (txtitr_t a = r->getAtomBegin(); a != stop; ++a) {
        if (a->isInsideX(pos.x)) {
          _textWasFound = true;
          return a;
        }
        // x never decreases along a laid-out row: no later atom holds pos.x,
        // which keeps a hit test on a very long row short.
        if (a->getRect().x > pos.x && !_textChangedSinceLayout) break;
      }
      return pos.x < _margin ? r->getAtomBegin() : r->getAtomEnd();
    }
    if (prev <= pos.y && pos.y <= rr.y) return r->getAtomBegin();
    prev = bottom;
    if (r == last) break;
  }
  return _text.begin();
}

namespace {

// Ink may stand beyond an atom's rectangle: glyphs are drawn above its top,
// the codes of a stack after the first run past its width, and descenders
// reach below its row. Atoms this close to the painted area are painted too.
const int kInkOverhang = 128;

bool mayReach(const wxRect& atom, const wxRect& near) {
  return atom.x <= near.GetRight() && atom.x + std::max(atom.width, 0) >= near.x &&
         atom.y <= near.GetBottom() && atom.y + std::max(atom.height, 0) >= near.y;
}

}  // namespace

void nvtTextManager::paint(wxDC& dc) { paintAtoms(dc, nullptr); }

void nvtTextManager::paint(wxDC& dc, const wxRect& area) { paintAtoms(dc, &area); }

void nvtTextManager::paintAtoms(wxDC& dc, const wxRect* area) {
  if (_ownerWin) _ownerWin->paintSelections();
  // An area is drawn as a full pass draws it, also when only some of its
  // atoms asked for it: the area was cleared whole, and the ink of the atoms
  // beside them may reach into it. What falls outside the area is cut off by
  // the device context, which the window clips to it.
  const bool all = _needsFullRefresh || area;
  wxRect near;
  if (area) near = wxRect(*area).Inflate(kInkOverhang);
  if (area && !_textChangedSinceLayout && !_visRangeStale && _visRowRange_start != _row.end()) {
    paintRows(dc, near);
  } else {
    // The rows may not match the list: walk the visible atoms one by one.
    for (txtitr_t a = _visTxtRange_start; a != _visTxtRange_end && a != _text.end(); ++a) {
      if (area && !mayReach(a->getRect(), near)) continue;
      if (all) a->setNeedsRefresh(true);
      a->paint(dc);
    }
  }
  _needsFullRefresh = true;
}

void nvtTextManager::paintRows(wxDC& dc, const wxRect& near) {
  const rowitr_t stop = _visRowRange_end == _row.end() ? _row.end() : std::next(_visRowRange_end);
  for (rowitr_t r = _visRowRange_start; r != stop; ++r) {
    const wxRect& rr = r->getRect();
    if (rr.y > near.GetBottom()) break;  // rows go down the page
    if (rr.y + std::max(rr.height, 0) < near.y) continue;
    const txtitr_t last = r->getAtomEnd();
    for (txtitr_t a = r->getAtomBegin();; ++a) {
      const wxRect& ar = a->getRect();
      if (ar.x > near.GetRight()) break;  // x never decreases along a row
      if (ar.x + std::max(ar.width, 0) >= near.x) {
        a->setNeedsRefresh(true);
        a->paint(dc);
      }
      if (a == last) break;
    }
  }
}
