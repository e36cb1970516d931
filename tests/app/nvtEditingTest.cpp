// Editing in the running program: the text cursor of a document opened at
// start, the edited flag, and notes made and removed with real events.
#include <iterator>
#include <map>
#include <wx/ffile.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "nvtAppTestUtil.h"
#include "nvtDocText.h"
#include "nvtEditingFixture.h"
#include "nvtTestSupport.h"
#include "script/nvtCachedFont.h"
#include "script/nvtFontManager.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

using nvtTest::docText;

TEST_F(Editing, AnACIPTextOpenedAtStartShowsTheTextCursorAtOnce) {
  startOn("KA KHA GA*");
  EXPECT_EQ(nvtEM_TEXT, _win->getEditMode());
  EXPECT_EQ("Text Edit Mode", _frame->GetStatusBar()->GetStatusText(1));
  EXPECT_TRUE(_win->getEditManager()->isCursorEnabled());
  EXPECT_TRUE(barShownAt(_win->getEditManager()->getCursorRect()));
}

// A document that ends with a line break: after F8 the bar stands at the
// start of the empty line below the last row, and typing goes there.
TEST_F(Editing, AfterAFinalLineBreakTheBarStandsWhereTypingGoes) {
  _doc = tempDir() + "/ends.zyl";
  {
    const std::string zyl = "<t>KA KHA GA\n<e>the end\n";
    wxFFile f(_doc, "wb");
    f.Write(zyl.data(), zyl.size());
  }
  startProgram({nvtTest::dataDir() + "/norvantis", _doc});
  ASSERT_EQ(nvtEM_LINK, _win->getEditMode());
  key(WXK_F8);
  ASSERT_EQ(nvtEM_TEXT, _win->getEditMode());
  ASSERT_TRUE(_win->getEditManager()->getCursorPos() == _win->getText()->end());
  ASSERT_EQ(nvtCTRL_BREAK, _win->getText()->back().getCtrlChar());
  const wxRect last = _win->getText()->back().getRect();
  const wxRect bar(21, last.y + last.height, 2, last.height);
  EXPECT_EQ(bar, _win->getEditManager()->getCursorRect());
  EXPECT_TRUE(barShownAt(bar));
  key('x');
  EXPECT_EQ(bar.GetPosition(), _win->getText()->back().getRect().GetPosition());
}

TEST_F(Editing, TypingAndMovingALineUpMarkTheDocumentEdited) {
  // A star ends a line and leaves an empty line after it.
  startOn("KA*GA NGA*");
  const wxString title = _doc + "  -  Norvantis";
  EXPECT_EQ(title, _frame->GetTitle());
  // Onto the N of NGA, the cursor before it; Shift+Enter moves "NGA" up.
  txtitr_t nga = atom(6);
  ASSERT_EQ("NGA", nga->getLetters());
  clickBefore(nga);
  key(WXK_RETURN, wxMOD_SHIFT);
  EXPECT_EQ("KA\nNGA\n*GA \n\n*", docText(*_win));
  EXPECT_TRUE(_root->getHasBeenEdited());
  EXPECT_EQ(title + " *", _frame->GetTitle());

  // Typed characters carry no language, in the middle of Tibetan too.
  _root->setHasBeenEdited(false);
  key('x');
  EXPECT_EQ("KA\nxNGA\n*GA \n\n*", docText(*_win));
  EXPECT_EQ(nvtLANG_NONE, atom(2)->getLanguage());
  EXPECT_EQ(title + " *", _frame->GetTitle());
}

