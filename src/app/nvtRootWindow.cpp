#include "app/nvtRootWindow.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include "files/nvtParseACIP.h"
#include "files/nvtParseZyl.h"
#include "files/nvtParser.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtLinkManager.h"
#include "script/nvtFontManager.h"
#include "view/nvtTextWindow.h"

namespace {

const long ID_TEXTWIN = wxNewId();
const long ID_DEFWIN = wxNewId();

const int kPaneHeight = 108;

const wxColour kIdleColour(222, 222, 222);
const wxColour kDefineColour(222, 220, 234);
const wxColour kDefineLinkColour(222, 250, 250);
const wxColour kNoteColour(240, 240, 180);
const wxColour kNoteEditColour(250, 220, 200);
const wxColour kErrorColour(255, 150, 120);

// The external editor: NORVANTIS_EDITOR when set and not empty, else xdg-open.
wxString editorProgram() {
  wxString editor;
  if (wxGetEnv("NORVANTIS_EDITOR", &editor) && !editor.empty()) return editor;
  return "xdg-open";
}

}  // namespace

wxBEGIN_EVENT_TABLE(nvtRootWindow, wxSplitterWindow)
  EVT_SIZE(nvtRootWindow::OnSize)
wxEND_EVENT_TABLE()

nvtRootWindow::nvtRootWindow(wxWindow* parent)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter"),
      _prevWinSize(0, 0) {
  _mainWin = new nvtTextWindow(this, ID_TEXTWIN);
  _defWin = new wxTextCtrl(this, ID_DEFWIN, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
  wxFont paneFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
  _defWin->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE, paneFont));
  _defWin->SetBackgroundColour(kIdleColour);
  SplitHorizontally(_mainWin, _defWin, -kPaneHeight);
  SetMinimumPaneSize(40);
  _prevWinSize = GetSize();
  _pathRunFrom = wxGetCwd();
}

nvtRootWindow::~nvtRootWindow() {
  delete _mainWin;
  _mainWin = nullptr;
  delete _defWin;
  _defWin = nullptr;
  nvtFontManager::release();
}

void nvtRootWindow::init() {
  _mainWin->SetFocus();
  if (!_mainWin->getGlyphStacker()->loadKerningTable("ACIP.kt")) {
    wxMessageBox("Cannot load kerning table 'ACIP.kt'\nTibetan will not be displayed properly.",
                 "Error initializing Glyph Stacker", wxOK | wxICON_EXCLAMATION, this);
  }
}

// ---------------------------------------------------------------------------
// Document life cycle

void nvtRootWindow::newDoc() {
  _curFileName.clear();
  clear();
  _mainWin->setEditMode(nvtEM_TEXT);
}

void nvtRootWindow::clear() {
  // Emptying the links also ends a note edit and clears the pane; the pane
  // is cleared here as well so that a new document never shows old text.
  _mainWin->clear();
  // The next document is shown in the current mode with that mode's text
  // cursor and status text, whichever reader fills it (the hypertext reader
  // may switch the mode again).
  _mainWin->setEditMode(_mainWin->getEditMode());
  clearDefText();
  _mainWin->setNeedsUpdate();
  _readFromACIP = false;
  _readFromOldVariant = false;
  _readIncomplete = false;
  setHasBeenEdited(false);
  updateWindowTitle();
  SetSashPosition(-kPaneHeight, true);
  // The new document takes the keys, also when the pane had them.
  _mainWin->SetFocus();
  // Too small for the split now (between two sizes of a window manager's
  // fitting): the next size that holds it places the pane.
  if (!holdsSplit(GetSize().GetHeight())) _prevWinSize = GetSize();
}

void nvtRootWindow::load(wxString fileName) {
  _curFileName = fileName;
  load();
}

void nvtRootWindow::load() {
  if (_curFileName.empty()) {
    newDoc();
    return;
  }
  clear();

  const bool acip = nvtParseACIP::canRead(_curFileName.AfterLast('.'));
  std::unique_ptr<nvtParser> reader;
  if (acip)
    reader = std::make_unique<nvtParseACIP>();
  else
    reader = std::make_unique<nvtParseZyl>();

  bool ok = reader->parse(_curFileName, *_mainWin);
  if (!ok) {
    _defWin->Clear();
    _defWin->SetBackgroundColour(kErrorColour);
    *_defWin << reader->getLastError();
    _defWin->Refresh();
  }
  if (reader->getLastErrorWasFatal()) {
    _curFileName.clear();
  } else {
    // File > Save must not overwrite an ACIP source with markup, nor the file
    // of a document that was read only in part.
    _readFromACIP = acip;
    // Written in place in the current form, an older-variant file would be
    // read back by the older rules (lines joined, links regrouped).
    _readFromOldVariant = !acip && nvtParseZyl::isOldFormat(_curFileName.AfterLast('.'));
    _readIncomplete = !ok;
  }
  reader.reset();

  setHasBeenEdited(false);
  updateWindowTitle();
}

