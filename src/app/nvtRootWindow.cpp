#include "app/nvtRootWindow.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include "app/nvtApp.h"
#include "files/nvtFileError.h"
#include "files/nvtFileReplacer.h"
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

// The definition pane's colour for each kind of text it shows.
const struct {
  nvtRootWindow::paneKind_t kind;
  const wxColour& colour;
} kPaneColours[] = {
    {nvtRootWindow::PANE_IDLE, kIdleColour},
    {nvtRootWindow::PANE_DEFINITION, kDefineColour},
    {nvtRootWindow::PANE_LINK_DEFINITION, kDefineLinkColour},
    {nvtRootWindow::PANE_NOTE, kNoteColour},
    {nvtRootWindow::PANE_NOTE_EDIT, kNoteEditColour},
    {nvtRootWindow::PANE_READ_ERROR, kErrorColour},
    {nvtRootWindow::PANE_SAVE_WARNING, kErrorColour},
};

const wxColour& paneColour(nvtRootWindow::paneKind_t kind) {
  for (const auto& entry : kPaneColours)
    if (entry.kind == kind) return entry.colour;
  return kIdleColour;
}

// The external editor: NORVANTIS_EDITOR when set and not empty, else xdg-open.
wxString editorProgram() {
  wxString editor;
  if (wxGetEnv("NORVANTIS_EDITOR", &editor) && !editor.empty()) return editor;
  return "xdg-open";
}

// A name as the bytes the system knows it by.
std::string systemName(const wxString& name) {
  const wxCharBuffer bytes = name.fn_str();
  return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString shownName(const std::string& path) { return wxString(path.c_str(), *wxConvFileName); }

// The file a symbolic link at path leads to, links followed; empty when path
// is no link, or one that leads nowhere.
std::string linkTargetOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::string();
  char* real = realpath(path.c_str(), nullptr);
  const std::string target = real ? real : "";
  free(real);
  return target;
}

// A user as people know them: the login name, else the number.
wxString userName(uid_t uid) {
  std::vector<char> buf(16384);
  passwd entry, *found = nullptr;
  if (getpwuid_r(uid, &entry, buf.data(), buf.size(), &found) == 0 && found)
    return wxString::Format("\"%s\"", wxString(found->pw_name, wxConvLibc));
  return wxString::Format("user %lu", static_cast<unsigned long>(uid));
}

// What a save says when it put the new content in place but the folder's
// record of it may not be on the disk.
const char* const kFolderNotSynced =
    "The document was saved as \"%s\", but its folder could not be synced to the disk.\n%s\n"
    "Until the system writes the folder out, a power loss may still lose the saved file.";

// A file's size as people read it: "20,480 bytes".
wxString sizeText(off_t size) {
  const wxString digits = wxString::Format("%lld", static_cast<long long>(size));
  wxString text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text + (size == 1 ? " byte" : " bytes");
}