TEST_F(Editing, NotesAreMadeOnEmptyLinesEditedInThePaneAndDeletedWhenEmptied) {
  startOn("KA*GA");
  ASSERT_EQ("KA\n\n*GA", docText(*_win));
  // The cursor on the empty line, then link mode.
  pointAt(middleOf(atom(2)));
  EXPECT_TRUE(_input.click());
  flush();
  ASSERT_TRUE(_win->getEditManager()->getCursorPos() == atom(2));
  key(WXK_F8);
  ASSERT_EQ(nvtEM_LINK, _win->getEditMode());

  // A double click on a line break that ends a line of text does nothing.
  pointAt(middleOf(atom(1)));
  _sim.MouseDblClick();
  flush();
  EXPECT_FALSE(_win->isEditingNote());
  EXPECT_EQ("KA\n\n*GA", docText(*_win));

  // On the empty line: a note on a line of its own above it, edited in the pane.
  pointAt(middleOf(atom(2)));
  _sim.MouseDblClick();
  flush();
  ASSERT_TRUE(_win->isEditingNote());
  EXPECT_EQ("KA\n[]\n\n*GA", docText(*_win));
  EXPECT_TRUE(_root->getHasBeenEdited());
  wxTextCtrl* pane = _root->getDefWindow();
  EXPECT_TRUE(pane->IsEditable());
  ASSERT_TRUE(nvtTest::waitFor("the pane to take the focus", [&] { return pane->HasFocus(); }));
  _sim.Char('a', wxMOD_CONTROL);
  _sim.Text("see the commentary");
  ASSERT_TRUE(nvtTest::waitFor("the note in the pane", [&] { return pane->GetValue() == "see the commentary"; }));
  // The right button cannot replace the note's text before it is committed.
  moveOnlyTo(middleOf(atom(0)));
  _sim.MouseClick(wxMOUSE_BTN_RIGHT);
  flush();
  EXPECT_TRUE(_win->isEditingNote());
  EXPECT_EQ("see the commentary", pane->GetValue());
  // The next left press in the text only commits the note.
  moveOnlyTo(middleOf(atom(0)));
  EXPECT_TRUE(_input.click());
  flush();
  EXPECT_FALSE(_win->isEditingNote());
  EXPECT_FALSE(pane->IsEditable());
  EXPECT_EQ("KA\n[see the commentary]\n\n*GA", docText(*_win));

  // Opened again and emptied: the note goes with its own line break, the
  // empty line stays, and the text cursor that stood on the note moves off.
  _win->getEditManager()->placeCursor(atom(2));
  pointAt(middleOf(atom(0)) + wxPoint(0, 1));
  pointAt(middleOf(atom(2)));
  EXPECT_EQ("see the commentary", pane->GetValue());
  _sim.MouseDblClick();
  flush();
  ASSERT_TRUE(_win->isEditingNote());
  ASSERT_TRUE(nvtTest::waitFor("the pane to take the focus", [&] { return pane->HasFocus(); }));
  _sim.Char('a', wxMOD_CONTROL);
  _sim.Char(WXK_DELETE);
  ASSERT_TRUE(nvtTest::waitFor("an empty pane", [&] { return pane->GetValue().empty(); }));
  moveOnlyTo(middleOf(atom(0)));
  EXPECT_TRUE(_input.click());
  flush();
  EXPECT_FALSE(_win->isEditingNote());
  EXPECT_EQ("KA\n\n*GA", docText(*_win));
  EXPECT_TRUE(_win->getEditManager()->getCursorPos() == atom(2));
}