void nvtRootWindow::loadTutorial() { load(_pathRunFrom + "/tutorial.zyl"); }

bool nvtRootWindow::save() {
  if (_curFileName.empty()) return false;
  // An ACIP source, an older-variant file, or a file that was read only in
  // part is never overwritten in place; it takes Save As.
  if (keepsSourceFile()) return false;
  nvtSaveZyl writer;
  if (!writer.save(_curFileName, *_mainWin)) {
    wxMessageBox(wxString::Format("Could not save the document as \"%s\".\nYour changes have not been saved.",
                                  _curFileName),
                 "Error saving file", wxOK | wxICON_ERROR, this);
    return false;
  }
  setHasBeenEdited(false);
  wxString warning;
  if (writer.getReplacedCount() > 0) {
    // The format is 7-bit: other characters were saved as "?".
    warning += wxString::Format("Saved, but %d character(s) outside 7-bit ASCII were written as \"?\".\n",
                                writer.getReplacedCount());
  }
  if (writer.getUnreadableCount() > 0) {
    // A stack that an edit left alone reads back as the stacks its letters make.
    warning += wxString::Format("Saved, but %d Tibetan stack(s) will read back split, the first \"%s\".\n",
                                writer.getUnreadableCount(), writer.getFirstUnreadable());
  }
  if (!warning.empty()) {
    _defWin->Clear();
    _defWin->SetBackgroundColour(kErrorColour);
    *_defWin << warning;
    _defWin->Refresh();
  }
  return true;
}

bool nvtRootWindow::save(wxString fileName) {
  wxString previous = _curFileName;
  bool wasAcip = _readFromACIP, wasOld = _readFromOldVariant, wasIncomplete = _readIncomplete;
  _curFileName = fileName;
  _readFromACIP = false;
  _readFromOldVariant = false;
  _readIncomplete = false;
  bool ok = save();
  if (!ok) {
    _curFileName = previous;
    _readFromACIP = wasAcip;
    _readFromOldVariant = wasOld;
    _readIncomplete = wasIncomplete;
  }
  updateWindowTitle();
  return ok;
}

bool nvtRootWindow::canWrite() {
  if (_curFileName.empty() || keepsSourceFile()) return false;
  return wxFile::Access(_curFileName, wxFile::write);
}

void nvtRootWindow::launchTextEdit() {
  // The path goes as the bytes the file system knows it by, whatever the locale.
  const wxCharBuffer editor = editorProgram().fn_str();
  const wxCharBuffer document = _curFileName.fn_str();
  std::vector<const char*> args;
  args.push_back(editor.data());
  if (!_curFileName.empty()) args.push_back(document.data());
  args.push_back(nullptr);
  // An editor that cannot be started is not reported.
  wxLogNull quiet;
  wxExecute(args.data(), wxEXEC_ASYNC);
}

void nvtRootWindow::loadDictionary() {
  // A reader's message about the document just opened comes back after the
  // loading message.
  const bool readError = _defWin->GetBackgroundColour() == kErrorColour;
  const wxString shown = readError ? _defWin->GetValue() : wxString();
  _defWin->Clear();
  _defWin->SetBackgroundColour(kNoteColour);
  *_defWin << "\n\n                Loading Dictionary...";
  _defWin->Refresh();
  wxSafeYield(this);
  _dictTibEng.load("tibengdict_ZOTL");
  if (readError) {
    _defWin->Clear();
    _defWin->SetBackgroundColour(kErrorColour);
    *_defWin << shown;
    _defWin->Refresh();
  } else {
    clearDefText();
  }
  wxSafeYield(this);
}

