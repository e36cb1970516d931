// The text window's key and mouse map and its edit modes.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <wx/cursor.h>
#include "model/nvtShell.h"
#include "view/nvtTextWindow.h"

namespace {

nvtShell& shell() { return *nvtShell::get(); }

bool isBreak(txtitr_t atom) { return atom->getCtrlChar() == nvtCTRL_BREAK; }

// No status bar shows more letters than this: an atom of millions (one
// enormous syllable) gives it only these, as its first ones.
const size_t kStatusLetters = 1024;

wxString statusLetters(const nvtTextAtom& atom) {
  const nvtAtomLetters& letters = atom.letters();
  return letters.str(0, std::min(letters.size(), kStatusLetters));
}

}  // namespace

// Link mode paints a cursor that is still showing once more before disabling it, while text mode
// enables the cursor before painting it. The mode name goes to status slot 1, and OnMouseMove
// writes the atom's letters to slot 0, so neither overwrites the other.
void nvtTextWindow::setEditMode(nvtEditMode_t mode) {
  _editMode = mode;
  if (mode == nvtEM_LINK) {
    shell().showStatus("Link Edit Mode", 1);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    if (_editManager.isCursorShowing()) _editManager.paintCursor();
    _editManager.setCursorEnabled(false);
  } else {
    shell().showStatus("Text Edit Mode", 1);
    SetCursor(wxCursor(wxCURSOR_IBEAM));
    _selectionManager.clear();
    _editManager.setCursorEnabled(true);
    if (_editManager.isCursorShowing()) _editManager.paintCursor();
  }
}

void nvtTextWindow::copy() { _selectionManager.copy(); }

// Called only from OnKeyDown with key-down codes, so letters arrive as capitals. X, D and Space
// change links and are ignored while a note is being edited; the other keys only move, cycle or
// copy, so they work at any time.
void nvtTextWindow::doLinkEditKeys(int key) {
  // While a note is edited nothing may replace the pane's text.
  const bool free = !_editingNote;
  switch (key) {
    case 'X':
      if (free) _linkManager.unlink(_selectionManager);
      break;
    case 'D':
      if (free) _linkManager.deleteFocusedLink();
      break;
    case WXK_RETURN:
      _selectionManager.cycleLayers();
      break;
    case WXK_LEFT:
      _selectionManager.prevWord();
      break;
    case WXK_RIGHT:
      _selectionManager.nextWord();
      break;
    case WXK_SPACE:
      if (free) linkSelectedText();
      break;
    case WXK_F4:
      shell().wordToClipboard();
      break;
    default:
      break;
  }
}

// setNeedsUpdate sets both flags and update() clears _needsUpdate first. So _updating without
// _needsUpdate means an update() is already running, and an event arriving inside it is dropped.
// Otherwise the pending layout is done now, and the event goes ahead only if that layout left
// _updating cleared.
bool nvtTextWindow::readyForInput() {
  if (!_updating) return true;
  // Inside a layout nothing is stable enough to act on.
  if (!_needsUpdate) return false;
  update();
  return !_updating;
}

// _keyIsDown is cleared only by a key release or a focus change, so a held key acts once, not on
// every repeat. A key other than Shift pressed with Shift held clears it first. Without that,
// Shift's own press would block Shift+F8.
void nvtTextWindow::OnKeyDown(wxKeyEvent& event) {
  if (!readyForInput()) return;
  const int key = event.GetKeyCode();
  if (event.ShiftDown()) {
    _shiftKeyIsDown = true;
    if (key != WXK_SHIFT) _keyIsDown = false;
  } else {
    _shiftKeyIsDown = false;
  }
  if (!_keyIsDown) {
    switch (key) {
      case WXK_F6:
        _textManager.toggleWylieMode();
        setNeedsUpdate();
        break;
      case WXK_F8:
        setEditMode(_editMode == nvtEM_LINK ? nvtEM_TEXT : nvtEM_LINK);
        break;
      case WXK_ESCAPE:
        _selectionManager.clear();
        _linkManager.clearMarked();
        break;
      default:
        break;
    }
    if (_editMode == nvtEM_TEXT) {
      doFreeEditKeys(key);
    } else {
      // Letter keys act alone: Ctrl-X and the like belong to the menus.
      const bool letter = key >= 'A' && key <= 'Z';
      // Keys that are not letters always reach doLinkEditKeys. Letters reach it only without Ctrl
      // or Alt: plain X unlinks, while Ctrl+X is left to the menus.
      if (!letter || !(event.ControlDown() || event.AltDown())) doLinkEditKeys(key);
    }
  }
  // The guard is set even for keys handled above. Skipping lets the toolkit go on to the character
  // event that OnKeyChar handles.
  _keyIsDown = true;
  event.Skip();
}

