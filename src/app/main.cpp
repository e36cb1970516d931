// Entry point of the program. The application object comes from the nvtcore
// library; naming its factory here makes the linker take it from there.
#include <wx/app.h>
#include "app/nvtApp.h"
#include "app/nvtCommandLine.h"

wxAppConsole* wxCreateApp();

int main(int argc, char** argv) {
  // File names are bytes: keep them as given, whatever the locale.
  nvtCommandLine::keep(argc, argv);
  wxApp::SetInitializerFunction(wxCreateApp);
  return wxEntry(argc, argv);
}
