// The application object: start-up, and the shell's door for the other parts.
#pragma once

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>
#include "app/nvtAppShell.h"
#include "app/nvtRootFrame.h"

class nvtRootWindow;

class nvtApp : public wxApp {
public:
  nvtApp();
  ~nvtApp() override;

  bool OnInit() override;
  int OnExit() override;
  // The rest of the start-up, run at the text window's first idle event.
  virtual void onFirstUpdate();
  // The main frame's root window; null before the frame exists or after it is gone.
  virtual nvtRootWindow* getRootWindow();
  // Whether the deferred start-up of the current main frame has finished;
  // while it runs (it yields to the toolkit) the frame takes no keys.
  bool isStarted() const { return _started; }
  bool isStarting() const { return _starting; }

  // Makes the program's folder the working directory. argv0 is the program's
  // path; a bare name (found through PATH) falls back to the running executable.
  static void changeToProgramFolder(const wxString& argv0);
  // The path made absolute against the working directory, naming the same
  // file; empty stays empty.
  static wxString absolutePath(const wxString& path);

private:
  // Every modal dialog takes the keys while it is open: a key pressed in the
  // text window to open it (Ctrl of Ctrl-R) is released in the dialog.
  class DialogWatch : public wxModalDialogHook {
  protected:
    int Enter(wxDialog*) override { return wxID_NONE; }
    void Exit(wxDialog*) override;
  };

  // The frame is a top-level window, destroyed by the toolkit; the weak
  // reference lets go of it when that happens.
  wxWeakRef<nvtRootFrame> _mainFrame;
  bool _starting = false;
  bool _started = false;
  // The door through which the model and the text window reach us; installed
  // while the application object lives, until OnExit.
  nvtAppShell _shell;
  DialogWatch _dialogWatch;
};

wxDECLARE_APP(nvtApp);
