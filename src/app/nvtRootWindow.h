// The main window's content: the text window above the definition pane,
// the current document's life cycle and the pane's services.
#pragma once

#include <wx/splitter.h>
#include <wx/string.h>
#include "app/nvtDocumentFile.h"
#include "dictionary/nvtDictFindInfo.h"
#include "dictionary/nvtDictTibEng.h"

class nvtTextWindow;
class wxTextCtrl;

class nvtRootWindow : public wxSplitterWindow {
public:
  // What the definition pane shows; its colour follows from the kind.
  enum paneKind_t {
    PANE_IDLE,             // empty
    PANE_DEFINITION,       // the definition of a selected word
    PANE_LINK_DEFINITION,  // the definition of a link's word
    PANE_NOTE,             // a note, search results or a message
    PANE_NOTE_EDIT,        // a note being edited in the pane
    PANE_READ_ERROR,       // why a document could not be read
    PANE_SAVE_WARNING,     // what a save could not keep or do
  };

  explicit nvtRootWindow(wxWindow* parent);
  ~nvtRootWindow() override;

  // Start-up: keyboard focus and the kerning table.
  void init();

  // Document life cycle.
  void newDoc();
  void clear();
  void load();
  void load(wxString fileName);
  void loadTutorial();
  // Writes the document under its current name; true after a complete write.
  // A failed write is reported in a message box and changes nothing. An ACIP
  // source or a partly read file is not written over, nor another program's
  // file met at the name (false, nothing shown).
  bool save();
  // Saves under fileName; on failure the previous name is kept.
  bool save(wxString fileName);
  // Whether the last save wrote nothing because another program changed,
  // replaced or made the file at the name while the document was written
  // (nothing is said: the frame asks before saving over it).
  bool saveMetChange() const { return _saveMetChange; }
  // Whether File > Save may write straight to the current file: it exists
  // and is writable (or, deleted since it was read or written, its folder is),
  // and the document was read from it completely in our own format.
  bool canWrite();
  // Why the current file cannot be written at its name: a system error
  // number, 0 when it can.
  int whyNotWritable() const;
  // Says in the pane why the current file cannot be written at its name.
  void showNotWritable();
  // Says in the pane that an editor started on the current file sees it as
  // it is on disk, without the changes that could not be saved, and why.
  void showEditorSeesFileOnDisk();
  // Whether the file at the current name is no longer the one last read or
  // written here: another program changed or replaced it. A file that was
  // deleted is not: it is written again.
  bool fileChangedElsewhere() const;
  // What the current name leads to now, when that is another kind of thing
  // than the file last read or written there: a symbolic link (and to what),
  // a file of another owner. One line each; empty when neither.
  wxString howFileChanged() const;
  // The file at name now, as the user is asked about it.
  nvtFileIdentity fileAt(const wxString& name) const;
  // The user agreed to overwrite file, found at name: the next save to that
  // name may replace it (and no file put there since).
  void agreeToOverwrite(const wxString& name, const nvtFileIdentity& file);
  // What is known of the current document's file.
  const nvtDocumentFile& getDocumentFile() const { return _file; }
  // Whether the document was read from an ACIP text.
  bool getReadFromACIP() const { return _file.readFromACIP(); }
  // Whether the document was read from a file of the older hypertext variant,
  // which is never written: like an ACIP text it is saved under a new name.
  bool getReadFromOldVariant() const { return _file.readFromOldVariant(); }
  // Whether the last read of the current file stopped part-way.
  bool getReadIncomplete() const { return _file.readIncomplete(); }
  // Whether the current file must not be written in place (any of the three above).
  bool keepsSourceFile() const { return _file.keepsSourceFile(); }
  void launchTextEdit();
  void loadDictionary();
  void deleteAllLinks();
  // Ends a note being typed in the pane as a click in the text would: the
  // pane's text goes into the note. Every command that writes the document,
  // may drop it, or changes its links or notes calls it first.
  void takePendingEdits();
  void updateWindowTitle();

  bool getHasBeenEdited() const { return _hasBeenEdited; }
  void setHasBeenEdited(bool hbe) {
    if (hbe == _hasBeenEdited) return;
    _hasBeenEdited = hbe;
    updateWindowTitle();
  }
  bool getHasFile() const { return _file.hasName(); }
  // Names the document fileName; nothing is known yet of the file there.
  void setFileName(wxString fileName) { _file = nvtDocumentFile(fileName); }
  wxString getFileName() const { return _file.name(); }

  // Definition pane services.
  void define(const wxString& word, bool isLink);
  nvtDictFindInfo dictFind(wxString word);
  static wxString ACIP2Wylie(const wxString& word);
  // The dictionary's prefix look-up of an ACIP word.
  static nvtDictFindInfo findACIP(const nvtDictTibEng& dict, const wxString& word);
  void clearDefText();
  void setNoteText(wxString note);
  wxString getNoteText();
  void beginNoteEdit();
  void endNoteEdit();
  void wordToClipboard();

  // Edit menu commands, handed to the text window.
  void cut();
  void copy();
  void paste();
  void copyLinksFromTemplate();
  void test();

  nvtTextWindow* getTextWindow() { return _mainWin; }
  wxTextCtrl* getDefWindow() { return _defWin; }
  nvtDictTibEng* getDictionary() { return &_dictTibEng; }

private:
  void OnSize(wxSizeEvent& event);
  // A change of the pane's text: typed into a note, it marks the document edited.
  void OnPaneText(wxCommandEvent& event);
  // Whether a window this high holds the text window above a full pane.
  bool holdsSplit(int height) const;
  // Shows a kind of text in the pane, on the kind's colour. The pane's text
  // is written only when it changes: a note edit begins and ends on the text
  // that the pane holds.
  void showPane(paneKind_t kind, const wxString& text);
  // Reads the file at name into the window, once it is known to open.
  void readDocument(const wxString& name);
  // Remembers file as the one last read or written at the current name,
  // and where the name leads through a link now.
  void rememberFile(const nvtFileIdentity& file);

  bool _hasBeenEdited = false;
  bool _saveMetChange = false;
  // What the user agreed to overwrite, for the next save only.
  wxString _overwriteAgreedAt;
  nvtFileIdentity _overwriteAgreed;
  bool _autoSearch = true;
  nvtTextWindow* _mainWin = nullptr;
  wxTextCtrl* _defWin = nullptr;
  // What the pane shows: its kind and the text last put there (while a note
  // is edited, the pane's own text is the user's).
  paneKind_t _paneKind = PANE_IDLE;
  wxString _paneText;
  // Set while the program itself writes the pane's text.
  bool _writingPane = false;
  wxString _prevLookup;
  // The current document's name, the file there and how it was read.
  nvtDocumentFile _file;
  wxSize _prevWinSize;
  nvtDictTibEng _dictTibEng;
  wxString _pathRunFrom;

  wxDECLARE_EVENT_TABLE();
};
