#include "app/nvtRootFrame.h"

#include "app/nvtRootWindow.h"

wxIMPLEMENT_CLASS(nvtRootFrame, wxFrame);

wxBEGIN_EVENT_TABLE(nvtRootFrame, wxFrame)
  EVT_CLOSE(nvtRootFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

nvtRootFrame::nvtRootFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
  CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0, "status_line");
}

nvtRootFrame::~nvtRootFrame() {}

void nvtRootFrame::init() { _rootWin = new nvtRootWindow(this); }

bool nvtRootFrame::loadFile(wxString fileName) { return false; }

void nvtRootFrame::OnMenuFileNew(wxCommandEvent&) {}
void nvtRootFrame::OnMenuFileOpen(wxCommandEvent&) {}
void nvtRootFrame::OnMenuFileReopen(wxCommandEvent&) {}
void nvtRootFrame::OnMenuFileSave(wxCommandEvent&) {}
void nvtRootFrame::OnMenuFileBackupSave(wxCommandEvent&) {}
void nvtRootFrame::OnMenuFileSaveAs(wxCommandEvent&) {}
void nvtRootFrame::OnMenuFileQuit(wxCommandEvent&) { Close(true); }
void nvtRootFrame::OnMenuEditLaunchTextEdit(wxCommandEvent&) {}
void nvtRootFrame::OnMenuEditDeleteAllLinks(wxCommandEvent&) {}
void nvtRootFrame::OnMenuEditCopyLinksFromTemplate(wxCommandEvent&) {}
void nvtRootFrame::OnMenuEditCut(wxCommandEvent&) {}
void nvtRootFrame::OnMenuEditCopy(wxCommandEvent&) {}
void nvtRootFrame::OnMenuEditPaste(wxCommandEvent&) {}
void nvtRootFrame::OnMenuHelpShow(wxCommandEvent&) {}
void nvtRootFrame::OnMenuHelpLoadTutorial(wxCommandEvent&) {}
void nvtRootFrame::OnMenuHelpAbout(wxCommandEvent&) {}
void nvtRootFrame::OnMenuHelpTest(wxCommandEvent&) {}

void nvtRootFrame::OnCloseWindow(wxCloseEvent&) { Destroy(); }

bool nvtRootFrame::warnUserAboutLoosingChanges() { return false; }
