/*
 * Keeps the text cursor as a position in the atom list and edits the text at it through the text
 * manager. The blink timer and the paint passes share _cursorShowing, _blinkPending and _painting.
 * A tick flips the state and refreshes the bar's rectangle, and that paint draws the bar in
 * endPaint. Up and down moves follow a remembered screen column.
 */
#include "view/nvtEditManager.h"

#include <iterator>
#include <wx/dc.h>
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "model/nvtTextManager.h"
#include "view/nvtTextWindow.h"

namespace {

// Whether some block covers both an atom and the one after it.
bool spansNext(txtitr_t atom) {
  // A selection that does not end at this atom goes on to the next one.
  nvtTextBlock_select* sel = atom->getSelectBlock();
  return (sel && sel->getEnd() != atom) || nvtTextBlock_link::across(atom);
}

}  // namespace

nvtEditManager::nvtEditManager(nvtTextWindow* ownerWin) : _ownerWin(ownerWin) {
  _cursorPos = text().end();
  _cursorBlinker.SetOwner(this);
  _cursorBlinker.Start(nvtCursorBlinker::kPeriodMs, false);
}

nvtEditManager::~nvtEditManager() {
  // Detached first, so no tick calls back into a manager being destroyed.
  _cursorBlinker.SetOwner(nullptr);
  _cursorBlinker.Stop();
}

nvtAtomList& nvtEditManager::text() { return *_ownerWin->getText(); }

wxRect nvtEditManager::getCursorRect() {
  nvtAtomList& t = text();
  if (_cursorPos != t.end()) {
    const wxRect& r = _cursorPos->getRect();
    return wxRect(r.x, r.y, 2, r.height);
  }
  const int margin = _ownerWin->getTextManager()->getTextStartPt().x;
  // Empty text gives a bar 24 high at the text start; for example, a margin of 20 gives (20, 10,
  // 2, 24).
  if (t.empty()) return wxRect(margin, margin / 2, 2, 24);
  const nvtTextAtom& last = t.back();
  const wxRect& r = last.getRect();
  // After a final line break, the bar opens the next line at the margin.
  if (last.getCtrlChar() == nvtCTRL_BREAK) return wxRect(margin, r.y + r.height, 2, r.height);
  return wxRect(r.x + r.width, r.y, 2, r.height);
}

void nvtEditManager::paintCursor() {
  if (!_cursorEnabled) return;
  _cursorShowing = !_cursorShowing;
  if (_painting) return;
  wxRect r = getCursorRect();
  _ownerWin->CalcScrolledPosition(r.x, r.y, &r.x, &r.y);
  // Marks the coming paint as a blink, so beginPaint neither restarts the timer nor toggles again.
  _blinkPending = true;
  _ownerWin->RefreshRect(r, true);
}

// The cursor is always repainted where it goes: refresh asks for nothing more.
void nvtEditManager::setCursor(txtitr_t newPos, [[maybe_unused]] bool refresh, bool updateScreenPosX,
                               bool updateScreenPosY) {
  if (newPos == _cursorPos) return;
  // Hides the bar at the old place, restarts the period, then shows the bar at the new place, so a
  // moved cursor starts shown when the cursor is enabled.
  if (_cursorShowing) paintCursor();
  _cursorPos = newPos;
  _cursorBlinker.Start(nvtCursorBlinker::kPeriodMs, false);
  if (!_cursorShowing) paintCursor();
  if (newPos == text().end()) return;
  newPos->debug();
  if (updateScreenPosX) _cursorScreenPos.x = newPos->getRect().x;
  if (updateScreenPosY) _cursorScreenPos.y = newPos->getRect().y;
}

void nvtEditManager::resetCursor() { _cursorPos = text().end(); }

void nvtEditManager::moveCursorRight() {
  if (_cursorPos != text().end()) setCursor(std::next(_cursorPos), true, true, true);
}

void nvtEditManager::moveCursorLeft() {
  if (_cursorPos != text().begin()) setCursor(std::prev(_cursorPos), true, true, true);
}

void nvtEditManager::moveToRowOf(txtitr_t rowAtom, bool up) {
  std::list<nvtRow>& rows = *_ownerWin->getTextManager()->getRows();
  // A cursor after the last atom counts as being on the last row. An atom whose row iterator is
  // the list end has not been laid out.
  rowitr_t row = rowAtom == text().end() ? std::prev(rows.end()) : rowAtom->getRow();
  if (row == rows.end()) return;  // not laid out
  if (up && row == rows.begin()) return;
  rowitr_t target = up ? std::prev(row) : std::next(row);
  if (target == rows.end()) return;
  // The point is one pixel below the target row's top, at the remembered column. Leaving x
  // unchanged keeps that column over repeated moves.
  const wxPoint p(_cursorScreenPos.x, target->getRect().y + 1);
  setCursor(_ownerWin->getTextManager()->findTextAt(p), true, false, true);
}

