// The modeless About window: name, version and thanks.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class nvtAboutWindow : public wxDialog {
public:
  // Window name by which the frame finds the window again.
  static const char* const windowName;

  explicit nvtAboutWindow(wxWindow* parent);

  wxTextCtrl* getTextCtrl() { return _text; }

private:
  wxTextCtrl* _text;
};
