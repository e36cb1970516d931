// The modeless help window: the keyboard map of link edit mode and the mouse.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class nvtHelpWindow : public wxDialog {
public:
  // Window name by which the frame finds the window again.
  static const char* const windowName;

  // ctrlKey names the key that, held while clicking, adds a selection.
  nvtHelpWindow(wxWindow* parent, const wxString& ctrlKey);

  wxTextCtrl* getTextCtrl() { return _text; }

private:
  wxTextCtrl* _text;
};
