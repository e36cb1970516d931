// The definition pane's services: Wylie conversion, look-up, definitions,
// notes, colours and the clipboard.
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "nvtAppTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtAppTest;

namespace {

// Each pair is ACIP input and the Wylie the dictionary expects: TS turns into tsh, TZ into ts, a
// hyphen into a dot, capitals into small letters and small letters into capitals, while digits,
// commas and spaces stay. Worked case: "TSHOGS" gives "tshhogs", because TS becomes tsh and the
// following H becomes h.
TEST(ACIP2Wylie, ConvertsAsTheDictionarySpells) {
  struct Case {
    const char* acip;
    const char* wylie;
  };
  const Case cases[] = {
      {"KA", "ka"},         {"TSA", "tsha"},      {"TZA", "tsa"},       {"G-YAG", "g.yag"},
      {"MTSO", "mtsho"},    {"Ka", "kA"},         {"tsa", "TSA"},       {"TZS", "tss"},
      {"", ""},             {"TSOGS", "tshogs"},  {"TZONG", "tsong"},   {"TSHOGS", "tshhogs"},
      {"TSTS", "tshtsh"},   {"'BRAS", "'bras"},   {"SANGS RGYAS", "sangs rgyas"},
      {"KA,", "ka,"},       {"1959", "1959"},     {"-", "."},           {"T", "t"},
      {"TS", "tsh"},        {"TZ", "ts"},         {"TTS", "ttsh"},      {"TSZ", "tshz"},
  };
  for (const Case& c : cases) {
    // Streaming the ACIP input names the failing case among the table's rows.
    EXPECT_EQ(wxString(c.wylie), nvtRootWindow::ACIP2Wylie(c.acip)) << c.acip;
  }
  // Letters outside ASCII pass unchanged.
  wxString accented = wxString::FromUTF8("K\xC3\xA9");
  EXPECT_EQ(wxString::FromUTF8("k\xC3\xA9"), nvtRootWindow::ACIP2Wylie(accented));
}

// The definition pane of the started program, with its shown colour read from the screen.
class Pane : public Program {
protected:
  void SetUp() override {
    Program::SetUp();
    // Without this stop a failed Program::SetUp would leave _root null and the next line would
    // dereference it.
    ASSERT_FALSE(HasFatalFailure());
    _pane = _root->getDefWindow();
  }
  // Settling first lets the pane repaint, so the grabbed colour is the one now on screen, not an
  // earlier one.
  std::string shownColour() {
    settle();
    return paneColourShown(_pane);
  }
  wxTextCtrl* _pane = nullptr;
};

// The look-up converts the ACIP word and asks the dictionary for the Wylie key.
TEST_F(Pane, DictFindLooksUpTheWylieKey) {
  // Includes an unknown word and the empty string, so dictFind must agree with the dictionary's
  // own find even on misses.
  const char* words[] = {"TSOGS", "TZONG", "TSHOGS", "G-YAG", "SANGS", "SANGS RGYAS", "BYANG CHUB", "QQQ", ""};
  for (const char* w : words) {
    SCOPED_TRACE(w);
    wxString key = nvtRootWindow::ACIP2Wylie(w);
    nvtDictFindInfo expected = _root->getDictionary()->find(key.ToStdString());
    nvtDictFindInfo got = _root->dictFind(w);
    EXPECT_EQ(expected.found, got.found);
    EXPECT_EQ(expected.exact, got.exact);
    EXPECT_EQ(expected.unique, got.unique);
    EXPECT_EQ(expected.remainder, got.remainder);
    EXPECT_EQ(expected.entry, got.entry);
  }
  // Beyond agreeing, these words are known to be exact entries, found, or absent in the bundled
  // dictionary.
  EXPECT_TRUE(_root->dictFind("TSOGS").exact);
  EXPECT_TRUE(_root->dictFind("G-YAG").exact);
  EXPECT_TRUE(_root->dictFind("TZONG").found);
  EXPECT_FALSE(_root->dictFind("QQQ").found);
}

TEST_F(Pane, DefineShowsHeadwordArrowAndDefinition) {
  struct Case {
    const char* word;
    bool isLink;
    wxColour colour;
  };
  // The link flag only picks the colour; a missing word still takes the plain definition colour.
  const Case cases[] = {{"G-YAG", false, kDefine}, {"DKON MCHOG GSUM", true, kDefineLink}, {"QQQ", false, kDefine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    _root->define(c.word, c.isLink);
    // The expected text is the dictionary's definition of the Wylie key, read byte for byte, with
    // every tab shown as an arrow.
    wxString expected = wxString::From8BitData(
        _root->getDictionary()->define(nvtRootWindow::ACIP2Wylie(c.word).ToStdString()).c_str());
    expected.Replace("\t", "      >> ");
    EXPECT_EQ(expected, _pane->GetValue());
    EXPECT_EQ(rgb(c.colour), shownColour());
  }
  // The exact texts of the three.
  _root->define("G-YAG", false);
  EXPECT_EQ("g.yag      >> yak", _pane->GetValue());
  // Every tab of a definition is shown as an arrow.
  _root->define("DKON MCHOG GSUM", false);
  EXPECT_EQ("dkon mchog gsum      >> the Three Jewels:      >> the Buddha, the Dharma and the Sangha",
            _pane->GetValue());
  _root->define("QQQ", false);
  EXPECT_EQ("(definition not found)", _pane->GetValue());
}

// An empty word empties the pane and takes the colour, but the remembered look-up stays, even
// after a note was shown in between.
TEST_F(Pane, DefineOfEmptyWordKeepsTheLastLookUp) {
  _root->define("G-YAG", false);
  _root->setNoteText("a note");
  _root->define("", true);
  EXPECT_EQ("", _pane->GetValue());
  EXPECT_EQ(rgb(kDefineLink), shownColour());
  _root->wordToClipboard();
  EXPECT_EQ("g.yag", clipboardText());
}

TEST_F(Pane, WordToClipboardPutsTheLastLookUp) {
  // Before any look-up the clipboard receives an empty string.
  _root->wordToClipboard();
  EXPECT_EQ("", clipboardText());
  _root->define("G-YAG", false);
  _root->wordToClipboard();
  EXPECT_EQ("g.yag", clipboardText());
  // The clipboard gets the converted Wylie, "tshogs", not the ACIP "TSOGS".
  _root->define("TSOGS", true);
  _root->wordToClipboard();
  EXPECT_EQ("tshogs", clipboardText());
}

TEST_F(Pane, NotesAndMessagesOnPaleYellow) {
  // An empty note still turns the pane pale yellow and read-only.
  const wxString texts[] = {"a note\nwith two lines", ""};
  for (const wxString& t : texts) {
    _root->setNoteText(t);
    EXPECT_EQ(t, _pane->GetValue());
    EXPECT_EQ(rgb(kNote), shownColour());
    EXPECT_FALSE(_pane->IsEditable());
  }
  // Clearing returns the pane to the idle grey.
  _root->clearDefText();
  EXPECT_EQ("", _pane->GetValue());
  EXPECT_EQ(rgb(kIdle), shownColour());
}

// A note is edited in the pane itself with the toolkit's text editing.
TEST_F(Pane, NoteEditTakesTypedTextThenTurnsReadOnly) {
  // Beginning an edit makes the pane editable, colours it and gives it the keyboard.
  _root->setNoteText("");
  _root->beginNoteEdit();
  EXPECT_TRUE(_pane->IsEditable());
  EXPECT_EQ(rgb(kNoteEdit), shownColour());
  EXPECT_EQ(_pane, wxWindow::FindFocus());

  wxUIActionSimulator sim;
  // The pointer goes inside the pane and the move is handled before any key is sent.
  sim.MouseMove(_pane->GetScreenRect().GetPosition() + wxPoint(40, 40));
  wxYield();
  sim.Text("om");
  sim.Char(WXK_RETURN);
  sim.Text("ah");
  // Simulated keys arrive through the event loop, so the test waits; Return becomes a line break
  // in the note.
  ASSERT_TRUE(nvtTest::waitFor("the note text", [&] { return _root->getNoteText() == "om\nah"; }))
      << _root->getNoteText();

  _root->endNoteEdit();
  EXPECT_FALSE(_pane->IsEditable());
  EXPECT_EQ("om\nah", _pane->GetValue());
  EXPECT_EQ(rgb(kNote), shownColour());
  // Read-only again: typing changes nothing.
  sim.Text("x");
  nvtTest::flushEvents();
  EXPECT_EQ("om\nah", _root->getNoteText());
}

// Ending an edit that never began keeps the definition text but still applies the note colour and
// read-only state.
TEST_F(Pane, EndNoteEditWithoutBeginOnlySetsColourAndReadOnly) {
  _root->define("G-YAG", false);
  _root->endNoteEdit();
  EXPECT_EQ("g.yag      >> yak", _pane->GetValue());
  EXPECT_EQ(rgb(kNote), shownColour());
  EXPECT_FALSE(_pane->IsEditable());
}

// While the dictionary loads the pane shows the loading message on pale
// yellow; afterwards it is empty and idle.
TEST_F(Pane, LoadingMessageWhileTheDictionaryLoads) {
  _root->setNoteText("left over");
  wxString seen;
  wxColour seenColour;
  // Records the first value and colour seen at idle time during loading; Skip leaves the event to
  // other handlers.
  auto watch = [&](wxIdleEvent& e) {
    if (seen.empty()) {
      seen = _pane->GetValue();
      seenColour = _pane->GetBackgroundColour();
    }
    e.Skip();
  };
  _pane->Bind(wxEVT_IDLE, watch);
  // The message is only caught if loading lets idle events run while it works.
  _root->loadDictionary();
  // The handler is a local lambda, so it is unbound before it goes out of scope.
  _pane->Unbind(wxEVT_IDLE, watch);
  EXPECT_EQ("\n\n                Loading Dictionary...", seen);
  EXPECT_EQ(rgb(kNote), rgb(seenColour));
  EXPECT_EQ("", _pane->GetValue());
  EXPECT_EQ(rgb(kIdle), shownColour());
  // After the reload, look-ups find exact entries again.
  EXPECT_TRUE(_root->dictFind("G-YAG").exact);
}

}  // namespace
