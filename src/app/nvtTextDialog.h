// A modeless dialog that shows read-only styled text, centred on its parent.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class wxTextCtrl;

class nvtTextDialog : public wxDialog {
public:
  wxTextCtrl* getTextCtrl() { return _text; }
  // Shows the dialog with its text centred on the parent's inside; one
  // already shown stays where it is.
  void showCentred();

protected:
  // A dialog holding one text control of the given size.
  nvtTextDialog(wxWindow* parent, const wxString& title, const wxString& name, const wxSize& textSize);
  // The text appended next is black on white in the Swiss family at this size.
  void setRunStyle(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL);
  void append(const wxString& text);
  // Shows the text from its start and fits the dialog to it.
  void finish();

private:
  // Moves the dialog so that its text is centred on the parent's inside, as
  // the window system has them: the toolkit's own idea of where windows and
  // their window manager's frames are can be out by a frame's size.
  void centre();

  wxTextCtrl* _text;
  // The offset of the text from the corner of the window manager's frame,
  // as last seen around a dialog of this kind.
  static wxPoint s_frameOffset;
};