// Opening a note for editing puts its own text in the pane, also when the
// pane was cleared after the pointer reached the note.
TEST_F(Editing, AnOpenedNoteStartsFromItsOwnTextWhateverThePaneShowed) {
  ASSERT_NO_FATAL_FAILURE(noteOnTheEmptyLine("see the commentary"));
  wxTextCtrl* pane = _root->getDefWindow();

  // The pane shows the note under the pointer; F8 twice clears it.
  pointAt(middleOf(atom(0)) + wxPoint(0, 1));
  pointAt(middleOf(atom(2)));
  EXPECT_EQ("see the commentary", pane->GetValue());
  _win->SetFocus();
  ASSERT_TRUE(nvtTest::waitFor("the focus", [&] { return _win->HasFocus(); }));
  key(WXK_F8);
  key(WXK_F8);
  ASSERT_EQ(nvtEM_LINK, _win->getEditMode());
  ASSERT_EQ("", pane->GetValue());
  // A pixel further, still on the note, and a double click opens it.
  pointAt(middleOf(atom(2)) + wxPoint(1, 0));
  _sim.MouseDblClick();
  flush();
  ASSERT_TRUE(_win->isEditingNote());
  EXPECT_EQ("see the commentary", pane->GetValue());
  EXPECT_TRUE(pane->IsEditable());
  // Committed unchanged, the note and its line break stay, and so in the file.
  moveOnlyTo(middleOf(atom(0)));
  EXPECT_TRUE(_input.click());
  flush();
  EXPECT_FALSE(_win->isEditingNote());
  EXPECT_EQ("KA\n[see the commentary]\n\n*GA", docText(*_win));
  EXPECT_NE(std::string::npos, saved().find("see the commentary"));
}

// F6 switches to letters; every stack of a row then stands on one baseline
// (the same height per size class), the one the stacker could not stack too,
// and the reader's line breaks keep the width of a Wylie space throughout.
TEST_F(Editing, F6PutsEveryStackOfARowOnOneBaseline) {
  startOn("BSGRUBS QQX KA*");
  const int space = nvtFontManager::getInstance()->getCachedFont(nvtFONT_WYLIE, 3)->getExtents(' ').x;
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    if (press) {
      key(WXK_F6);
    }
    for (const nvtTextAtom& a : *_win->getText()) {
      if (a.getCtrlChar() == nvtCTRL_BREAK) {
        EXPECT_EQ(space, a.getWidth());
      }
    }
  }
  // Now in Wylie mode (without the bundled font it always was).
  std::map<int, int> heightOfRow;
  int stacks = 0;
  for (const nvtTextAtom& a : *_win->getText()) {
    if (a.getLanguage() != nvtLANG_TIBETAN || a.isCtrl() || a.getLetters() == " ") continue;
    ++stacks;
    EXPECT_TRUE(a.getRenderWylie()) << a.getLetters();
    auto it = heightOfRow.emplace(a.getRect().y, a.getHeight()).first;
    EXPECT_EQ(it->second, a.getHeight()) << a.getLetters();
  }
  EXPECT_GE(stacks, 4);
}

// What the keys of text mode do, as the saved file shows it.
TEST_F(Editing, TypingDeletingAndNewLinesGiveTheSavedFile) {
  startEmpty();
  _sim.Text("om mani");
  flush();
  key(WXK_RETURN);
  _sim.Text("padmex");
  flush();
  key(WXK_BACK);
  key(WXK_RETURN);
  _sim.Text("hum");
  flush();
  EXPECT_EQ("om mani\npadme\nhum", docText(*_win));
  // Up goes to the start of "padme" (typing sets no remembered column);
  // Delete twice, then the rest of the line up.
  key(WXK_UP);
  key(WXK_DELETE);
  key(WXK_DELETE);
  EXPECT_EQ("om mani\ndme\nhum", docText(*_win));
  key(WXK_RETURN, wxMOD_SHIFT);
  EXPECT_EQ("om manidme\n\nhum", docText(*_win));
  EXPECT_EQ("Norvantis *", _frame->GetTitle());
  EXPECT_EQ("om manidme\n\nhum", saved());
  EXPECT_EQ(_saved + "  -  Norvantis", _frame->GetTitle());
}