void nvtTextWindow::OnKeyUp(wxKeyEvent& event) {
  if (!readyForInput()) return;
  _keyIsDown = false;
  _shiftKeyIsDown = false;
  event.Skip();
}

void nvtTextWindow::OnKeyChar(wxKeyEvent& event) {
  if (!readyForInput()) return;
  const int key = event.GetKeyCode();
  if (_editMode == nvtEM_LINK) {
    if (key == WXK_LEFT || key == WXK_RIGHT)
      scrollToFound(key == WXK_RIGHT);
    else
      event.Skip();
    return;
  }

  // Any character in text mode forgets the pointer's atom; the next mouse move or layout finds it
  // again.
  _atomUnderMouse = getText()->end();
  // Only the top of the view is recorded here; the toolkit scrolls. OnScroll then sees
  // _scrolledPage and moves the cursor by the distance scrolled: from a top of 0 to one of 400,
  // its screen y grows by 427.
  if (key == WXK_PAGEUP || key == WXK_PAGEDOWN) {
    _scrolledPage = true;
    _prevTopOfWin = getViewRect().y;
    event.Skip();
    return;
  }
  // Only the printable characters of the "C" locale are typed; with Alt or
  // Ctrl they are the menus' mnemonics and accelerators.
  if (key >= 32 && key <= 126 && std::isprint(key) && !event.HasModifiers()) {
    _selectionManager.clear();
    _linkManager.clearMarked();
    _editManager.insertChar(static_cast<char>(key));
    scrollToCursor();
    setNeedsUpdate();
    return;
  }
  switch (key) {
    case WXK_LEFT:
      _editManager.moveCursorLeft();
      scrollToCursor();
      break;
    case WXK_RIGHT:
      _editManager.moveCursorRight();
      scrollToCursor();
      break;
    case WXK_UP:
      scrollToCursor();
      _editManager.moveCursorUp();
      break;
    case WXK_DOWN:
      scrollToCursor();
      _editManager.moveCursorDown();
      break;
    // _shiftKeyIsDown comes from OnKeyDown. Both branches change the rows, so both ask for a
    // layout.
    case WXK_RETURN:
      if (_shiftKeyIsDown) {
        _editManager.moveLineUp();
      } else {
        _editManager.insertNewline();
        scrollToCursor();
      }
      setNeedsUpdate();
      break;
    case WXK_BACK:
      _editManager.deleteChar(true);
      scrollToCursor();
      break;
    case WXK_DELETE:
      _editManager.deleteChar(false);
      scrollToCursor();
      break;
    default:
      event.Skip();
      break;
  }
}

// Example: for an atom at x 100 with width 20, a pointer at x 111 gives the next atom and one at x
// 110 keeps this atom. A control atom is never stepped past. The result can be the end of the text
// when the closest atom is the last one.
txtitr_t nvtTextWindow::cursorAtomAtMouse() {
  txtitr_t atom = _atomClosestToMouse;
  if (atom == getText()->end()) return atom;
  const wxRect& r = atom->getRect();
  if (_mousePos.x > r.x + r.width / 2 && !atom->isCtrl()) ++atom;
  return atom;
}

