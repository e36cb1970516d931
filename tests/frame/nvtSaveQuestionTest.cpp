// The questions before a document is dropped: the save question of New,
// Open, the close box, a drop and Exit, and the Yes/No questions of Reopen
// and Load Tutorial.
#include <vector>
#include <wx/cursor.h>
#include <wx/textctrl.h>
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::FrameTest;
using nvtFrameTest::kSaveCaption;
using nvtFrameTest::kSaveQuestion;
using nvtTest::ExpectFile;
using nvtTest::ExpectMessage;
using nvtTest::Shown;
using nvtTest::ShownFile;

// The five ways to drop the current document; each parameterised case starts one of them through
// startAction.
enum action_t { NEW_DOC, OPEN, CLOSE_BOX, DROP, EXIT };

// Used only to label SCOPED_TRACE output; the empty string after the switch is reached only by a
// value outside the enum.
const char* actionName(action_t a) {
  switch (a) {
    case NEW_DOC: return "New";
    case OPEN: return "Open";
    case CLOSE_BOX: return "close box";
    case DROP: return "drop";
    case EXIT: return "Exit";
  }
  return "";
}

struct saveQuestionCase {
  action_t action;
  // The button id the message box is answered with: wxID_NO, wxID_CANCEL or wxID_YES.
  int answer;
};

class SaveQuestionTest : public FrameTest,
                         public ::testing::WithParamInterface<saveQuestionCase> {
protected:
  // Starts the action as the user does; `other` is the file that Open and the
  // drop bring in.
  void startAction(action_t action, const wxString& other) {
    switch (action) {
      case NEW_DOC: pressKey('n', wxMOD_CONTROL); break;
      case OPEN: pressKey('o', wxMOD_CONTROL); break;
      // Close(false) is a close that may be vetoed, as from the close box, so the frame can ask
      // and refuse. flushEvents runs the close handling before the test looks at the result.
      case CLOSE_BOX: _frame->Close(false); nvtTest::flushEvents(); break;
      // Only OPEN, through its chooser, and DROP bring in `other`; the other actions never read
      // it.
      case DROP: dropFiles(wxArrayString(1, &other)); break;
      case EXIT: pressKey(WXK_F4, wxMOD_ALT); break;
    }
  }
};

// No goes on without saving; Cancel abandons the action and keeps everything.
TEST_P(SaveQuestionTest, NoGoesOnAndCancelKeepsTheEditedDocument) {
  const saveQuestionCase c = GetParam();
  SCOPED_TRACE(actionName(c.action));
  wxString first = makeFile("first.act");
  wxString other = makeFile("other.act");
  openEdited(first);
  ASSERT_EQ(_frame->GetTitle(), titleFor(first, true));

  Shown question;
  ShownFile open;
  // Only Open answered No goes on to a file chooser, so only that case expects a second dialog.
  // After Cancel the chooser never opens.
  if (c.action == OPEN && c.answer == wxID_NO) {
    wxTEST_DIALOG(startAction(c.action, other), ExpectMessage(c.answer, &question),
                  ExpectFile(other, &open));
  } else {
    wxTEST_DIALOG(startAction(c.action, other), ExpectMessage(c.answer, &question));
  }

  EXPECT_EQ(question.message, kSaveQuestion);
  EXPECT_EQ(question.caption, kSaveCaption);
  // The mask keeps the button, default and icon bits. The box must offer Yes, No and Cancel with
  // the question icon, and set neither No nor Cancel as default.
  EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxCANCEL_DEFAULT | wxICON_MASK),
            long(wxYES_NO | wxCANCEL | wxICON_QUESTION));

  // Cancel must leave first.act open and still edited, whichever action was started.
  if (c.answer == wxID_CANCEL) {
    expectAbandoned(first);
    return;
  }
  // After No, Close and Exit destroy the frame, New leaves an untitled document, and Open and drop
  // bring in `other`.
  switch (c.action) {
    case NEW_DOC:
      EXPECT_EQ(_frame->GetTitle(), "Norvantis");
      break;
    case OPEN:
    case DROP:
      EXPECT_EQ(_frame->GetTitle(), titleFor(other, false));
      break;
    case CLOSE_BOX:
    case EXIT:
      EXPECT_FALSE(frameAlive());
      break;
  }
}

// Every action with No and with Cancel: ten cases. Yes is tested apart because its outcome depends
// on whether the save succeeds.
const saveQuestionCase kNoCancelCases[] = {
    {NEW_DOC, wxID_NO}, {NEW_DOC, wxID_CANCEL}, {OPEN, wxID_NO}, {OPEN, wxID_CANCEL},
    {CLOSE_BOX, wxID_NO}, {CLOSE_BOX, wxID_CANCEL}, {DROP, wxID_NO}, {DROP, wxID_CANCEL},
    {EXIT, wxID_NO}, {EXIT, wxID_CANCEL},
};
INSTANTIATE_TEST_SUITE_P(Actions, SaveQuestionTest, ::testing::ValuesIn(kNoCancelCases));

