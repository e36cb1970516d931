/*
 * Answers the model and the text window by forwarding each call to the main frame's root window.
 * When there is no application object, or no root window yet or any more, every call does nothing
 * or returns an empty value. This lets the callers use it before start-up ends and after the frame
 * is gone.
 */
#include "app/nvtAppShell.h"

#include <wx/frame.h>
#include <wx/statusbr.h>
#include "app/nvtApp.h"
#include "app/nvtRootWindow.h"

namespace {

// The root window of the main frame; null before it exists and after it is gone.
nvtRootWindow* rootWindow() { return wxTheApp ? wxGetApp().getRootWindow() : nullptr; }

}  // namespace

// The flag is set only on the change from unedited to edited, so repeated edits do not call
// setHasBeenEdited again.
void nvtAppShell::markEdited() {
  nvtRootWindow* root = rootWindow();
  if (root && !root->getHasBeenEdited()) root->setHasBeenEdited(true);
}

// This goes through the top window rather than the root window. A field index at or past the
// status bar's field count is ignored rather than passed on.
void nvtAppShell::showStatus(const wxString& text, int field) {
  if (!wxTheApp) return;
  wxFrame* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
  if (!frame) return;
  wxStatusBar* bar = frame->GetStatusBar();
  if (bar && field < bar->GetFieldsCount()) frame->SetStatusText(text, field);
}

void nvtAppShell::define(const wxString& word, bool isLink) {
  if (nvtRootWindow* root = rootWindow()) root->define(word, isLink);
}

void nvtAppShell::clearDefText() {
  if (nvtRootWindow* root = rootWindow()) root->clearDefText();
}

void nvtAppShell::setNoteText(const wxString& note) {
  if (nvtRootWindow* root = rootWindow()) root->setNoteText(note);
}

wxString nvtAppShell::getNoteText() {
  nvtRootWindow* root = rootWindow();
  return root ? root->getNoteText() : wxString();
}

void nvtAppShell::beginNoteEdit() {
  if (nvtRootWindow* root = rootWindow()) root->beginNoteEdit();
}

void nvtAppShell::endNoteEdit() {
  if (nvtRootWindow* root = rootWindow()) root->endNoteEdit();
}

// Without a root window, the result is a default-constructed nvtDictFindInfo.
nvtDictFindInfo nvtAppShell::dictFind(const wxString& word) {
  nvtRootWindow* root = rootWindow();
  return root ? root->dictFind(word) : nvtDictFindInfo();
}

void nvtAppShell::wordToClipboard() {
  if (nvtRootWindow* root = rootWindow()) root->wordToClipboard();
}

// Repeat calls are harmless here, because nvtApp::onFirstUpdate returns at once while starting or
// once started.
void nvtAppShell::onFirstUpdate() {
  if (wxTheApp) wxGetApp().onFirstUpdate();
}
