// What is typed in a note belongs to the document: every command that writes
// the document, may drop it, or changes its links takes the pane's text into
// the note first, and the first change typed marks the document edited.
#include <cctype>
#include <functional>
#include <ostream>
#include <tuple>
#include <string>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "nvtEditingFixture.h"

using namespace nvtAppTest;

namespace {

// One, an empty line, two, a note of its own on the line after it, three.
const std::string kDocument = "<e>one\n\ntwo\n<!old>\nthree";

// How the note is being written when the command comes.
enum noteState_t {
  NEW_NOTE,     // made on the empty line, "typed" typed into it
  EDITED_NOTE,  // the note "old" opened and its text replaced by "edited"
};

// The document as saved with the note's text taken in.
std::string savedWith(noteState_t state) {
  return state == NEW_NOTE ? "<e>one\n<!typed>\n\ntwo\n<!old>\nthree" : "<e>one\n\ntwo\n<!edited>\nthree";
}

class NoteKept : public Editing {
public:
  void startOnDocument() {
    ASSERT_NO_FATAL_FAILURE(startOnFile("doc.zyl", kDocument));
    _alive = _frame;
    ASSERT_EQ(nvtEM_LINK, _win->getEditMode());
    ASSERT_EQ("one\n\ntwo\n[old]\nthree", nvtTest::docText(*_win));
  }
  txtitr_t emptyLine() { return atom(4); }
  txtitr_t oldNote() { return atom(9); }
  wxTextCtrl* pane() { return _root->getDefWindow(); }
  wxString title(const wxString& name, bool edited) const {
    return name + "  -  Norvantis" + (edited ? " *" : "");
  }
  wxString otherName() { return _folder + "/other.zyl"; }

  // Double-clicks a note or an empty line and waits until the pane takes the keys.
  void beginNoteAt(txtitr_t atom) {
    // The window does not follow the pointer while a note is edited.
    if (_win->isEditingNote())
      moveOnlyTo(middleOf(atom));
    else
      pointAt(middleOf(atom));
    _sim.MouseDblClick();
    flush();
    ASSERT_TRUE(_win->isEditingNote());
    ASSERT_TRUE(nvtTest::waitFor("the pane to take the focus", [&] { return pane()->HasFocus(); }));
  }
  // Replaces the pane's text with text, typed.
  void typeInPane(const char* text) {
    _sim.Char('a', wxMOD_CONTROL);
    _sim.Text(text);
    ASSERT_TRUE(nvtTest::waitFor("the typing in the pane", [&] { return pane()->GetValue() == text; }));
  }
  void writeNote(noteState_t state) {
    if (state == NEW_NOTE) {
      ASSERT_NO_FATAL_FAILURE(beginNoteAt(emptyLine()));
      ASSERT_NO_FATAL_FAILURE(typeInPane("typed"));
    } else {
      ASSERT_NO_FATAL_FAILURE(beginNoteAt(oldNote()));
      ASSERT_EQ("old", pane()->GetValue());
      EXPECT_EQ(title(_doc, false), _frame->GetTitle());
      ASSERT_NO_FATAL_FAILURE(typeInPane("edited"));
    }
    // The first change typed marks the document edited.
    EXPECT_EQ(title(_doc, true), _frame->GetTitle());
  }

