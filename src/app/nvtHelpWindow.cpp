/*
 * Builds the whole help text once, in the constructor. Each setRunStyle call sets the size, and
 * optionally the weight, for the text appended after it until the next call. finish is called
 * after the last append.
 */
#include "app/nvtHelpWindow.h"

// The frame looks for this window name to bring an open help window forward instead of building a
// second one.
const char* const nvtHelpWindow::windowName = "helpWindow";

nvtHelpWindow::nvtHelpWindow(wxWindow* parent, const wxString& ctrlKey)
    : nvtTextDialog(parent, "Norvantis Help", windowName, wxSize(300, 520)) {
  setRunStyle(12, wxFONTWEIGHT_BOLD);
  append("Keyboard Map:");
  setRunStyle(10);
  append("   (for \"Link Edit\" mode)\n");
  setRunStyle(12);
  append("  F1 - Help\n");
  append("  F4 - Copy word to clipboard\n");
  append("  F6 - Toggle Wylie/Native display mode\n");
  append("  F8 - Toggle Link/Text edit mode\n");
  append("  Esc - Cancel selection\n");
  append("  Spacebar - Link selected text\n");
  append("  X - Unlink focused text\n");
  append("  D - Delete focused link\n");
  append("  Enter - Cycle Tibetan words\n");
  append("  Left/Right Arrows - Prev/Next word\n");
  setRunStyle(12, wxFONTWEIGHT_BOLD);
  append("\nUsing the Mouse:\n");
  setRunStyle(12);
  append("Left Button: Select text  --  ");
  setRunStyle(10);
  append("Click to select words, click-and-drag-outside to select areas. ");
  append("Multiple-selection is enabled by default across different languages. ");
  append("Hold down ");
  // The caller names this key. The frame passes "<Ctrl>".
  append(ctrlKey);
  append(" and click to select multiple words in the same language. ");
  append("Click on non-text area to deselect all.  ");
  append("Tibetan syllables are combined into the longest word possible and defined in the window ");
  append("below.  If \"subwords\" are also found within this selection, black vertical lines will ");
  append("separate each word, and clicking on the far left syllable will step through each one.\n");
  setRunStyle(12);
  append("Right Button: Link/Unlink text --  ");
  setRunStyle(10);
  append("Right-clicking (anywhere in main window) links together all selected text. Right-clicking on any ");
  append("focused text unlinks all text within that link, leaving it selected.\n");

  // Comes after the last append, so every run of text is in place when it runs.
  finish();
}
