#include "app/nvtRootFrame.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include "app/nvtAboutWindow.h"
#include "app/nvtFileDropTarget.h"
#include "app/nvtHelpWindow.h"
#include "app/nvtRootWindow.h"
#include "files/nvtParseACIP.h"
#include "files/nvtParseZyl.h"

#include "edit.xpm"
#include "norvantis.xpm"
#include "open.xpm"
#include "reopen.xpm"
#include "save.xpm"

wxIMPLEMENT_CLASS(nvtRootFrame, wxFrame);

wxBEGIN_EVENT_TABLE(nvtRootFrame, wxFrame)
  EVT_MENU(ID_MENU_FILE_NEW, nvtRootFrame::OnMenuFileNew)
  EVT_MENU(ID_MENU_FILE_OPEN, nvtRootFrame::OnMenuFileOpen)
  EVT_MENU(ID_MENU_FILE_REOPEN, nvtRootFrame::OnMenuFileReopen)
  EVT_MENU(ID_MENU_FILE_SAVE, nvtRootFrame::OnMenuFileSave)
  EVT_MENU(ID_MENU_FILE_BACKUP_SAVE, nvtRootFrame::OnMenuFileBackupSave)
  EVT_MENU(ID_MENU_FILE_SAVE_AS, nvtRootFrame::OnMenuFileSaveAs)
  EVT_MENU(ID_MENU_FILE_QUIT, nvtRootFrame::OnMenuFileQuit)
  EVT_MENU(ID_MENU_EDIT_LAUNCH_TEXT_EDIT, nvtRootFrame::OnMenuEditLaunchTextEdit)
  EVT_MENU(ID_MENU_EDIT_DELETE_ALL_LINKS, nvtRootFrame::OnMenuEditDeleteAllLinks)
  EVT_MENU(ID_MENU_EDIT_COPY_LINKS_FROM_TEMPLATE, nvtRootFrame::OnMenuEditCopyLinksFromTemplate)
  EVT_MENU(ID_MENU_EDIT_CUT, nvtRootFrame::OnMenuEditCut)
  EVT_MENU(ID_MENU_EDIT_COPY, nvtRootFrame::OnMenuEditCopy)
  EVT_MENU(ID_MENU_EDIT_PASTE, nvtRootFrame::OnMenuEditPaste)
  EVT_MENU(ID_MENU_HELP_SHOW, nvtRootFrame::OnMenuHelpShow)
  EVT_MENU(ID_MENU_HELP_LOAD_TUTORIAL, nvtRootFrame::OnMenuHelpLoadTutorial)
  EVT_MENU(ID_MENU_HELP_ABOUT, nvtRootFrame::OnMenuHelpAbout)
  EVT_MENU(ID_MENU_HELP_TEST, nvtRootFrame::OnMenuHelpTest)
  EVT_CLOSE(nvtRootFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {

const char* const saveQuestion =
    "It looks like you have edited the current file.\nWould you like to save your changes?\n";
const char* const reopenQuestion =
    "It looks like you have edited the current file.\nDo you really want to loose all these "
    "changes and reload your last saved file?\n";
const char* const tutorialQuestion =
    "It looks like you have edited the current file.\nDo you really want to loose all these "
    "changes and load the tutorial?\n";
// The question before a save over a file that another program changed; the
// second %s says what the name leads to now when that is another kind of thing.
const char* const changedQuestion =
    "The file \"%s\" was changed by another program since it was opened or saved.\n%s"
    "Do you want to overwrite it with this document?\n\n"
    "No saves nothing: Save As keeps both, Reopen takes the other program's version.\n";
const char* const changedCaption = "File changed by another program";

wxString openWildcard() {
  return "All Files (*.*)|*.*|" + nvtParseACIP::openFilter() + "|" + nvtParseZyl::openFilter();
}

}  // namespace

nvtRootFrame::nvtRootFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
  _rootWin = nullptr;
  SetIcon(wxIcon(norvantis_xpm));
#ifdef __WXMAC__
  wxApp::s_macAboutMenuItemId = ID_MENU_HELP_ABOUT;
#endif

  wxMenu* fileMenu = new wxMenu(wxString(), wxMENU_TEAROFF);
  fileMenu->Append(ID_MENU_FILE_NEW, _("New\tCtrl-N"), _("Create a new document"));
  fileMenu->Append(ID_MENU_FILE_OPEN, _("Open...\tCtrl-O"), _("Open a file"));
  fileMenu->Append(ID_MENU_FILE_REOPEN, _("Reopen\tCtrl-R"), _("Re-open last file opened or saved"));
  fileMenu->AppendSeparator();
  fileMenu->Append(ID_MENU_FILE_SAVE, _("Save\tCtrl-S"), _("Save current file"));
  fileMenu->Append(ID_MENU_FILE_SAVE_AS, _("Save As..."), _("Save current file to specific location"));
  fileMenu->AppendSeparator();
  fileMenu->Append(ID_MENU_FILE_QUIT, _("Exit\tAlt-F4"), _("Quit Norvantis"));

  wxMenu* editMenu = new wxMenu(wxString(), wxMENU_TEAROFF);
  editMenu->Append(ID_MENU_EDIT_CUT, _("Cut (NYI)\tCtrl-X"), _("Move text to clipboard (not yet implemented)"));
  editMenu->Append(ID_MENU_EDIT_COPY, _("Copy\tCtrl-C"), _("Copy text to clipboard"));
  editMenu->Append(ID_MENU_EDIT_PASTE, _("Paste (NYI)\tCtrl-V"), _("Copy text into document (not yet implemented)"));
  editMenu->AppendSeparator();
  editMenu->Append(ID_MENU_EDIT_LAUNCH_TEXT_EDIT, _("Open in External Editor\tCtrl-E"),
                   _("Open currently loaded file in an external text editor"));
  editMenu->Append(ID_MENU_EDIT_DELETE_ALL_LINKS, _("Delete All Links"), _("Delete all the links in this document"));
  editMenu->Append(ID_MENU_EDIT_COPY_LINKS_FROM_TEMPLATE, _("Copy Links From Template"),
                   _("Uses currently selected text as template"));

  wxMenu* helpMenu = new wxMenu(wxString(), wxMENU_TEAROFF);
  helpMenu->Append(ID_MENU_HELP_SHOW, _("Show Help\tF1"), _("Basic help using program"));
  helpMenu->Append(ID_MENU_HELP_LOAD_TUTORIAL, _("Load Tutorial"), _("Basic help using program"));
  helpMenu->Append(ID_MENU_HELP_ABOUT, _("About"), _("About Norvantis"));

  wxMenuBar* menuBar = new wxMenuBar();
  menuBar->Append(fileMenu, _("&File"));
  menuBar->Append(editMenu, _("&Edit"));
  menuBar->Append(helpMenu, _("&Help"));
  SetMenuBar(menuBar);

  wxToolBar* toolBar = CreateToolBar(wxTB_DEFAULT_STYLE, wxID_ANY, "toolbar");
  toolBar->AddTool(ID_MENU_FILE_OPEN, _("Open"), wxBitmap(open_xpm), _("Open a file"));
  toolBar->AddTool(ID_MENU_FILE_SAVE, _("Save"), wxBitmap(save_xpm), _("Save current file"));
  toolBar->AddSeparator();
  toolBar->AddTool(ID_MENU_EDIT_LAUNCH_TEXT_EDIT, _("Edit"), wxBitmap(edit_xpm),
                   _("Open current file in text editor"));
  toolBar->AddTool(ID_MENU_FILE_REOPEN, _("Reopen"), wxBitmap(reopen_xpm),
                   _("Re-open last file opened or saved"));
  toolBar->Realize();

  CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0, "status_line");
}