void nvtRootWindow::deleteAllLinks() {
  if (wxMessageBox("Really delete all links in this document?", "Delete All Links",
                   wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  _mainWin->getLinkManager()->deleteAllLinks();
  _mainWin->Refresh();
  setHasBeenEdited(true);
}

void nvtRootWindow::updateWindowTitle() {
  wxString title = _curFileName.empty() ? wxString("Norvantis") : _curFileName + "  -  " + "Norvantis";
  if (_hasBeenEdited) title += " *";
  if (wxTopLevelWindow* frame = wxDynamicCast(GetParent(), wxTopLevelWindow)) frame->SetTitle(title);
}

bool nvtRootWindow::holdsSplit(int height) const {
  return height >= kPaneHeight + GetMinimumPaneSize() + GetSashSize();
}

void nvtRootWindow::OnSize(wxSizeEvent& event) {
  // Under a window manager the window passes through sizes too small for
  // the two panes (one pixel high while the frame is fitted to its border).
  // The splitter would squeeze the pane to its minimum there and keep it so:
  // such sizes are let pass untouched, and the pane gets its height when a
  // size that holds it comes.
  const int height = event.GetSize().GetHeight();
  if (!holdsSplit(height)) return;
  if (!holdsSplit(_prevWinSize.GetHeight())) {
    SetSashPosition(-kPaneHeight, false);
  } else {
    // The pane keeps its height; the text window takes the whole change.
    SetSashPosition(GetSashPosition() + height - _prevWinSize.GetHeight(), false);
  }
  _prevWinSize = GetSize();
  event.Skip();
}

// ---------------------------------------------------------------------------
// Definition pane services

wxString nvtRootWindow::ACIP2Wylie(const wxString& word) {
  // Built letter by letter into one buffer: a word can be millions of
  // letters long.
  wxString out;
  out.reserve(word.length());
  wchar_t prevChar = 0;
  for (wxUniChar u : word) {
    wchar_t c = static_cast<wchar_t>(u.GetValue());
    if (c < 128) {
      if (std::isupper(static_cast<int>(c)))
        c = static_cast<wchar_t>(std::tolower(static_cast<int>(c)));
      else if (std::islower(static_cast<int>(c)))
        c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
    }
    if (c == '-') {
      c = '.';
    } else if (prevChar == 't') {
      if (c == 'z') {
        c = 's';
      } else if (c == 's') {
        out.append(1, c);
        c = 'h';
      }
    }
    out.append(1, c);
    prevChar = c;
  }
  return out;
}

nvtDictFindInfo nvtRootWindow::findACIP(const nvtDictTibEng& dict, const wxString& word) {
  // The Wylie key is never shorter than the ACIP word: a word longer than
  // every headword finds nothing, and is not converted.
  if (word.length() > dict.longestWord()) return nvtDictFindInfo();
  const wxCharBuffer key = ACIP2Wylie(word).To8BitData();
  return dict.find(std::string(key.data(), key.length()));
}

nvtDictFindInfo nvtRootWindow::dictFind(wxString word) { return findACIP(_dictTibEng, word); }

void nvtRootWindow::define(const wxString& word, bool isLink) {
  wxString prettyDef;
  _defWin->Clear();
  _defWin->SetBackgroundColour(isLink ? kDefineLinkColour : kDefineColour);
  _defWin->Refresh();
  if (word.empty()) return;

  if (_autoSearch) {
    int found = _mainWin->getLinkManager()->searchLinks(word, nvtLANG_TIBETAN);
    if (found > 0) prettyDef << "(" << wxString::Format("%d", found) << ") ";
  }
  ACIP2Wylie(word).swap(_prevLookup);  // not copied: a word can be millions of letters long
  const wxScopedCharBuffer key = _prevLookup.To8BitData();
  std::string def = _dictTibEng.define(std::string(key.data(), key.length()));
  wxString text = wxString::From8BitData(def.data(), def.size());
  for (wxUniChar c : text) {
    if (c == '\t')
      prettyDef << "      >> ";
    else
      prettyDef << c;
  }
  *_defWin << prettyDef;
}

void nvtRootWindow::clearDefText() {
  _defWin->Clear();
  _defWin->SetBackgroundColour(kIdleColour);
  _defWin->Refresh();
}

void nvtRootWindow::setNoteText(wxString note) {
  _defWin->Clear();
  _defWin->SetBackgroundColour(kNoteColour);
  *_defWin << note;
  _defWin->Refresh();
}

wxString nvtRootWindow::getNoteText() { return _defWin->GetValue(); }

void nvtRootWindow::beginNoteEdit() {
  _defWin->SetBackgroundColour(kNoteEditColour);
  _defWin->SetEditable(true);
  _defWin->SetFocus();
  _defWin->Refresh();
}

void nvtRootWindow::endNoteEdit() {
  _defWin->SetBackgroundColour(kNoteColour);
  _defWin->SetEditable(false);
  _defWin->Refresh();
}

void nvtRootWindow::wordToClipboard() {
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject(_prevLookup));
    wxTheClipboard->Close();
  }
}

void nvtRootWindow::cut() { _mainWin->cut(); }
void nvtRootWindow::copy() { _mainWin->copy(); }
void nvtRootWindow::paste() { _mainWin->paste(); }
void nvtRootWindow::copyLinksFromTemplate() { _mainWin->copyLinksFromTemplate(); }
void nvtRootWindow::test() { _mainWin->test(); }
