// The program's main window: menus, toolbar, status bar and the document commands.
#pragma once

#include <wx/frame.h>

class nvtRootWindow;

class nvtRootFrame : public wxFrame {
public:
  nvtRootFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
  ~nvtRootFrame() override;

  void init();
  nvtRootWindow* getRootWindow() { return _rootWin; }
  bool loadFile(wxString fileName);

  void OnMenuFileNew(wxCommandEvent& event);
  void OnMenuFileOpen(wxCommandEvent& event);
  void OnMenuFileReopen(wxCommandEvent& event);
  void OnMenuFileSave(wxCommandEvent& event);
  void OnMenuFileBackupSave(wxCommandEvent& event);
  void OnMenuFileSaveAs(wxCommandEvent& event);
  void OnMenuFileQuit(wxCommandEvent& event);
  void OnMenuEditLaunchTextEdit(wxCommandEvent& event);
  void OnMenuEditDeleteAllLinks(wxCommandEvent& event);
  void OnMenuEditCopyLinksFromTemplate(wxCommandEvent& event);
  void OnMenuEditCut(wxCommandEvent& event);
  void OnMenuEditCopy(wxCommandEvent& event);
  void OnMenuEditPaste(wxCommandEvent& event);
  void OnMenuHelpShow(wxCommandEvent& event);
  void OnMenuHelpLoadTutorial(wxCommandEvent& event);
  void OnMenuHelpAbout(wxCommandEvent& event);
  void OnMenuHelpTest(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);

private:
  bool warnUserAboutLoosingChanges();

  nvtRootWindow* _rootWin = nullptr;

  wxDECLARE_CLASS(nvtRootFrame);
  wxDECLARE_EVENT_TABLE();
};
