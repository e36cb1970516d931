// The application object.
#pragma once

#include <wx/app.h>

class nvtRootWindow;

class nvtApp : public wxApp {
public:
  bool OnInit() override;
  nvtRootWindow* getRootWindow() { return _rootWindow; }
  void onFirstUpdate();

private:
  nvtRootWindow* _rootWindow = nullptr;
};

wxDECLARE_APP(nvtApp);