// The tsheg between two linked syllables deleted with the Delete key: the
// saved file keeps the syllables apart and reopens without a message, each
// link still holding its Tibetan syllable.
TEST_F(Editing, TshegDeletedBetweenLinkedSyllablesReopensWhole) {
  startOnFile("verse.zyl", "<t><1 SANGS> <2 RGYAS> <e><1 awake> <2 spread>");
  key(WXK_F8);
  ASSERT_EQ(nvtEM_TEXT, _win->getEditMode());
  // Onto the tsheg after SANGS (stacks SA, NG and S), the cursor before it.
  txtitr_t tsheg = atom(3);
  ASSERT_EQ(" ", tsheg->getLetters());
  clickBefore(tsheg);
  key(WXK_DELETE);
  EXPECT_EQ("<t><1 SANGS><t><2 RGYAS> <e><1 awake> <2 spread>", saved());
  _root->load(_saved);
  flush();
  EXPECT_FALSE(_root->getReadIncomplete());
  EXPECT_EQ(wxString(), _root->getDefWindow()->GetValue());
  std::map<wxString, wxString> linked;  // the letters of each block, by hyperlink
  for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks())
    for (int i = 0; i < h->getNumBlocks(); ++i)
      linked[h->getBlock(0)->getText()] += "|" + h->getBlock(i)->getText();
  EXPECT_EQ("|SANGS|awake", linked["SANGS"]);
  EXPECT_EQ("|RGYAS|spread", linked["RGYAS"]);
}

// The B of BMDA' deleted leaves the stack MDA, which no writing keeps whole:
// its letters read back as M and DA. The save goes ahead, and the pane says
// how many stacks read back split and which is the first.
TEST_F(Editing, ASaveTellsOfAStackThatWillReadBackSplit) {
  startOnFile("word.zyl", "<t>BMDA' KA");
  key(WXK_F8);
  ASSERT_EQ(nvtEM_TEXT, _win->getEditMode());
  ASSERT_EQ("B", atom(0)->getLetters());
  clickBefore(atom(0));
  key(WXK_DELETE);
  ASSERT_EQ("MDA", atom(0)->getLetters());
  const std::string bytes = saved();
  EXPECT_NE(std::string::npos, bytes.find("MDA")) << bytes;
  EXPECT_FALSE(_root->getHasBeenEdited());
  EXPECT_EQ("Saved, but 1 Tibetan stack(s) will read back split, the first \"MDA\".\n",
            _root->getDefWindow()->GetValue());
  EXPECT_EQ(rgb(kError), paneColourShown(_root->getDefWindow()));
  // As said: the stack comes back as two.
  _root->load(_saved);
  flush();
  EXPECT_EQ("M", atom(0)->getLetters());
  EXPECT_EQ("DA", atom(1)->getLetters());
}

// A note made on an empty line is saved and read back with its text.
TEST_F(Editing, ANoteSurvivesSaveAndReopen) {
  ASSERT_NO_FATAL_FAILURE(noteOnTheEmptyLine("a note"));
  const std::string bytes = saved();
  EXPECT_NE(std::string::npos, bytes.find("a note")) << bytes;
  _root->load(_saved);
  flush();
  settle();
  EXPECT_EQ("KA\n[a note]\n\n*GA", docText(*_win));
  EXPECT_EQ(nvtEM_LINK, _win->getEditMode());
}

// A note being typed in the pane when Reopen finds its file gone: the note
// keeps what was typed, and the pane then says why nothing was read.
TEST_F(Editing, ANoteBeingTypedIsKeptWhenReopenFindsNoFile) {
  ASSERT_NO_FATAL_FAILURE(typeNoteOnTheEmptyLine("typed"));
  wxTextCtrl* pane = _root->getDefWindow();
  ASSERT_TRUE(wxRemoveFile(_doc));
  wxTEST_DIALOG(key('r', wxMOD_CONTROL), ExpectMessage(wxID_YES));
  EXPECT_FALSE(_win->isEditingNote());
  EXPECT_EQ("KA\n[typed]\n\n*GA", docText(*_win));
  EXPECT_EQ("Could not open file \"" + _doc + "\"\nNo such file or directory\n", pane->GetValue());
  EXPECT_EQ(_doc + "  -  Norvantis *", _frame->GetTitle());
}

}  // namespace
