#include "app/nvtApp.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include "app/nvtCommandLine.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "script/nvtBundledFont.h"
#include "view/nvtTextWindow.h"

wxIMPLEMENT_APP_NO_MAIN(nvtApp);

nvtApp::nvtApp() {
  nvtShell::install(&_shell);
  _dialogWatch.Register();
}

nvtApp::~nvtApp() {
  _dialogWatch.Unregister();
  if (nvtShell::get() == &_shell) nvtShell::install(nullptr);
}

void nvtApp::DialogWatch::Exit(wxDialog*) {
  if (nvtRootWindow* root = wxGetApp().getRootWindow()) root->getTextWindow()->resetKeyGuard();
}

int nvtApp::OnExit() {
  if (nvtShell::get() == &_shell) nvtShell::install(nullptr);
  return wxApp::OnExit();
}

void nvtApp::changeToProgramFolder(const wxString& argv0) {
  wxString folder = wxFileName(argv0).GetPath(wxPATH_GET_VOLUME);
  if (folder.empty() && !argv0.empty())
    folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME);
  if (!folder.empty()) wxSetWorkingDirectory(folder);
}

wxString nvtApp::absolutePath(const wxString& path) {
  if (path.empty()) return path;
  // Taken as given: a "~" is a letter here, and ".." is left to the file
  // system, since a link may lead elsewhere than the folder above. Only "."
  // steps are dropped.
  wxFileName name(path.StartsWith("/") ? path : wxGetCwd() + "/" + path);
  for (size_t i = name.GetDirCount(); i-- > 0;)
    if (name.GetDirs()[i] == ".") name.RemoveDir(i);
  return name.GetFullPath();
}

bool nvtApp::OnInit() {
  // A document named relative to where the program was started, found
  // before the program moves to its own folder.
  const wxString document = absolutePath(nvtCommandLine::fileName(argv.GetArguments(), 1));
  changeToProgramFolder(nvtCommandLine::fileName(argv.GetArguments(), 0));
  // Our Tibetan font must be known before any window asks for fonts.
  nvtBundledFont::registerFont();

  nvtRootFrame* frame = new nvtRootFrame(_("Norvantis"), wxPoint(50, 50), wxSize(800, 600));
  _mainFrame = frame;
  _starting = false;
  _started = false;
  // Sized by its client area before it is shown, the frame is shown at once:
  // else the toolkit waits for the window manager's frame sizes (openbox
  // gives them) and meanwhile lays the toolbar out 2 pixels wide, with
  // warnings.
  frame->SetClientSize(frame->GetClientSize());
  frame->Show(true);
  SetTopWindow(frame);
  frame->SetCursor(wxCursor(wxCURSOR_WAIT));
  frame->init();
  if (!document.empty()) frame->getRootWindow()->setFileName(document);
  frame->SetCursor(wxCursor(wxCURSOR_ARROW));
  return true;
}

void nvtApp::onFirstUpdate() {
  nvtRootWindow* root = getRootWindow();
  if (!root || _starting || _started) return;
  _starting = true;
  _mainFrame->SetSize(780, 580);
  root->init();
  root->load();
  root->loadDictionary();
  // The dictionary load blocks the frame while it yields, which takes the
  // keyboard focus that init gave the text window: give it back.
  root->getTextWindow()->SetFocus();
  _starting = false;
  _started = true;
  // The title names the document once the program takes keys.
  root->updateWindowTitle();
}

nvtRootWindow* nvtApp::getRootWindow() {
  nvtRootFrame* frame = _mainFrame.get();
  return frame ? frame->getRootWindow() : nullptr;
}
