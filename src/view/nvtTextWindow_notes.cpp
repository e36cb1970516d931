// The text window's notes (made, opened and committed from link mode) and
// the linking of the current selections.
#include <iterator>
#include "model/nvtHyperlink.h"
#include "model/nvtShell.h"
#include "model/nvtTextBlock_link.h"
#include "view/nvtTextWindow.h"

namespace {

nvtShell& shell() { return *nvtShell::get(); }

bool isBreak(txtitr_t atom) { return atom->getCtrlChar() == nvtCTRL_BREAK; }

}  // namespace

void nvtTextWindow::linkSelectedText() {
  // With nothing selected there is nothing to link.
  if (_selectionManager.getNumSelectors() < 1) return;
  if (!_selectionManager.isValidForLinking()) {
    shell().setNoteText("Cannot link selected text:  Links would overlap without full containment.");
    return;
  }
  shell().clearDefText();
  auto* link = new nvtHyperlink;
  _selectionManager.linkSelected(link);
  _linkManager.addLink(link);
}

void nvtTextWindow::createNote(txtitr_t lineBreak) {
  _editingNote = true;
  // Made inside a link (one that spans the empty line), both new atoms lie in it.
  nvtTextBlock_link* const link =
      lineBreak == getText()->begin() ? nullptr : nvtTextBlock_link::across(std::prev(lineBreak));
  nvtTextAtom note;
  note.setIsNote(true);
  note.setLinkBlock(link);
  _textManager.addTextAtomAt(lineBreak, note);
  _atomUnderMouse = std::prev(lineBreak);
  nvtTextAtom br;
  br.setCtrlChar(nvtCTRL_BREAK);
  br.setLetters(" ");
  br.setTibetanGlyphs(nvtTextAtom::kBlankStack);
  br.setLanguage(lineBreak->getLanguage());
  br.setLinkBlock(link);
  _textManager.addTextAtomAt(lineBreak, br);
  shell().beginNoteEdit();
  setNeedsUpdate();
  shell().markEdited();
}

void nvtTextWindow::openNote() {
  _editingNote = true;
  // The pane may have been cleared since the pointer reached the note: the
  // edit starts from the note's own text.
  shell().setNoteText(_atomUnderMouse->getLetters());
  shell().beginNoteEdit();
}

void nvtTextWindow::commitNoteAt(const wxPoint& pos) {
  // The pointer was not followed while the note was edited: the atoms under
  // it are found anew at the press.
  _mousePos = CalcUnscrolledPosition(pos);
  commitNote();
}

void nvtTextWindow::commitNote() {
  const wxString text = shell().getNoteText();
  const txtitr_t note = _atomUnderMouse;
  if (note != getText()->end() && note->isNote()) {
    if (text.empty()) {
      txtitr_t after = std::next(note);
      const bool ownBreak = after != getText()->end() && isBreak(after);
      // The text cursor and the pointer let go of the atoms that leave.
      const txtitr_t rest = ownBreak ? std::next(after) : after;
      const txtitr_t cur = _editManager.getCursorPos();
      if (cur == note || (ownBreak && cur == after)) _editManager.placeCursor(rest);
      _atomUnderMouse = _atomClosestToMouse = getText()->end();
      _textManager.deleteTextAtomAt(note);
      if (ownBreak) _textManager.deleteTextAtomAt(after);
    } else {
      note->setLetters(text);
    }
  }
  _editingNote = false;
  shell().markEdited();
  updateAtomUnderMouse();
  shell().endNoteEdit();
  _selectionManager.clear();
  _linkManager.clearMarked();
}
