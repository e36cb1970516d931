// The text cursor of text mode.
#pragma once

#include <list>
#include <wx/gdicmn.h>
#include "model/nvtTypes.h"
#include "view/nvtCursorBlinker.h"

class wxDC;
class nvtTextWindow;

class nvtEditManager {
public:
  explicit nvtEditManager(nvtTextWindow* ownerWin);
  virtual ~nvtEditManager();

  nvtAtomList& text();
  txtitr_t getCursorPos() const { return _cursorPos; }
  wxPoint getCursorScreenPos() const { return _cursorScreenPos; }
  bool isCursorEnabled() const { return _cursorEnabled; }
  void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
  bool isCursorShowing() const { return _cursorShowing; }
  nvtCursorBlinker& getCursorBlinker() { return _cursorBlinker; }

  // Toggles the bar: flips _cursorShowing and repaints the bar's rectangle.
  void paintCursor();
  void setCursor(txtitr_t newPos, bool refresh, bool updateScreenPosX, bool updateScreenPosY);
  // Puts the cursor after the last atom without drawing (the document is emptied).
  void resetCursor();
  // The bar's rectangle in document coordinates.
  wxRect getCursorRect();

  // Paint pass: beginPaint before the text is drawn, endPaint after it
  // (the DC prepared for scrolling); the bar is drawn in endPaint.
  void beginPaint();
  void endPaint(wxDC& dc);

private:
  bool _cursorEnabled = false;
  bool _cursorShowing = false;
  nvtTextWindow* _ownerWin;
  txtitr_t _cursorPos;
  wxPoint _cursorScreenPos;
  nvtCursorBlinker _cursorBlinker;
  // A paint pass is running: toggles only change the state it draws.
  bool _painting = false;
  // The next paint is a blink: it draws the bar as it stands.
  bool _blinkPending = false;
};
