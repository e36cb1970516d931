#include "app/nvtAboutWindow.h"

#include <wx/textctrl.h>

const char* const nvtAboutWindow::windowName = "aboutWindow";

namespace {

void setRunStyle(wxTextCtrl* text, int points) {
  wxFont font(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
              wxString(), wxFONTENCODING_DEFAULT);
  text->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE, font));
}

}  // namespace

nvtAboutWindow::nvtAboutWindow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Norvantis Version 0.7 Beta", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, windowName) {
  _text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 320),
                         wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY);
  _text->SetBackgroundColour(wxColour(162, 220, 234));

  setRunStyle(_text, 12);
  _text->AppendText(" Many thanks to the Holy Beings who\n");
  _text->AppendText(" helped make Norvantis happen:\n");
  setRunStyle(_text, 10);
  _text->AppendText("\n");
  _text->AppendText("   Lobsang Tenzin\n");
  _text->AppendText("   Pema Yangchen\n");
  _text->AppendText("   Karma Dorje\n");
  _text->AppendText("   The Norvantis Translation Circle\n");
  _text->AppendText("   The wxWidgets developers\n");
  _text->AppendText("   ...and many others!\n");
  setRunStyle(_text, 12);
  _text->AppendText("\n May all beings benefit!\n");

  // Appending leaves the view at the end; open at the beginning.
  _text->SetInsertionPoint(0);
  _text->ShowPosition(0);

  Fit();
  Centre(wxBOTH);
}
