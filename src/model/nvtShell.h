// What the document model, the text window and the writer ask of the program around them.
#pragma once

#include <wx/string.h>
#include "dictionary/nvtDictFindInfo.h"

// The application installs one shell at start and removes it at exit. Until
// then get() answers a shell whose every request does nothing (and whose
// questions answer "nothing"), so callers never test for null.
class nvtShell {
public:
  nvtShell() = default;
  virtual ~nvtShell() = default;
  nvtShell(const nvtShell&) = delete;
  nvtShell& operator=(const nvtShell&) = delete;

  // Sets the document's edited flag; the title shows it. Does nothing when it is set.
  virtual void markEdited() {}
  // Shows text in a field of the main frame's status bar (0: the atom under
  // the mouse or the cursor's atom, 1: the edit mode); a missing field is skipped.
  virtual void showStatus([[maybe_unused]] const wxString& text, [[maybe_unused]] int field) {}

  // Definition pane: the definition of a word (isLink: of a link's word), or a note.
  virtual void define([[maybe_unused]] const wxString& word, [[maybe_unused]] bool isLink) {}
  virtual void clearDefText() {}
  virtual void setNoteText([[maybe_unused]] const wxString& note) {}
  virtual wxString getNoteText() { return wxString(); }
  virtual void beginNoteEdit() {}
  virtual void endNoteEdit() {}
  // Dictionary look-up of a word in the document's ACIP transliteration.
  virtual nvtDictFindInfo dictFind([[maybe_unused]] const wxString& word) {
    return nvtDictFindInfo();
  }
  // Copies the last looked-up word, in Wylie, to the clipboard.
  virtual void wordToClipboard() {}

  // The text window's first idle event: the rest of the start-up runs.
  virtual void onFirstUpdate() {}

  // The installed shell, or one that does nothing; never null.
  static nvtShell* get();
  // Installs shell (null: none); returns the one installed before.
  static nvtShell* install(nvtShell* shell);
};
