#include "app/nvtTextDialog.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

wxPoint nvtTextDialog::s_frameOffset;

nvtTextDialog::nvtTextDialog(wxWindow* parent, const wxString& title, const wxString& name,
                             const wxSize& textSize)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, name) {
  _text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, textSize,
                         wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY);
  _text->SetBackgroundColour(wxColour(162, 220, 234));
}

void nvtTextDialog::setRunStyle(int points, wxFontWeight weight) {
  wxFont font(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, wxString(), wxFONTENCODING_DEFAULT);
  _text->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE, font));
}

void nvtTextDialog::append(const wxString& text) { _text->AppendText(text); }

void nvtTextDialog::finish() {
  // Appending leaves the view at the end; open at the beginning.
  _text->SetInsertionPoint(0);
  _text->ShowPosition(0);

  Fit();
  // A size given by the client area is shown at once, not after the window
  // manager has told the size of its frame: in that wait the toolkit lays the
  // window out at 2 pixels, with warnings.
  SetClientSize(GetClientSize());
  Centre(wxBOTH);
  // Framed by the window manager, which tells the toolkit the size of its
  // frame (and so sizes the dialog anew), the dialog is placed again.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (IsShown()) {
#ifdef __WXGTK__
      // The offset of the text in the frame, as the window manager just told
      // it (the GTK port keeps it in the window).
      if (m_decorSize.left > 0 || m_decorSize.top > 0) s_frameOffset = wxPoint(m_decorSize.left, m_decorSize.top);
#endif
      centre();
    }
    event.Skip();
  });
}

void nvtTextDialog::showCentred() {
  // A dialog already on the screen stays where it is.
  if (!IsShown()) centre();
  Show(true);
}

void nvtTextDialog::centre() {
  wxWindow* parent = GetParent();
  if (!parent || !parent->IsShown()) return;
  // The parent's inside: its client area and, for a frame, its bars.
  wxRect inside(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
  if (wxFrame* frame = wxDynamicCast(parent, wxFrame)) {
    for (wxWindow* bar : {static_cast<wxWindow*>(frame->GetMenuBar()), static_cast<wxWindow*>(frame->GetToolBar()),
                          static_cast<wxWindow*>(frame->GetStatusBar())})
      if (bar && bar->IsShown()) inside.Union(bar->GetScreenRect());
  }
  const wxSize text = GetClientSize();
  const wxPoint at(inside.x + (inside.width - text.x) / 2, inside.y + (inside.height - text.y) / 2);
  Move(at - s_frameOffset);
}
