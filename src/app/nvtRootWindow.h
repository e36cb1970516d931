// The main window's content: the text window above the definition pane.
#pragma once

#include <wx/splitter.h>

class nvtTextWindow;

class nvtRootWindow : public wxSplitterWindow {
public:
  explicit nvtRootWindow(wxWindow* parent);

  nvtTextWindow* getTextWindow() { return _textWindow; }
  bool getHasBeenEdited() const { return _hasBeenEdited; }
  void setHasBeenEdited(bool edited);
  void updateWindowTitle();

private:
  nvtTextWindow* _textWindow;
  bool _hasBeenEdited = false;
};