  // A key with Ctrl, taken by the program.
  void ctrl(int key) { EXPECT_TRUE(_input.type(key, wxMOD_CONTROL)); }
  // Picks an item of a menu with the keyboard: Alt+mnemonic, then down steps.
  void menuItem(int mnemonic, int steps) {
    _sim.Char(mnemonic, wxMOD_ALT);
    nvtTest::flushEvents(3);
    for (int i = 0; i < steps; ++i) {
      _sim.Char(WXK_DOWN);
      nvtTest::flushEvents(2);
    }
    _sim.Char(WXK_RETURN);
    nvtTest::flushEvents(3);
  }
  // Alt+F4, the window's close; the caller expects the save question or none.
  void closeWindow() {
    _sim.Char(WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(nvtTest::waitFor("the window to close", [&] { return !_alive; }));
  }
  bool alive() const { return _alive; }

  static std::string bytesOf(const wxString& path) {
    wxFFile f(path, "rb");
    std::string bytes(f.IsOpened() ? f.Length() : 0, '\0');
    if (!bytes.empty()) f.Read(&bytes[0], bytes.size());
    return bytes;
  }

protected:
  void SetUp() override {
    Editing::SetUp();
    _folder = tempDir();
  }

  wxWeakRef<nvtRootFrame> _alive;
  wxString _folder;
};

// What a command leaves: the document kept edited in the window, or saved at
// its own name, at another, or and then replaced by a new document.
enum after_t { KEPT_EDITED, SAVED_HERE, SAVED_ELSEWHERE, SAVED_THEN_NEW };

struct Row {
  const char* name;
  std::function<void(NoteKept&)> run;
  after_t after;
};

const Row kRows[] = {
    {"Ctrl+S", [](NoteKept& t) { t.ctrl('s'); }, SAVED_HERE},
    {"the toolbar's Save",
     [](NoteKept& t) {
       wxToolBar* bar = t._frame->GetToolBar();
       wxPoint where = wxDefaultPosition;
       ASSERT_TRUE(nvtTest::waitFor("the tool on the screen", [&] {
         where = nvtTest::findToolOnScreen(bar, ID_MENU_FILE_SAVE);
         return where != wxDefaultPosition;
       }));
       t._sim.MouseMove(where);
       nvtTest::flushEvents(2);
       t._sim.MouseClick();
       EXPECT_TRUE(nvtTest::waitFor("the save", [&] { return !t._root->getHasBeenEdited(); }));
     },
     SAVED_HERE},
    {"File > Save As", [](NoteKept& t) { wxTEST_DIALOG(t.menuItem('f', 4), nvtTest::ExpectFile(t.otherName())); },
     SAVED_ELSEWHERE},
    {"Ctrl+E",
     [](NoteKept& t) {
       wxSetEnv("NORVANTIS_EDITOR", "true");
       t.ctrl('e');
     },
     SAVED_HERE},
    {"Ctrl+N, Yes", [](NoteKept& t) { wxTEST_DIALOG(t.ctrl('n'), ExpectMessage(wxID_YES)); }, SAVED_THEN_NEW},
    {"Ctrl+O, Yes, no file chosen",
     [](NoteKept& t) { wxTEST_DIALOG(t.ctrl('o'), ExpectMessage(wxID_YES), nvtTest::ExpectFile(wxString())); },
     SAVED_HERE},
    {"Alt+F4, Yes", [](NoteKept& t) { wxTEST_DIALOG(t.closeWindow(), ExpectMessage(wxID_YES)); }, SAVED_HERE},
    {"Ctrl+R, No", [](NoteKept& t) { wxTEST_DIALOG(t.ctrl('r'), ExpectMessage(wxID_NO)); }, KEPT_EDITED},
    {"Help > Load Tutorial, No", [](NoteKept& t) { wxTEST_DIALOG(t.menuItem('h', 1), ExpectMessage(wxID_NO)); },
     KEPT_EDITED},
    {"Edit > Delete All Links, Yes", [](NoteKept& t) { wxTEST_DIALOG(t.menuItem('e', 4), ExpectMessage(wxID_YES)); },
     KEPT_EDITED},
    {"Edit > Copy Links From Template", [](NoteKept& t) { NVT_NO_DIALOG(t.menuItem('e', 5)); }, KEPT_EDITED},
    {"a click in the text",
     [](NoteKept& t) {
       t.moveOnlyTo(t.middleOf(t.atom(0)));
       EXPECT_TRUE(t._input.click());
       t.flush();
     },
     KEPT_EDITED},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class NoteKeptByCommand : public NoteKept, public ::testing::WithParamInterface<std::tuple<Row, noteState_t>> {};

TEST_P(NoteKeptByCommand, ThePanesTextGoesIntoTheNoteFirst) {
  const Row& row = std::get<0>(GetParam());
  const noteState_t state = std::get<1>(GetParam());
  ASSERT_NO_FATAL_FAILURE(startOnDocument());
  ASSERT_NO_FATAL_FAILURE(writeNote(state));

  row.run(*this);
  if (alive()) {
    EXPECT_FALSE(_win->isEditingNote());
    const wxString shown = row.after == SAVED_THEN_NEW    ? wxString("Norvantis")
                           : row.after == SAVED_ELSEWHERE ? title(otherName(), false)
                                                          : title(_doc, row.after == KEPT_EDITED);
    EXPECT_EQ(shown, _frame->GetTitle());
    // Quit asks exactly when something is left unsaved; Yes saves it.
    if (row.after == KEPT_EDITED) {
      wxTEST_DIALOG(closeWindow(), ExpectMessage(wxID_YES));
    } else {
      NVT_NO_DIALOG(closeWindow());
    }
  }
  if (row.after == SAVED_ELSEWHERE) {
    EXPECT_EQ(savedWith(state), bytesOf(otherName()));
    EXPECT_EQ(kDocument, bytesOf(_doc));
  } else {
    EXPECT_EQ(savedWith(state), bytesOf(_doc));
  }
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<Row, noteState_t>>& info) {
  std::string name = std::get<0>(info.param).name;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + (std::get<1>(info.param) == NEW_NOTE ? "_NewNote" : "_EditedNote");
}

INSTANTIATE_TEST_SUITE_P(Commands, NoteKeptByCommand,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Values(NEW_NOTE, EDITED_NOTE)),
                         rowName);

// A double click elsewhere while a note is written keeps it, then opens the
// note or makes the new note it lands on; what is typed next goes there.
TEST_F(NoteKept, ADoubleClickElsewhereKeepsTheNoteThenActsOnWhatItHits) {
  ASSERT_NO_FATAL_FAILURE(startOnDocument());
  ASSERT_NO_FATAL_FAILURE(writeNote(NEW_NOTE));
  // The new note and its line break stand before the empty line.
  ASSERT_TRUE(atom(4)->isNote());
  ASSERT_TRUE(atom(11)->isNote());
  ASSERT_NO_FATAL_FAILURE(beginNoteAt(atom(11)));
  EXPECT_EQ("old", pane()->GetValue());
  ASSERT_NO_FATAL_FAILURE(typeInPane("changed"));
  // Still the empty line: the new note "typed" has its own line break.
  ASSERT_NO_FATAL_FAILURE(beginNoteAt(atom(6)));
  ASSERT_NO_FATAL_FAILURE(typeInPane("another"));
  moveOnlyTo(middleOf(atom(0)));
  EXPECT_TRUE(_input.click());
  flush();
  EXPECT_FALSE(_win->isEditingNote());
  EXPECT_EQ("one\n[typed]\n[another]\n\ntwo\n[changed]\nthree", nvtTest::docText(*_win));
  EXPECT_EQ(title(_doc, true), _frame->GetTitle());
}

}  // namespace