// A file's time in local time, to the minute: "2026-12-15 14:02".
wxString timeText(time_t when) {
  struct tm local;
  char text[32];
  if (!localtime_r(&when, &local) || strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "?";
  return text;
}

// One line for each copy of the file at name that a save written in place
// left behind when it was cut short, with its size and time, so that an old
// copy is told from a new one.
wxString copiesLeftOf(const wxString& name) {
  wxString lines;
  for (const std::string& copy : nvtFileReplacer::leftCopies(systemName(name))) {
    struct stat st;
    if (stat(copy.c_str(), &st) != 0) continue;  // gone since
    lines += wxString::Format("A copy of \"%s\" from before an interrupted save is at \"%s\" (%s, %s).\n", name,
                              shownName(copy), sizeText(st.st_size), timeText(st.st_mtime));
  }
  return lines;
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
  _defWin->SetBackgroundColour(paneColour(_paneKind));
  _defWin->Bind(wxEVT_TEXT, &nvtRootWindow::OnPaneText, this);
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
  // The window shows its mode from the start (status text, text cursor),
  // also when the document named on the command line cannot be read.
  _mainWin->setEditMode(_mainWin->getEditMode());
  if (!_mainWin->getGlyphStacker()->loadKerningTable("ACIP.kt")) {
    wxMessageBox("Cannot load kerning table 'ACIP.kt'\nTibetan will not be displayed properly.",
                 "Error initializing Glyph Stacker", wxOK | wxICON_EXCLAMATION, this);
  }
}

// ---------------------------------------------------------------------------
// Document life cycle

void nvtRootWindow::newDoc() {
  _file = nvtDocumentFile();
  clear();
  _mainWin->setEditMode(nvtEM_TEXT);
}

void nvtRootWindow::clear() {
  takePendingEdits();
  // Emptying the links also ends a note edit and clears the pane; the pane
  // is cleared here as well so that a new document never shows old text.
  _mainWin->clear();
  // The next document is shown in the current mode with that mode's text
  // cursor and status text, whichever reader fills it (the hypertext reader
  // may switch the mode again).
  _mainWin->setEditMode(_mainWin->getEditMode());
  clearDefText();
  _mainWin->setNeedsUpdate();
  _file.setReadAs(false, false, false);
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
  if (fileName.empty()) {
    newDoc();
    return;
  }
  readDocument(fileName);
}

void nvtRootWindow::load() {
  if (!_file.hasName()) {
    newDoc();
    return;
  }
  readDocument(_file.name());
}

void nvtRootWindow::readDocument(const wxString& name) {
  // A note typed in the pane is part of the document, whether or not the
  // read goes ahead.
  takePendingEdits();
  const bool acip = nvtParseACIP::canRead(name.AfterLast('.'));
  std::unique_ptr<nvtParser> reader;
  if (acip)
    reader = std::make_unique<nvtParseACIP>();
  else
    reader = std::make_unique<nvtParseZyl>();

  // Taken before the read: a file replaced while it is read then counts as
  // changed, never the other way round.
  const nvtFileIdentity read = nvtFileIdentity::of(systemName(name));
  const std::string readThrough = linkTargetOf(systemName(name));
  const wxString copies = copiesLeftOf(name);
  if (!reader->open(name)) {
    // Nothing was read: the document open stays as it was, with its name,
    // mark, selections and view. A name that nothing was ever read from or
    // written to (one given on the command line) is not kept.
    if (!_file.identity().known()) {
      _file = nvtDocumentFile();
      updateWindowTitle();
    }
    showPane(PANE_READ_ERROR, reader->getLastError() + copies);
    return;
  }

  _file = nvtDocumentFile(name);
  clear();
  bool ok = reader->parse(name, *_mainWin);
  if (!ok)
    showPane(PANE_READ_ERROR, reader->getLastError() + copies);
  else if (!copies.empty())
    showPane(PANE_SAVE_WARNING, copies);
  if (reader->getLastErrorWasFatal()) {
    _file = nvtDocumentFile();
  } else {
    _file.remember(read, readThrough);
    // File > Save must not overwrite an ACIP source with markup, nor the file
    // of a document that was read only in part. Written in place in the
    // current form, an older-variant file would be read back by the older
    // rules (lines joined, links regrouped).
    _file.setReadAs(acip, !acip && nvtParseZyl::isOldFormat(name.AfterLast('.')), !ok);
  }
  reader.reset();

  setHasBeenEdited(false);
  updateWindowTitle();
}

void nvtRootWindow::loadTutorial() { load(_pathRunFrom + "/tutorial.zyl"); }

bool nvtRootWindow::save() {
  takePendingEdits();
  _saveMetChange = false;
  // The file this save may replace: the one last read or written here, or
  // the one the user has just agreed to overwrite.
  const bool agreed = _overwriteAgreed.known() && _overwriteAgreedAt == _file.name();
  const nvtFileIdentity last = agreed ? _overwriteAgreed : _file.identity();
  _overwriteAgreed = nvtFileIdentity();
  if (!_file.hasName()) return false;
  // An ACIP source, an older-variant file, or a file that was read only in
  // part is never overwritten in place; it takes Save As.
  if (keepsSourceFile()) return false;
  const wxString name = _file.name();
  nvtSaveZyl writer;
  const bool saved = writer.save(name, *_mainWin, last);
  // What the save left at the name is what the next save compares with.
  if (saved || writer.getWritten().known()) rememberFile(writer.getWritten());
  if (!saved && writer.getError() == nvtFileError::kChangedAtName) {
    _saveMetChange = true;
    return false;
  }
  if (!saved) {
    // The system's reason on a line of its own, and where the old content
    // is when it could not be put back.
    wxString message = wxString::Format(
        "Could not save the document as \"%s\".\nYour changes have not been saved.\n%s", name,
        nvtFileError::text(writer.getError(), name));
    if (!writer.getKeptCopy().empty()) {
      message += wxString::Format("\nThe old content of \"%s\" is kept in \"%s\".", name,
                                  shownName(writer.getKeptCopy()));
    }
    wxMessageBox(message, "Error saving file", wxOK | wxICON_ERROR, this);
    return false;
  }
  setHasBeenEdited(false);
  if (writer.getFolderSyncError() != 0) {
    // Saved: the new content is at the name and the old is gone, but only
    // for as long as the folder's record of it holds.
    wxMessageBox(wxString::Format(kFolderNotSynced, name, nvtFileError::text(writer.getFolderSyncError())),
                 "Document saved, folder not synced", wxOK | wxICON_WARNING, this);
  }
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
    showPane(PANE_SAVE_WARNING, warning);
  }
  return true;
}

