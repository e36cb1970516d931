// The Edit menu's commands in the frame.
#include <iterator>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include "model/nvtTextBlock_select.h"
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::FrameTest;
using nvtTest::ExpectMessage;
using nvtTest::Shown;

// Cut and Paste do nothing, also with a word selected and text on the
// clipboard: a Cut that took the word away, or a Paste that put the
// clipboard in its place, would change the document.
TEST_F(FrameTest, CutAndPasteChangeNothing) {
  wxString path = makeFile("words.zyl", "<e>one two three");
  _root->load(path);
  nvtTest::flushEvents();
  nvtTextWindow* text = _root->getTextWindow();
  ASSERT_EQ(nvtEM_LINK, text->getEditMode());
  const txtitr_t two = std::next(text->getText()->begin(), 4);
  ASSERT_EQ("t", two->getLetters());

  focusFrame();
  const wxRect r = two->getRect();
  const wxPoint middle(r.x + r.width / 2, r.y + r.height / 2);
  wxUIActionSimulator sim;
  sim.MouseMove(text->ClientToScreen(text->CalcScrolledPosition(middle)));
  nvtTest::flushEvents();
  sim.MouseClick();
  nvtTest::flushEvents();
  ASSERT_NE(nullptr, two->getSelectBlock());
  ASSERT_EQ("two", two->getSelectBlock()->getText());
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("pasted"));
  wxTheClipboard->Close();
  const wxString before = nvtTest::docText(*text);

  NVT_NO_DIALOG({
    pressKey('x', wxMOD_CONTROL);
    pressKey('v', wxMOD_CONTROL);
  });
  EXPECT_EQ(before, nvtTest::docText(*text));
  ASSERT_NE(nullptr, two->getSelectBlock());
  EXPECT_EQ("two", two->getSelectBlock()->getText());
  EXPECT_EQ(_frame->GetTitle(), titleFor(path, false));
  EXPECT_FALSE(_root->getHasBeenEdited());
}

TEST_F(FrameTest, DeleteAllLinksAsksItsOwnQuestion) {
  Shown question;
  wxTEST_DIALOG(pickMenuItem('e', 4), ExpectMessage(wxID_NO, &question));
  EXPECT_EQ(question.message, "Really delete all links in this document?");
  EXPECT_EQ(question.caption, "Delete All Links");
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");
}

// The external editor starts without a question; an edited untitled
// document is not saved first.
TEST_F(FrameTest, ExternalEditorOnAnEditedUntitledDocumentAsksNothing) {
  wxString marker = _dir + "/editor-ran";
  wxString script = makeFile("editor.sh", "");
  {
    wxFFile f(script, "w");
    // The mark appears whole: written aside, then renamed into place.
    f.Write("#!/bin/sh\necho \"$#\" > '" + marker + ".tmp' && mv '" + marker + ".tmp' '" + marker + "'\n");
  }
  wxExecute(wxString("chmod +x '") + script + "'", wxEXEC_SYNC);
  wxString previous;
  bool had = wxGetEnv("NORVANTIS_EDITOR", &previous);
  wxSetEnv("NORVANTIS_EDITOR", script);
  openEdited(wxString());
  NVT_NO_DIALOG(pressKey('e', wxMOD_CONTROL));
  // The editor runs on its own; wait for its mark.
  const bool ran = nvtTest::waitFor("the editor's mark", [&] { return wxFileExists(marker); });
  if (had) wxSetEnv("NORVANTIS_EDITOR", previous); else wxUnsetEnv("NORVANTIS_EDITOR");
  ASSERT_TRUE(ran);
  wxFFile f(marker, "r");
  wxString argCount;
  f.ReadAll(&argCount);
  EXPECT_EQ(argCount, "0\n");
  EXPECT_EQ(_frame->GetTitle(), "Norvantis *");
}

}  // namespace
