// The document view: a scrolled window that lays the text out at idle time.
#pragma once

#include <list>
#include <wx/scrolwin.h>
#include "model/nvtAtomWindow.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextManager.h"
#include "model/nvtTypes.h"
#include "view/nvtEditManager.h"
#include "view/nvtSearchManager.h"
#include "view/nvtSelectionManager.h"

class nvtTextWindow : public wxScrolledWindow, public nvtAtomWindow {
public:
  nvtTextWindow(wxWindow* parent, long id);
  ~nvtTextWindow() override;

  // Empties the document; the caller marks the window for update.
  virtual void clear();
  // Lays the text out for the client width and repaints.
  void update() override;

  nvtAtomList* getText() { return _textManager.getText(); }
  nvtTextManager* getTextManager() override { return &_textManager; }
  nvtEditManager* getEditManager() { return &_editManager; }
  nvtLinkManager* getLinkManager() { return &_linkManager; }
  nvtSelectionManager* getSelectionManager() { return &_selectionManager; }
  nvtSearchManager* getSearchManager() { return &_searchManager; }
  nvtGlyphStackerACIP* getGlyphStacker() { return _textManager.getGlyphStacker(); }

  // Marks the window: the next idle event lays the text out.
  void setNeedsUpdate() { _needsUpdate = true; _updating = true; }
  bool getNeedsUpdate() const { return _needsUpdate; }
  bool isUpdating() const { return _updating; }

  // Switches the mode: status text, pointer shape, text cursor.
  void setEditMode(nvtEditMode_t mode);
  nvtEditMode_t getEditMode() const { return _editMode; }
  bool isKeyDown() const { return _keyIsDown; }
  // Forgets a key held down: its release went to another window.
  void resetKeyGuard() { _keyIsDown = false; _shiftKeyIsDown = false; }
  // Takes the keyboard focus. The window has no children: the focus goes
  // to the window itself, also when the toolkit believes it is there
  // already (a frame that was disabled under a dialog can lose it silently).
  void SetFocus() override;
  bool isEditingNote() const { return _editingNote; }
  // Ends a note edit as a click would, the pane's text going into the note.
  void finishNoteEdit() {
    if (_editingNote) commitNote();
  }
  // Joins every current selection into one new hyperlink.
  void linkSelectedText();
  // Key-down actions of each mode. Empty on purpose in text mode: its keys
  // act on their character events.
  void doFreeEditKeys([[maybe_unused]] int key) {}
  void doLinkEditKeys(int key);

  // The visible part of the document, in document coordinates.
  wxRect getViewRect() const;
  // Repaints one atom's rectangle (document coordinates).
  void onAtomRefresh(const wxRect& rect) override;
  // Repaints the rows from first's through last's.
  bool refreshSpan(const nvtTextAtom& first, const nvtTextAtom& last) override;
  bool layoutPending() const override { return _needsUpdate; }
  void clearSelections() override { _selectionManager.clear(); }
  void paintSelections() override { _selectionManager.paint(); }
  void updateAtomUnderMouse();
  txtitr_t getAtomUnderMouse() const { return _atomUnderMouse; }
  txtitr_t getAtomClosestToMouse() const { return _atomClosestToMouse; }
  wxPoint getMousePos() const { return _mousePos; }

  // Edit menu commands; cut and paste do nothing.
  void cut() {}
  void copy();
  void paste() {}
  // Repeats the links of the selected passage on its later occurrences.
  void copyLinksFromTemplate();

  void scrollToCursor();
  void scrollToFound(bool next);
  // Empty on purpose: a hook with no visible effect, reached only from the root window.
  void test() {}

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnKeyChar(wxKeyEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseLeftBtnDown(wxMouseEvent& event);
  void OnMouseLeftBtnDblClk(wxMouseEvent& event);
  void OnMouseLeftBtnUp(wxMouseEvent& event);
  void OnMouseRightBtnDown(wxMouseEvent& event);
  void OnMouseRightBtnDblClk(wxMouseEvent& event);
  void OnMouseRightBtnUp(wxMouseEvent& event);
  void OnIdle(wxIdleEvent& event);
  // A key released while the focus was elsewhere never reaches the window:
  // the key-press guard starts afresh with every focus change.
  void OnFocusChange(wxFocusEvent& event);

private:
  // The atom before which a press at the mouse position puts the text
  // cursor: the closest atom, or the one after it right of its middle.
  txtitr_t cursorAtomAtMouse();
  void createNote(txtitr_t lineBreak);
  void openNote();
  void commitNote();
  // Commits the note for a press at pos (window coordinates).
  void commitNoteAt(const wxPoint& pos);

  // Called first by every key and mouse handler: a pending layout is done
  // before the event is handled. False when the event must be dropped.
  bool readyForInput();
  void scrollToShow(const wxRect& rect);
  // Asks for a repaint of the part of rect (document coordinates) in view,
  // unless one already asked for since the last paint holds it.
  void refreshArea(const wxRect& rect);

  nvtTextManager _textManager;
  nvtEditManager _editManager;
  nvtLinkManager _linkManager;
  nvtSelectionManager _selectionManager;
  nvtSearchManager _searchManager;
  nvtEditMode_t _editMode = nvtEM_TEXT;
  bool _keyIsDown = false;
  bool _shiftKeyIsDown = false;
  int _scrollRate = 20;
  bool _scrolledPage = false;
  int _prevTopOfWin = 0;
  bool _updating = false;
  bool _needsUpdate = false;
  bool _editingNote = false;
  bool _firstUpdate = true;
  txtitr_t _atomUnderMouse;
  txtitr_t _atomClosestToMouse;
  wxPoint _mousePos;
  // The largest area asked to be repainted since the last paint or idle
  // time (window coordinates), and the view start it was asked at: the
  // thousands of links of one step over one area ask once.
  wxRect _refreshAsked;
  wxPoint _refreshAskedAt;

  wxDECLARE_EVENT_TABLE();
};
