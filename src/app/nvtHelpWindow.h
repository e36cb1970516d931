// The modeless help window: the keyboard map of link edit mode and the mouse.
#pragma once

#include "app/nvtTextDialog.h"

class nvtHelpWindow : public nvtTextDialog {
public:
  // Window name by which the frame finds the window again.
  static const char* const windowName;

  // ctrlKey names the key that, held while clicking, adds a selection.
  nvtHelpWindow(wxWindow* parent, const wxString& ctrlKey);
};
