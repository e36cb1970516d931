#include "app/nvtHelpWindow.h"

#include <wx/textctrl.h>

const char* const nvtHelpWindow::windowName = "helpWindow";

namespace {

void setRunStyle(wxTextCtrl* text, int points, wxFontWeight weight) {
  wxFont font(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, wxString(),
              wxFONTENCODING_DEFAULT);
  text->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE, font));
}

}  // namespace

nvtHelpWindow::nvtHelpWindow(wxWindow* parent, const wxString& ctrlKey)
    : wxDialog(parent, wxID_ANY, "Norvantis Help", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, windowName) {
  _text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 520),
                         wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY);
  _text->SetBackgroundColour(wxColour(162, 220, 234));

  setRunStyle(_text, 12, wxFONTWEIGHT_BOLD);
  _text->AppendText("Keyboard Map:");
  setRunStyle(_text, 10, wxFONTWEIGHT_NORMAL);
  _text->AppendText("   (for \"Link Edit\" mode)\n");
  setRunStyle(_text, 12, wxFONTWEIGHT_NORMAL);
  _text->AppendText("  F1 - Help\n");
  _text->AppendText("  F4 - Copy word to clipboard\n");
  _text->AppendText("  F6 - Toggle Wylie/Native display mode\n");
  _text->AppendText("  F8 - Toggle Link/Text edit mode\n");
  _text->AppendText("  Esc - Cancel selection\n");
  _text->AppendText("  Spacebar - Link selected text\n");
  _text->AppendText("  X - Unlink focused text\n");
  _text->AppendText("  D - Delete focused link\n");
  _text->AppendText("  Enter - Cycle Tibetan words\n");
  _text->AppendText("  Left/Right Arrows - Prev/Next word\n");
  setRunStyle(_text, 12, wxFONTWEIGHT_BOLD);
  _text->AppendText("\nUsing the Mouse:\n");
  setRunStyle(_text, 12, wxFONTWEIGHT_NORMAL);
  _text->AppendText("Left Button: Select text  --  ");
  setRunStyle(_text, 10, wxFONTWEIGHT_NORMAL);
  _text->AppendText("Click to select words, click-and-drag-outside to select areas. ");
  _text->AppendText("Multiple-selection is enabled by default across different languages. ");
  _text->AppendText("Hold down ");
  _text->AppendText(ctrlKey);
  _text->AppendText(" and click to select multiple words in the same language. ");
  _text->AppendText("Click on non-text area to deselect all.  ");
  _text->AppendText("Tibetan syllables are combined into the longest word possible and defined in the window ");
  _text->AppendText("below.  If \"subwords\" are also found within this selection, black vertical lines will ");
  _text->AppendText("separate each word, and clicking on the far left syllable will step through each one.\n");
  setRunStyle(_text, 12, wxFONTWEIGHT_NORMAL);
  _text->AppendText("Right Button: Link/Unlink text --  ");
  setRunStyle(_text, 10, wxFONTWEIGHT_NORMAL);
  _text->AppendText("Right-clicking (anywhere in main window) links together all selected text. Right-clicking on any ");
  _text->AppendText("focused text unlinks all text within that link, leaving it selected.\n");

  // Appending leaves the view at the end; open at the beginning.
  _text->SetInsertionPoint(0);
  _text->ShowPosition(0);

  Fit();
  Centre(wxBOTH);
}
