// The definition pane and edited-flag services the hypertext asks of the program
// around it; the application defines them, and without a root window they do nothing.
#pragma once

#include <wx/string.h>

namespace nvtRootCalls {

void define(const wxString& word, bool isLink);
void clearDefText();
void setNoteText(const wxString& text);
void endNoteEdit();
// Sets the edited flag (and so the title) when it is not yet set.
void markEdited();

}  // namespace nvtRootCalls