bool nvtRootWindow::save(wxString fileName) {
  const nvtDocumentFile previous = _file;
  // The document as saved under the name: written in our own format. At its
  // own name it still knows the file last there (a file deleted meanwhile
  // is written again with no more rights than it had).
  _file = nvtDocumentFile(fileName);
  if (fileName == previous.name()) _file.remember(previous.identity(), previous.linkTarget());
  const bool ok = save();
  if (!ok) {
    const nvtDocumentFile failed = _file;
    _file = previous;
    // At its own name, the file as the failed save left it (the old content
    // put back) is this program's write, not another program's change.
    if (fileName == previous.name()) _file.remember(failed.identity(), failed.linkTarget());
  }
  updateWindowTitle();
  return ok;
}

void nvtRootWindow::rememberFile(const nvtFileIdentity& file) {
  _file.remember(file, linkTargetOf(systemName(_file.name())));
}

bool nvtRootWindow::canWrite() {
  if (!_file.hasName() || keepsSourceFile()) return false;
  return whyNotWritable() == 0;
}

int nvtRootWindow::whyNotWritable() const {
  const std::string path = systemName(_file.name());
  if (path.empty()) return ENOENT;
  if (access(path.c_str(), W_OK) == 0) return 0;
  const int err = errno;
  // A file deleted since it was read or written goes back to its name, when
  // its folder allows it (a link that leads nowhere is no deleted file).
  struct stat st;
  if (err != ENOENT || !_file.identity().known() || lstat(path.c_str(), &st) == 0) return err;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

void nvtRootWindow::showNotWritable() {
  showPane(PANE_SAVE_WARNING,
           wxString::Format("The file \"%s\" cannot be written.\n%s\nSave the document under another name.\n",
                            _file.name(), nvtFileError::text(whyNotWritable(), _file.name())));
}

nvtFileIdentity nvtRootWindow::fileAt(const wxString& name) const { return nvtFileIdentity::of(systemName(name)); }

void nvtRootWindow::agreeToOverwrite(const wxString& name, const nvtFileIdentity& file) {
  _overwriteAgreedAt = name;
  _overwriteAgreed = file;
}

void nvtRootWindow::showEditorSeesFileOnDisk() {
  wxString why;
  if (getReadFromACIP() || getReadFromOldVariant())
    why = "It is kept as it is: File > Save saves the document under a new name.\n";
  else if (getReadIncomplete())
    why = "It was read only in part, so it is not written over: save the document with File > Save As.\n";
  else if (const int err = whyNotWritable())
    why = nvtFileError::text(err, _file.name()) + "\n";
  showPane(PANE_SAVE_WARNING,
           wxString::Format("The external editor shows \"%s\" as it is on disk, without the changes made here.\n%s",
                            _file.name(), why));
}

bool nvtRootWindow::fileChangedElsewhere() const {
  if (!_file.hasName() || !_file.identity().known()) return false;
  const nvtFileIdentity now = nvtFileIdentity::of(systemName(_file.name()));
  return now.known() && now != _file.identity();
}

wxString nvtRootWindow::howFileChanged() const {
  const std::string path = systemName(_file.name());
  const nvtFileIdentity& was = _file.identity();
  const nvtFileIdentity now = nvtFileIdentity::of(path);
  if (path.empty() || !was.known() || !now.known()) return wxString();
  wxString lines;
  // A save follows a link: Yes would write the file it leads to.
  const std::string target = linkTargetOf(path);
  if (!target.empty() && target != _file.linkTarget()) {
    lines += wxString::Format("\"%s\" is now a link to \"%s\": Yes overwrites that file.\n", _file.name(),
                              shownName(target));
  }
  if (now.owner() != was.owner()) {
    lines += wxString::Format("The file at that name now belongs to %s, not to %s.\n", userName(now.owner()),
                              userName(was.owner()));
  }
  return lines;
}

void nvtRootWindow::launchTextEdit() {
  // The path goes as the bytes the file system knows it by, whatever the locale.
  const wxCharBuffer editor = editorProgram().fn_str();
  const wxCharBuffer document = _file.name().fn_str();
  std::vector<const char*> args;
  args.push_back(editor.data());
  if (_file.hasName()) args.push_back(document.data());
  args.push_back(nullptr);
  // An editor that cannot be started is not reported.
  wxLogNull quiet;
  wxExecute(args.data(), wxEXEC_ASYNC);
}

void nvtRootWindow::loadDictionary() {
  // What the pane said about the document just opened (a reader's message,
  // a copy left by an interrupted save) comes back after the loading message.
  const paneKind_t kind = _paneKind;
  const bool aboutDocument = kind == PANE_READ_ERROR || kind == PANE_SAVE_WARNING;
  const wxString shown = aboutDocument ? _paneText : wxString();
  showPane(PANE_NOTE, "\n\n                Loading Dictionary...");
  wxSafeYield(this);
  _dictTibEng.load("tibengdict_ZOTL");
  if (aboutDocument)
    showPane(kind, shown);
  else
    clearDefText();
  wxSafeYield(this);
}

void nvtRootWindow::deleteAllLinks() {
  // A note being typed is no link: it stays, with what was typed.
  takePendingEdits();
  if (wxMessageBox("Really delete all links in this document?", "Delete All Links",
                   wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  _mainWin->getLinkManager()->deleteAllLinks();
  _mainWin->Refresh();
  setHasBeenEdited(true);
}

void nvtRootWindow::takePendingEdits() { _mainWin->finishNoteEdit(); }

void nvtRootWindow::updateWindowTitle() {
  // The start-up names the document in the title when it has finished.
  if (wxTheApp && wxGetApp().isStarting()) return;
  wxString title = _file.hasName() ? _file.name() + "  -  " + "Norvantis" : wxString("Norvantis");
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
  const paneKind_t kind = isLink ? PANE_LINK_DEFINITION : PANE_DEFINITION;
  wxString prettyDef;
  if (word.empty()) {
    showPane(kind, prettyDef);
    return;
  }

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
  showPane(kind, prettyDef);
}

void nvtRootWindow::showPane(paneKind_t kind, const wxString& text) {
  _paneKind = kind;
  _paneText = text;
  if (text != _defWin->GetValue()) {
    _writingPane = true;
    _defWin->Clear();
    *_defWin << text;
    _writingPane = false;
  }
  _defWin->SetBackgroundColour(paneColour(kind));
  _defWin->Refresh();
}

void nvtRootWindow::OnPaneText(wxCommandEvent& event) {
  // Only what the user types into a note being edited changes the document.
  if (!_writingPane && _paneKind == PANE_NOTE_EDIT) setHasBeenEdited(true);
  event.Skip();
}

void nvtRootWindow::clearDefText() { showPane(PANE_IDLE, wxString()); }

void nvtRootWindow::setNoteText(wxString note) { showPane(PANE_NOTE, note); }

wxString nvtRootWindow::getNoteText() { return _defWin->GetValue(); }

void nvtRootWindow::beginNoteEdit() {
  showPane(PANE_NOTE_EDIT, getNoteText());
  _defWin->SetEditable(true);
  _defWin->SetFocus();
}

void nvtRootWindow::endNoteEdit() {
  showPane(PANE_NOTE, getNoteText());
  _defWin->SetEditable(false);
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
void nvtRootWindow::copyLinksFromTemplate() {
  takePendingEdits();
  _mainWin->copyLinksFromTemplate();
}
void nvtRootWindow::test() { _mainWin->test(); }
