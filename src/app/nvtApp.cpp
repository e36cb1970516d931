#include "app/nvtApp.h"

#include <wx/frame.h>
#include "app/nvtRootWindow.h"

wxIMPLEMENT_APP_NO_MAIN(nvtApp);

bool nvtApp::OnInit() {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Norvantis", wxPoint(50, 50), wxSize(800, 600));
  frame->CreateStatusBar(2);
  _rootWindow = new nvtRootWindow(frame);
  frame->Show(true);
  SetTopWindow(frame);
  return true;
}

void nvtApp::onFirstUpdate() {}