void nvtEditManager::moveCursorUp() {
  if (text().empty() || _ownerWin->getTextManager()->getRows()->empty()) return;
  moveToRowOf(_cursorPos, true);
}

void nvtEditManager::moveCursorDown() {
  if (_cursorPos == text().end()) return;
  moveToRowOf(_cursorPos, false);
}

nvtTextAtom nvtEditManager::templateAtom(bool keepLink) {
  nvtAtomList& t = text();
  if (_cursorPos == t.end()) return nvtTextAtom();
  const bool first = _cursorPos == t.begin();
  const txtitr_t from = first ? _cursorPos : std::prev(_cursorPos);
  // Copies the atom before the cursor, or the cursor's own atom at the start, without its
  // selection.
  nvtTextAtom atom = *from;
  atom.detachSelectBlock(atom.getSelectBlock());
  // Inside a link the new atom joins it; after the link's last atom it does
  // not, but it stays inside every enclosing link that goes on past it.
  atom.setLinkBlock(first || !keepLink ? nullptr : nvtTextBlock_link::across(from));
  return atom;
}

void nvtEditManager::insertChar(char c) {
  nvtTextAtom atom = templateAtom(true);
  atom.resetDefaults();
  // Goes through unsigned char, so bytes from 0x80 up become U+0080 to U+00FF instead of negative
  // values.
  atom.setLetters(wxString(wxUniChar(static_cast<unsigned char>(c))));
  _ownerWin->getTextManager()->addTextAtomAt(_cursorPos, atom);
}

void nvtEditManager::insertNewline() {
  // A line break inside a link lies in it like any typed atom: a block covers
  // every atom of its range, and its chain must say so.
  nvtTextAtom atom = templateAtom(true);
  atom.resetDefaults();
  atom.setCtrlChar(nvtCTRL_BREAK);
  atom.setLetters(" ");
  atom.setTibetanGlyphs(nvtTextAtom::kBlankStack);
  _ownerWin->getTextManager()->addTextAtomAt(_cursorPos, atom);
}

void nvtEditManager::deleteChar(bool delPrev) {
  nvtAtomList& t = text();
  nvtTextManager* tm = _ownerWin->getTextManager();
  if (delPrev) {
    if (_cursorPos == t.begin()) return;
    tm->deleteTextAtomAt(std::prev(_cursorPos));
    return;
  }
  if (_cursorPos == t.end()) return;
  const txtitr_t victim = _cursorPos;
  // The cursor moves to the next atom before the old one is removed, so it does not refer to the
  // deleted atom.
  _cursorPos = std::next(_cursorPos);
  tm->deleteTextAtomAt(victim);
}

bool nvtEditManager::moveLineUp() {
  nvtAtomList& t = text();
  if (_cursorPos == t.end() || _cursorPos->getCtrlChar() == nvtCTRL_BREAK) return false;
  txtitr_t target = _cursorPos;
  do {
    if (target == t.begin()) return false;
    --target;
  } while (target->getCtrlChar() != nvtCTRL_BREAK);
  // The run goes from the cursor's atom up to the next line break, and a last line without a break
  // cannot move. For a, b, BREAK, c, d, BREAK with the cursor on d, target is the first break and
  // the run is just d.
  txtitr_t runEnd = std::next(_cursorPos);
  while (runEnd != t.end() && runEnd->getCtrlChar() != nvtCTRL_BREAK) ++runEnd;
  if (runEnd == t.end()) return false;
  // A block over either end of the run, or over the target line break,
  // would end up with its atoms out of order.
  if (target != t.begin() && spansNext(std::prev(target))) return false;
  if (spansNext(std::prev(_cursorPos)) || spansNext(std::prev(runEnd))) return false;
  _ownerWin->getTextManager()->moveText(target, _cursorPos, runEnd);
  nvtShell::get()->markEdited();
  return true;
}

void nvtEditManager::beginPaint() {
  _painting = true;
  if (_blinkPending) return;
  // Any paint that is not a blink restarts the period and hides the bar for the pass. endPaint
  // shows it again, so the bar is visible after other repaints.
  _cursorBlinker.Start(nvtCursorBlinker::kPeriodMs, false);
  if (_cursorShowing) paintCursor();
}

void nvtEditManager::endPaint(wxDC& dc) {
  if (!_blinkPending && !_cursorShowing) paintCursor();
  _blinkPending = false;
  _painting = false;
  if (!_cursorEnabled || !_cursorShowing) return;
  const wxRect r = getCursorRect();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawRectangle(r);
}
