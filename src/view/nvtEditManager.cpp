#include "view/nvtEditManager.h"

#include <iterator>
#include <wx/dc.h>
#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "view/nvtTextWindow.h"

nvtEditManager::nvtEditManager(nvtTextWindow* ownerWin) : _ownerWin(ownerWin) {
  _cursorPos = text().end();
  _cursorBlinker.SetOwner(this);
  _cursorBlinker.Start(nvtCursorBlinker::kPeriodMs, false);
}

nvtEditManager::~nvtEditManager() {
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
  if (t.empty()) return wxRect(margin, margin / 2, 2, 24);
  const nvtTextAtom& last = t.back();
  const wxRect& r = last.getRect();
  if (last.getCtrlChar() == nvtCTRL_BREAK) return wxRect(margin, r.y + r.height, 2, r.height);
  return wxRect(r.x + r.width, r.y, 2, r.height);
}

void nvtEditManager::paintCursor() {
  if (!_cursorEnabled) return;
  _cursorShowing = !_cursorShowing;
  if (_painting) return;
  wxRect r = getCursorRect();
  _ownerWin->CalcScrolledPosition(r.x, r.y, &r.x, &r.y);
  _blinkPending = true;
  _ownerWin->RefreshRect(r, true);
}

void nvtEditManager::setCursor(txtitr_t newPos, bool refresh, bool updateScreenPosX,
                               bool updateScreenPosY) {
  if (newPos == _cursorPos) return;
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

void nvtEditManager::beginPaint() {
  _painting = true;
  if (_blinkPending) return;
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
