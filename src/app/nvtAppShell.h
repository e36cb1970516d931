// The shell as the model, the text window and the writer reach it: the
// application's root window and its frame's status bar.
#pragma once

#include "model/nvtShell.h"

class nvtAppShell : public nvtShell {
public:
  void markEdited() override;
  void showStatus(const wxString& text, int field) override;
  void define(const wxString& word, bool isLink) override;
  void clearDefText() override;
  void setNoteText(const wxString& note) override;
  wxString getNoteText() override;
  void beginNoteEdit() override;
  void endNoteEdit() override;
  nvtDictFindInfo dictFind(const wxString& word) override;
  void wordToClipboard() override;
  void onFirstUpdate() override;
};