// Same fixture, but a suite of its own so that only kYesCases are instantiated for it.
class SaveQuestionYesTest : public SaveQuestionTest {};

// Yes on an untitled document opens "Save as..."; when that dialog is
// cancelled nothing was saved, so the action is abandoned and the edits stay.
TEST_P(SaveQuestionYesTest, YesWithSaveAsCancelledAbandonsTheAction) {
  const action_t action = GetParam().action;
  SCOPED_TRACE(actionName(action));
  wxString other = makeFile("other.act");
  // Untitled, so Yes has no file to write and must ask for a name through Save as.
  openEdited(wxString());
  ASSERT_EQ(_frame->GetTitle(), "Norvantis *");

  ShownFile saveAs;
  // Three dialogs in order: the save question answered Yes, then Save as answered with an empty
  // name, so nothing is written.
  wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(wxString(), &saveAs));
  EXPECT_EQ(saveAs.message, "Save as...");
  expectAbandoned(wxString());
}

// Yes whose write fails (the folder does not exist) reports the failure and
// abandons the action too.
TEST_P(SaveQuestionYesTest, YesWithFailedWriteAbandonsTheAction) {
  const action_t action = GetParam().action;
  SCOPED_TRACE(actionName(action));
  wxString other = makeFile("other.act");
  // Nothing can be created in /proc, not even by the superuser.
  wxString nowhere = "/proc/norvantis-test.zyl";
  openEdited(wxString());

  Shown failure;
  // Save as is given a path under /proc. The write fails, and the failure box must appear and be
  // acknowledged before the action is abandoned.
  wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(nowhere),
                ExpectMessage(wxID_OK, &failure));
  EXPECT_TRUE(failure.shown);
  EXPECT_FALSE(wxFileExists(nowhere));
  expectAbandoned(wxString());
}

// Yes whose save succeeds lets the action go on.
TEST_P(SaveQuestionYesTest, YesThatSavesLetsTheActionGoOn) {
  const action_t action = GetParam().action;
  SCOPED_TRACE(actionName(action));
  wxString other = makeFile("other.act");
  wxString saved = _dir + "/saved.zyl";
  openEdited(wxString());
  // Open still shows its own chooser after the save, so a second file dialog picks `other`; a drop
  // already has its file.
  if (action == OPEN) {
    wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(saved),
                  ExpectFile(other));
  } else {
    wxTEST_DIALOG(startAction(action, other), ExpectMessage(wxID_YES), ExpectFile(saved));
  }
  EXPECT_TRUE(wxFileExists(saved));
  switch (action) {
    case NEW_DOC: EXPECT_EQ(_frame->GetTitle(), "Norvantis"); break;
    case OPEN:
    case DROP: EXPECT_EQ(_frame->GetTitle(), titleFor(other, false)); break;
    case CLOSE_BOX:
    case EXIT: EXPECT_FALSE(frameAlive()); break;
  }
}

const saveQuestionCase kYesCases[] = {
    {NEW_DOC, wxID_YES}, {OPEN, wxID_YES}, {CLOSE_BOX, wxID_YES}, {DROP, wxID_YES}, {EXIT, wxID_YES},
};
INSTANTIATE_TEST_SUITE_P(Actions, SaveQuestionYesTest, ::testing::ValuesIn(kYesCases));

TEST_F(FrameTest, UneditedDocumentIsReplacedWithoutAQuestion) {
  wxString first = makeFile("first.act");
  wxString other = makeFile("other.act");
  _root->load(first);
  nvtTest::flushEvents();
  // Any message box here would fail the test.
  NVT_NO_DIALOG(dropFiles(wxArrayString(1, &other)));
  EXPECT_EQ(_frame->GetTitle(), titleFor(other, false));
  NVT_NO_DIALOG(pressKey('n', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");
  NVT_NO_DIALOG(pressKey(WXK_F4, wxMOD_ALT));
  EXPECT_FALSE(frameAlive());
}

TEST_F(FrameTest, DropOfNoneOrSeveralFilesIsRefusedWithoutAQuestion) {
  wxString first = makeFile("first.act");
  openEdited(first);
  wxArrayString none, two;
  two.Add(makeFile("a.act"));
  two.Add(makeFile("b.act"));
  // A drop takes exactly one file: with none or two, dropFiles returns false before any question,
  // and the edited document stays.
  NVT_NO_DIALOG({
    EXPECT_FALSE(dropFiles(none));
    EXPECT_FALSE(dropFiles(two));
  });
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));
}

TEST_F(FrameTest, DropCancelledAtTheQuestionIsRefused) {
  wxString first = makeFile("first.act");
  wxString other = makeFile("other.act");
  openEdited(first);
  // Starts true and is assigned inside the macro, so the drop's own result is what gets checked.
  bool accepted = true;
  wxTEST_DIALOG(accepted = dropFiles(wxArrayString(1, &other)), ExpectMessage(wxID_CANCEL));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));
}

