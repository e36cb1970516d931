// The text cursor of text mode and the character editing done at it.
#pragma once

#include <list>
#include <wx/gdicmn.h>
#include "model/nvtTypes.h"
#include "view/nvtCursorBlinker.h"

class wxDC;
class nvtTextAtom;
class nvtTextWindow;

class nvtEditManager {
public:
  explicit nvtEditManager(nvtTextWindow* ownerWin);
  virtual ~nvtEditManager();
  nvtEditManager(const nvtEditManager&) = delete;
  nvtEditManager& operator=(const nvtEditManager&) = delete;

  nvtAtomList& text();
  txtitr_t getCursorPos() const { return _cursorPos; }
  wxPoint getCursorScreenPos() const { return _cursorScreenPos; }
  bool isCursorEnabled() const { return _cursorEnabled; }
  void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
  bool isCursorShowing() const { return _cursorShowing; }

  // Toggles the bar: flips _cursorShowing and repaints the bar's rectangle.
  void paintCursor();
  void setCursor(txtitr_t newPos, bool refresh, bool updateScreenPosX, bool updateScreenPosY);
  // Puts the cursor after the last atom without drawing (the document is emptied).
  void resetCursor();
  // Puts the cursor on an atom without drawing, blinking or status line
  // (the atom it stood on is about to leave the list).
  void placeCursor(txtitr_t pos) { _cursorPos = pos; }
  // The bar's rectangle in document coordinates.
  wxRect getCursorRect();

  void moveCursorRight();
  void moveCursorLeft();
  void moveCursorUp();
  void moveCursorDown();

  // Inserts a typed character before the cursor.
  void insertChar(char c);
  // Inserts a line break before the cursor.
  void insertNewline();
  // Removes the atom before the cursor (delPrev) or the one at it.
  void deleteChar(bool delPrev);
  // Moves the rest of the cursor's line to the end of the line above.
  // False (nothing moved) when that cannot be done, also when a selection or
  // a link would be cut apart by the move.
  bool moveLineUp();

  // Paint pass: beginPaint before the text is drawn, endPaint after it
  // (the DC prepared for scrolling); the bar is drawn in endPaint.
  void beginPaint();
  void endPaint(wxDC& dc);

private:
  // The atom a new one is copied from: default at the end, else a neighbour
  // without its selection; keepLink keeps the neighbour's link inside a link.
  nvtTextAtom templateAtom(bool keepLink);
  void moveToRowOf(txtitr_t rowAtom, bool up);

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
