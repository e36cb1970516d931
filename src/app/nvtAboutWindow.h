// The modeless About window: name, version and thanks.
#pragma once

#include "app/nvtTextDialog.h"

class nvtAboutWindow : public nvtTextDialog {
public:
  // Window name by which the frame finds the window again.
  static const char* const windowName;

  explicit nvtAboutWindow(wxWindow* parent);
};
