// The Edit menu's commands in the frame.
#include <iterator>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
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

// The external editor on an edited document that may not be saved at its
// name: it starts on the file as it is, and the pane says so, and why.
TEST_F(FrameTest, ExternalEditorOnADocumentItMayNotSaveSaysTheEditorShowsTheFileOnDisk) {
  const wxString marker = _dir + "/editor-ran";
  const wxString script = makeFile("editor.sh", "");
  {
    wxFFile f(script, "w");
    f.Write("#!/bin/sh\necho \"$1\" > '" + marker + ".tmp' && mv '" + marker + ".tmp' '" + marker + "'\n");
  }
  wxExecute(wxString("chmod +x '") + script + "'", wxEXEC_SYNC);
  wxSetEnv("NORVANTIS_EDITOR", script);
  const struct {
    const char* name;
    const char* bytes;
    const char* why;
  } cases[] = {
      {"sutra.act", "KA KHA\n", "It is kept as it is: File > Save saves the document under a new name.\n"},
      {"broken.zyl", "a stray > bracket",
       "It was read only in part, so it is not written over: save the document with File > Save As.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const wxString path = makeFile(c.name, c.bytes);
    openEdited(path);
    if (wxFileExists(marker)) wxRemoveFile(marker);
    NVT_NO_DIALOG(pressKey('e', wxMOD_CONTROL));
    EXPECT_TRUE(nvtTest::waitFor("the editor's mark", [&] { return wxFileExists(marker); }));
    EXPECT_EQ(path + "\n", fileBytes(marker));
    EXPECT_EQ("The external editor shows \"" + path + "\" as it is on disk, without the changes made here.\n" + c.why,
              _root->getDefWindow()->GetValue());
    EXPECT_EQ(wxString(c.bytes), fileBytes(path));
    EXPECT_EQ(_frame->GetTitle(), titleFor(path, true));
  }
  wxUnsetEnv("NORVANTIS_EDITOR");
}

}  // namespace
