#include "app/nvtRootWindow.h"

#include <wx/frame.h>
#include "view/nvtTextWindow.h"

nvtRootWindow::nvtRootWindow(wxWindow* parent) : wxSplitterWindow(parent, wxID_ANY) {
  _textWindow = new nvtTextWindow(this, wxID_ANY);
  Initialize(_textWindow);
}

void nvtRootWindow::setHasBeenEdited(bool edited) {
  if (edited == _hasBeenEdited) return;
  _hasBeenEdited = edited;
  updateWindowTitle();
}

void nvtRootWindow::updateWindowTitle() {
  wxFrame* frame = wxDynamicCast(GetParent(), wxFrame);
  if (frame) frame->SetTitle(_hasBeenEdited ? "Norvantis *" : "Norvantis");
}