nvtRootFrame::~nvtRootFrame() {
  delete _rootWin;
  _rootWin = nullptr;
}

void nvtRootFrame::init() {
  _rootWin = new nvtRootWindow(this);
  SetDropTarget(new nvtFileDropTarget());
}

void nvtRootFrame::setWaitCursor() { SetCursor(wxCursor(wxCURSOR_WAIT)); }

void nvtRootFrame::setArrowCursor() { SetCursor(wxCursor(wxCURSOR_ARROW)); }

bool nvtRootFrame::warnUserAboutLoosingChanges() {
  if (!_rootWin) return false;
  // What is typed in a note counts before the question is asked.
  _rootWin->takePendingEdits();
  if (!_rootWin->getHasBeenEdited()) return false;
  int answer = wxMessageBox(saveQuestion, "Last chance to save...",
                            wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
  if (answer == wxCANCEL) return true;
  if (answer == wxYES) {
    wxCommandEvent event(wxEVT_NULL, 0);
    OnMenuFileSave(event);
    // A save that did not happen (dialog cancelled, write failed) leaves the
    // document edited: the action that asked must not drop the edits.
    return _rootWin->getHasBeenEdited();
  }
  return false;
}

bool nvtRootFrame::loadFile(wxString fileName) {
  if (warnUserAboutLoosingChanges()) return false;
  setWaitCursor();
  _rootWin->load(fileName);
  setArrowCursor();
  return true;
}

void nvtRootFrame::OnMenuFileNew(wxCommandEvent&) {
  if (warnUserAboutLoosingChanges()) return;
  _rootWin->newDoc();
}

void nvtRootFrame::OnMenuFileOpen(wxCommandEvent&) {
  if (warnUserAboutLoosingChanges()) return;
  wxFileDialog dialog(this, "Choose a file to open...", wxString(), wxString(), openWildcard(),
                      wxFD_OPEN | wxFD_CHANGE_DIR);
  if (dialog.ShowModal() != wxID_OK) return;
  setWaitCursor();
  _rootWin->load(dialog.GetPath());
  setArrowCursor();
}

void nvtRootFrame::OnMenuFileReopen(wxCommandEvent&) {
  if (!_rootWin->getHasFile()) return;
  _rootWin->takePendingEdits();
  if (_rootWin->getHasBeenEdited()) {
    int answer = wxMessageBox(reopenQuestion, "Really revert to last saved?",
                              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
    if (answer != wxYES) return;
  }
  setWaitCursor();
  _rootWin->load();
  setArrowCursor();
}

bool nvtRootFrame::canSaveInPlace() {
  // An ACIP source is never overwritten with markup, nor a file with a
  // document that was only partly read from it.
  // canWrite() says no for both.
  return _rootWin->canWrite();
}

void nvtRootFrame::OnMenuFileSave(wxCommandEvent& event) {
  _rootWin->takePendingEdits();
  if (!canSaveInPlace()) {
    // A file that cannot be written: the dialog starts at its name and the
    // pane says why. An ACIP text, an older-variant file and a document read
    // only in part go to Save As, which asks before replacing a file.
    if (_rootWin->getHasFile() && !_rootWin->keepsSourceFile()) _rootWin->showNotWritable();
    OnMenuFileSaveAs(event);
    return;
  }
  // Another program's work is not overwritten without a word, whether it
  // came before the save or while the document was written.
  const wxString name = _rootWin->getFileName();
  if (_rootWin->fileChangedElsewhere() && !askOverwrite(name)) return;
  saveAsking(name, [this] { _rootWin->save(); });
}

bool nvtRootFrame::askOverwrite(const wxString& name) {
  // What the name leads to now is told against the file last read or
  // written there, which a new name has not.
  const wxString lines = name == _rootWin->getFileName() ? _rootWin->howFileChanged() : wxString();
  const wxString question = wxString::Format(changedQuestion, name, lines);
  // Yes is for the file asked about, not for one put at the name after.
  const nvtFileIdentity asked = _rootWin->fileAt(name);
  if (wxMessageBox(question, changedCaption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES) return false;
  _rootWin->agreeToOverwrite(name, asked);
  return true;
}

void nvtRootFrame::saveAsking(const wxString& name, const std::function<void()>& save) {
  do {
    setWaitCursor();
    save();
    setArrowCursor();
  } while (_rootWin->saveMetChange() && askOverwrite(name));
}

void nvtRootFrame::OnMenuFileBackupSave(wxCommandEvent&) {}

void nvtRootFrame::OnMenuFileSaveAs(wxCommandEvent&) {
  _rootWin->takePendingEdits();
  saveAs(proposedSaveName());
}

wxString nvtRootFrame::proposedSaveName() {
  if (!_rootWin->getHasFile()) return wxString();
  // An ACIP text or an older-variant file keeps its own name: the document
  // goes under the name of our format beside it.
  const wxString name = _rootWin->getFileName();
  if (_rootWin->getReadFromACIP() || _rootWin->getReadFromOldVariant()) return nvtParseACIP::saveNameFor(name);
  return name;
}

void nvtRootFrame::saveAs(const wxString& defaultPath) {
  wxString dir, file;
  if (!defaultPath.empty()) {
    wxFileName name(defaultPath);
    dir = name.GetPath();
    file = name.GetFullName();
  }
  wxFileDialog dialog(this, "Save as...", dir, file, "*.zyl",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString path = dialog.GetPath();
  // The dialog asked before replacing the file there now.
  _rootWin->agreeToOverwrite(path, _rootWin->fileAt(path));
  saveAsking(path, [&] { _rootWin->save(path); });
}

void nvtRootFrame::OnMenuFileQuit(wxCommandEvent&) {
  if (warnUserAboutLoosingChanges()) return;
  Close(true);
}

void nvtRootFrame::OnMenuEditLaunchTextEdit(wxCommandEvent& event) {
  _rootWin->takePendingEdits();
  // Saves only what can go straight back to its own file; no question is asked.
  if (_rootWin->getHasBeenEdited() && canSaveInPlace()) OnMenuFileSave(event);
  // The editor reads the file: what could not be saved is not in it.
  if (_rootWin->getHasBeenEdited() && _rootWin->getHasFile()) _rootWin->showEditorSeesFileOnDisk();
  _rootWin->launchTextEdit();
}

void nvtRootFrame::OnMenuEditDeleteAllLinks(wxCommandEvent&) { _rootWin->deleteAllLinks(); }

void nvtRootFrame::OnMenuEditCopyLinksFromTemplate(wxCommandEvent&) {
  _rootWin->copyLinksFromTemplate();
}

void nvtRootFrame::OnMenuEditCut(wxCommandEvent&) { _rootWin->cut(); }

void nvtRootFrame::OnMenuEditCopy(wxCommandEvent&) { _rootWin->copy(); }

void nvtRootFrame::OnMenuEditPaste(wxCommandEvent&) { _rootWin->paste(); }

wxWindow* nvtRootFrame::findChildWindow(const wxString& name) {
  // FindWindow does not look into top-level children such as our dialogs.
  for (wxWindow* child : GetChildren())
    if (child->GetName() == name) return child;
  return nullptr;
}

void nvtRootFrame::OnMenuHelpShow(wxCommandEvent&) {
  if (wxWindow* window = findChildWindow(nvtHelpWindow::windowName)) {
    static_cast<nvtHelpWindow*>(window)->showCentred();
    return;
  }
  // The key that, held while clicking, adds a selection in the same language.
  wxString ctrlKey = "<Ctrl>";
  (new nvtHelpWindow(this, ctrlKey))->showCentred();
}

void nvtRootFrame::OnMenuHelpLoadTutorial(wxCommandEvent&) {
  _rootWin->takePendingEdits();
  if (_rootWin->getHasBeenEdited()) {
    int answer = wxMessageBox(tutorialQuestion, "Really loose all changes?",
                              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
    if (answer != wxYES) return;
  }
  setWaitCursor();
  _rootWin->loadTutorial();
  setArrowCursor();
}

void nvtRootFrame::OnMenuHelpAbout(wxCommandEvent&) {
  if (wxWindow* window = findChildWindow(nvtAboutWindow::windowName)) {
    static_cast<nvtAboutWindow*>(window)->showCentred();
    return;
  }
  (new nvtAboutWindow(this))->showCentred();
}

void nvtRootFrame::OnMenuHelpTest(wxCommandEvent&) { _rootWin->test(); }

void nvtRootFrame::OnCloseWindow(wxCloseEvent& event) {
  if (event.CanVeto() && warnUserAboutLoosingChanges()) {
    event.Veto();
    return;
  }
  Destroy();
}