TEST_F(FrameTest, CloseThatCannotBeRefusedAsksNothing) {
  openEdited(wxString());
  // Close(true) cannot be refused, so even an edited untitled document is dropped without the
  // question.
  NVT_NO_DIALOG(_frame->Close(true); nvtTest::flushEvents());
  EXPECT_FALSE(frameAlive());
}

// A document is read under the wait cursor, and the arrow comes back after.
// The moment of reading is caught where the pane shows the read error.
TEST_F(FrameTest, DocumentsAreReadUnderTheWaitCursor) {
  // A missing file and a stray '>' each make the pane show a read error, and that text change
  // marks the moment of reading.
  wxString missing = _dir + "/missing.zyl";
  wxString broken = makeFile("broken.zyl", "a stray > bracket");
  GdkCursor* waitCursor = wxCursor(wxCURSOR_WAIT).GetCursor();
  GdkCursor* arrowCursor = wxCursor(wxCURSOR_ARROW).GetCursor();
  // Cursors are compared by their GDK handles; the stock wait and arrow cursors must differ, or
  // the checks below could not tell them apart.
  ASSERT_NE(waitCursor, arrowCursor);
  std::vector<GdkCursor*> whileReading;
  wxTextCtrl* pane = _root->getDefWindow();
  auto record = [&](wxCommandEvent& event) {
    // Records the frame's cursor at each pane change, that is, while a document is being read.
    whileReading.push_back(_frame->GetCursor().GetCursor());
    event.Skip();
  };
  pane->Bind(wxEVT_TEXT, record);

  struct {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"Open", [&] { wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(broken)); }},
      {"drop", [&] { dropFiles(wxArrayString(1, &missing)); }},
      {"Reopen", [&] {
         _root->load(broken);
         // The setup load also writes to the pane under its own cursor, so its records are cleared
         // and only the Reopen counts.
         whileReading.clear();
         pressKey('r', wxMOD_CONTROL);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    whileReading.clear();
    c.run();
    // Without at least one record, the loop below would pass without checking anything.
    ASSERT_FALSE(whileReading.empty());
    for (GdkCursor* cursor : whileReading) {
      EXPECT_EQ(cursor, waitCursor);
    }
    // After reading ends, the frame must show the arrow again.
    EXPECT_EQ(_frame->GetCursor().GetCursor(), arrowCursor);
  }
  // The handler holds locals by reference, so it is removed before they go out of scope.
  pane->Unbind(wxEVT_TEXT, record);
}
// ---------------------------------------------------------------------------
// Reopen and Load Tutorial ask their own Yes/No question, No by default

// The Yes/No question before the edits are dropped to `action`.
void expectDropQuestion(const Shown& question, const char* action, const char* caption) {
  EXPECT_EQ(question.message,
            wxString("It looks like you have edited the current file.\nDo you really want to loose all these "
                     "changes and ") + action + "?\n");
  EXPECT_EQ(question.caption, caption);
  // Yes and No only, no Cancel, and No is the default, so Enter keeps the edits.
  EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_MASK),
            long(wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION));
}

TEST_F(FrameTest, ReopenAsksBeforeDroppingEditsWithNoAsDefault) {
  wxString first = makeFile("first.act");
  openEdited(first);

  Shown question;
  // No keeps the edits and the edited mark.
  wxTEST_DIALOG(pressKey('r', wxMOD_CONTROL), ExpectMessage(wxID_NO, &question));
  expectDropQuestion(question, "reload your last saved file", "Really revert to last saved?");
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, true));

  // Yes reloads first.act and clears the edited flag.
  wxTEST_DIALOG(pressKey('r', wxMOD_CONTROL), ExpectMessage(wxID_YES));
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
  EXPECT_FALSE(_root->getHasBeenEdited());

  // Clean now: reloads without a question.
  _root->setHasBeenEdited(false);
  NVT_NO_DIALOG(pressKey('r', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), titleFor(first, false));
}

TEST_F(FrameTest, ReopenOfAnUntitledDocumentDoesNothing) {
  openEdited(wxString());
  // With no file behind it, Reopen neither asks nor changes anything.
  NVT_NO_DIALOG(pressKey('r', wxMOD_CONTROL));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
  EXPECT_TRUE(_root->getHasBeenEdited());
}

TEST_F(FrameTest, LoadTutorialAsksBeforeDroppingEditsWithNoAsDefault) {
  openEdited(wxString());
  Shown question;
  // Help item 1 is Load Tutorial; with edits pending, it asks before dropping them.
  wxTEST_DIALOG(pickMenuItem('h', 1), ExpectMessage(wxID_NO, &question));
  expectDropQuestion(question, "load the tutorial", "Really loose all changes?");
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");

  wxTEST_DIALOG(pickMenuItem('h', 1), ExpectMessage(wxID_YES));
  EXPECT_FALSE(_root->getHasBeenEdited());
  // Only the missing edited mark is checked, not the tutorial's title itself.
  EXPECT_FALSE(_frame->GetTitle().EndsWith(" *")) << _frame->GetTitle();
}

}  // namespace
