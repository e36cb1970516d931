// The Help and About windows: made once, shown again, with their text.
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "app/nvtAboutWindow.h"
#include "app/nvtHelpWindow.h"
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::childNamed;
using nvtFrameTest::countChildrenNamed;
using nvtFrameTest::FrameTest;
using nvtTest::ExpectMessage;

const wxString kHelpText =
    "Keyboard Map:   (for \"Link Edit\" mode)\n"
    "  F1 - Help\n  F4 - Copy word to clipboard\n  F6 - Toggle Wylie/Native display mode\n"
    "  F8 - Toggle Link/Text edit mode\n  Esc - Cancel selection\n  Spacebar - Link selected text\n"
    "  X - Unlink focused text\n  D - Delete focused link\n  Enter - Cycle Tibetan words\n"
    "  Left/Right Arrows - Prev/Next word\n"
    "\nUsing the Mouse:\n"
    "Left Button: Select text  --  "
    "Click to select words, click-and-drag-outside to select areas. "
    "Multiple-selection is enabled by default across different languages. "
    "Hold down <Ctrl> and click to select multiple words in the same language. "
    "Click on non-text area to deselect all.  "
    "Tibetan syllables are combined into the longest word possible and defined in the window "
    "below.  If \"subwords\" are also found within this selection, black vertical lines will "
    "separate each word, and clicking on the far left syllable will step through each one.\n"
    "Right Button: Link/Unlink text --  "
    "Right-clicking (anywhere in main window) links together all selected text. Right-clicking on any "
    "focused text unlinks all text within that link, leaving it selected.\n";

TEST_F(FrameTest, F1TwiceGivesOneHelpWindowWithItsText) {
  pressKey(WXK_F1);
  wxWindow* help = childNamed(_frame, "helpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->IsShown());
  EXPECT_EQ(help->GetLabel(), "Norvantis Help");
  // A window manager maps the window a little later; the toolkit takes that
  // late map as a show, so close it once it is on the screen.
  EXPECT_TRUE(nvtTest::waitFor("the help window on the screen", [&] {
    const wxImage img = nvtTest::grab(help);
    return nvtTest::countColour(img, wxRect(img.GetSize()), wxColour(162, 220, 234)) > 0;
  }));

  // The close box only hides the window; the frame goes on working meanwhile.
  help->Close();
  nvtTest::flushEvents();
  EXPECT_FALSE(help->IsShown());
  openEdited(wxString());
  wxTEST_DIALOG(pressKey('n', wxMOD_CONTROL), ExpectMessage(wxID_NO));
  EXPECT_EQ(_frame->GetTitle(), "Norvantis");

  pressKey(WXK_F1);
  EXPECT_EQ(countChildrenNamed(_frame, "helpWindow"), 1);
  EXPECT_EQ(childNamed(_frame, "helpWindow"), help);
  EXPECT_TRUE(help->IsShown());

  wxTextCtrl* text = static_cast<nvtHelpWindow*>(help)->getTextCtrl();
  EXPECT_EQ(text->GetValue(), kHelpText);
  EXPECT_FALSE(text->IsEditable());
  EXPECT_EQ(text->GetBackgroundColour(), wxColour(162, 220, 234));
  EXPECT_FALSE(static_cast<wxDialog*>(help)->IsModal());
}

TEST_F(FrameTest, AboutTwiceGivesOneAboutWindowWithItsText) {
  pickMenuItem('h', 2);
  pickMenuItem('h', 2);
  EXPECT_EQ(countChildrenNamed(_frame, "aboutWindow"), 1);
  wxWindow* about = childNamed(_frame, "aboutWindow");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->IsShown());
  EXPECT_EQ(about->GetLabel(), "Norvantis Version 0.7 Beta");
  wxString text = static_cast<nvtAboutWindow*>(about)->getTextCtrl()->GetValue();
  EXPECT_TRUE(text.StartsWith(" Many thanks to the Holy Beings who\n helped make Norvantis happen:\n\n   "))
      << text;
  EXPECT_TRUE(text.EndsWith("   ...and many others!\n\n May all beings benefit!\n")) << text;
  // Every credit line is three blanks, a name and a line break.
  wxString credits = text.AfterFirst(':').Mid(2).BeforeFirst('.');
  for (const wxString& line : wxSplit(credits.BeforeLast('\n'), '\n', 0)) {
    EXPECT_TRUE(line.StartsWith("   ")) << line;
    EXPECT_GT(line.length(), 3u);
  }
}

}  // namespace