// While a note is edited the pointer is not followed at all, so the pane's text stays in place.
void nvtTextWindow::OnMouseMove(wxMouseEvent& event) {
  if (!readyForInput()) return;
  if (_editingNote) return;
  _mousePos = CalcUnscrolledPosition(event.GetPosition());
  const txtitr_t before = _atomClosestToMouse;
  updateAtomUnderMouse();
  // The note's text is shown only when the pointer first reaches the note, so moving within it
  // does not overwrite the pane.
  if (_atomClosestToMouse != getText()->end() && _atomClosestToMouse != before &&
      _atomClosestToMouse->isNote()) {
    shell().setNoteText(_atomClosestToMouse->getLetters());
  }
  if (!_selectionManager.isSelecting())
    _linkManager.refocus(_atomUnderMouse, !_selectionManager.tibetanSelectorInUse());
  _selectionManager.drag(_atomClosestToMouse, _mousePos);
  // In text mode the cursor follows a mouse selection.
  if (_editMode == nvtEM_TEXT && _selectionManager.isSelecting())
    _editManager.setCursor(cursorAtomAtMouse(), true, true, true);
  if (_atomClosestToMouse != getText()->end()) shell().showStatus(statusLetters(*_atomClosestToMouse), 0);
  event.Skip();
}

// The focus is taken before readyForInput, so it moves even when the press is dropped. The link
// click happens in both modes.
void nvtTextWindow::OnMouseLeftBtnDown(wxMouseEvent& event) {
  // A click in the text gives it the keys, whatever happens to the press.
  SetFocus();
  if (!readyForInput()) return;
  _linkManager.click(_atomClosestToMouse);
  if (_editMode == nvtEM_TEXT) {
    _selectionManager.beginSimple();
    _editManager.setCursor(cursorAtomAtMouse(), true, true, true);
    event.Skip();
    return;
  }
  // In link mode a press while a note is being edited only commits the note, and the event is
  // consumed.
  if (_editingNote) {
    commitNoteAt(event.GetPosition());
    return;
  }
  if (_atomUnderMouse == getText()->end()) {
    _selectionManager.clear();
    _linkManager.clearMarked();
  } else {
    // The Command key adds a selection or removes the one pressed on.
    _selectionManager.begin(_atomUnderMouse, event.CmdDown());
  }
  event.Skip();
}

void nvtTextWindow::OnMouseLeftBtnDblClk(wxMouseEvent& event) {
  if (!readyForInput()) return;
  if (_editMode == nvtEM_TEXT) {
    OnMouseLeftBtnDown(event);
    return;
  }
  // A note still being edited is kept first; the double click then acts on
  // what lies under it (another note, an empty line).
  if (_editingNote) commitNoteAt(event.GetPosition());
  // commitNoteAt has just found this atom again at the press position. A note is created only on a
  // break that starts the text or follows another break, that is, on an empty line. A break on a
  // line with text does nothing.
  const txtitr_t closest = _atomClosestToMouse;
  if (closest != getText()->end() && isBreak(closest)) {
    if (closest == getText()->begin() || isBreak(std::prev(closest))) createNote(closest);
  } else if (_atomUnderMouse != getText()->end() && _atomUnderMouse->isNote()) {
    openNote();
  } else {
    OnMouseLeftBtnDown(event);
    return;
  }
  event.Skip();
}

void nvtTextWindow::OnMouseLeftBtnUp(wxMouseEvent& event) {
  if (!readyForInput()) return;
  _selectionManager.end();
  event.Skip();
}

// In link mode, with no selection the press unlinks; with one or more it links them, as Space
// does.
void nvtTextWindow::OnMouseRightBtnDown(wxMouseEvent& event) {
  SetFocus();
  if (!readyForInput()) return;
  if (_editMode == nvtEM_LINK && !_editingNote) {
    if (_selectionManager.getNumSelectors() < 1)
      _linkManager.unlink(_selectionManager);
    else
      linkSelectedText();
  }
  event.Skip();
}

void nvtTextWindow::OnMouseRightBtnDblClk(wxMouseEvent& event) {
  if (!readyForInput()) return;
  OnMouseRightBtnDown(event);
}

// The press does nothing here, but a pending layout is still done first.
void nvtTextWindow::OnMouseRightBtnUp(wxMouseEvent& event) {
  if (!readyForInput()) return;
  event.Skip();
}
