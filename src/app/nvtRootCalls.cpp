/*
 * Forwards calls from the model to the application's root window. Each call does nothing while
 * there is no application object or no root window.
 */
#include "model/nvtRootCalls.h"

#include "app/nvtApp.h"
#include "app/nvtRootWindow.h"

namespace {

nvtRootWindow* root() { return wxTheApp ? wxGetApp().getRootWindow() : nullptr; }

}  // namespace

namespace nvtRootCalls {

void define(const wxString& word, bool isLink) {
  if (nvtRootWindow* r = root()) r->define(word, isLink);
}

void clearDefText() {
  if (nvtRootWindow* r = root()) r->clearDefText();
}

void setNoteText(const wxString& text) {
  if (nvtRootWindow* r = root()) r->setNoteText(text);
}

void endNoteEdit() {
  if (nvtRootWindow* r = root()) r->endNoteEdit();
}

void markEdited() {
  nvtRootWindow* r = root();
  // Sets the mark only when it is not already set, so repeated edits make one call.
  if (r && !r->getHasBeenEdited()) r->setHasBeenEdited(true);
}

}  // namespace nvtRootCalls
