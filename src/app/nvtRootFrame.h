// The program's main window: menus, toolbar, status bar and the document commands.
#pragma once

#include <functional>
#include <wx/frame.h>

class nvtRootWindow;

// Command ids of the menu items and tools.
enum {
  ID_MENU_FILE_NEW = 1,
  ID_MENU_FILE_OPEN,
  ID_MENU_FILE_REOPEN,
  ID_MENU_FILE_SAVE,
  ID_MENU_FILE_BACKUP_SAVE,
  ID_MENU_FILE_SAVE_AS,
  ID_MENU_FILE_QUIT,
  ID_MENU_EDIT_LAUNCH_TEXT_EDIT,
  ID_MENU_EDIT_DELETE_ALL_LINKS,
  ID_MENU_EDIT_COPY_LINKS_FROM_TEMPLATE,
  ID_MENU_EDIT_CUT,
  ID_MENU_EDIT_COPY,
  ID_MENU_EDIT_PASTE,
  ID_MENU_HELP_SHOW,
  ID_MENU_HELP_LOAD_TUTORIAL,
  ID_MENU_HELP_ABOUT,
  ID_MENU_HELP_TEST
};

class nvtRootFrame : public wxFrame {
public:
  nvtRootFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
  ~nvtRootFrame() override;

  void init();
  nvtRootWindow* getRootWindow() { return _rootWin; }
  // Asks the save question, then reads fileName; false when the user cancelled.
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
  // The save question; true when the user cancelled (or the save did not
  // happen after Yes) and the caller must abandon its action.
  bool warnUserAboutLoosingChanges();
  // The name Save As proposes: the document's own, in its folder (for an
  // ACIP text, the name of our format beside it); empty when untitled.
  wxString proposedSaveName();
  // Runs the save dialog, proposing defaultPath, and saves under the chosen name.
  void saveAs(const wxString& defaultPath);
  // Asks before a save writes over another program's file at name; true for Yes.
  bool askOverwrite(const wxString& name);
  // Runs save, a save to name, under the wait cursor, and again each time it
  // met another program's file there and the user says to overwrite it.
  void saveAsking(const wxString& name, const std::function<void()>& save);
  // Whether File > Save may write straight to the current file.
  bool canSaveInPlace();
  // A child window, dialogs included, by its window name.
  wxWindow* findChildWindow(const wxString& name);
  void setWaitCursor();
  void setArrowCursor();

  nvtRootWindow* _rootWin = nullptr;

  wxDECLARE_CLASS(nvtRootFrame);
  wxDECLARE_EVENT_TABLE();
};
