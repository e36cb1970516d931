// The Help and About windows: made once, shown again, with their text.
#include <cstdlib>
#include <vector>
#include <wx/dialog.h>
#include <wx/menu.h>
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

// Shows the Help (F1) or the About window (Help > About) as a user does.
class DialogPlacementTest : public FrameTest {
protected:
  wxWindow* show(char which) {
    if (which == 'H') {
      pressKey(WXK_F1);
      return childNamed(_frame, "helpWindow");
    }
    pickMenuItem('h', 2);
    return childNamed(_frame, "aboutWindow");
  }

  // The middle of the window's text is the middle of the frame's inside (its
  // menu bar to its status bar) on the screen, as the window system has them.
  bool centredOnFrame(wxWindow* window) const {
    const wxPoint top = _frame->GetMenuBar()->GetScreenPosition();
    const wxPoint bottom = _frame->GetStatusBar()->GetScreenRect().GetBottomRight();
    const wxPoint text = window->ClientToScreen(wxPoint(0, 0));
    const wxSize size = window->GetClientSize();
    return std::abs(2 * text.x + size.x - top.x - bottom.x) <= 4 &&
           std::abs(2 * text.y + size.y - top.y - bottom.y) <= 4;
  }
};

// Each window opens on the middle of the frame at its fitted size, also after
// another was closed (openbox then tells the toolkit that dialogs have no
// frame, until it frames the next one).
TEST_F(DialogPlacementTest, HelpAndAboutOpenCentredOnTheFrame) {
  const bool windowManager = wxGetEnv("NVT_WINDOW_MANAGER", nullptr);
  const std::vector<std::string> sequences = {"A", "HA", "AH", "HH", "AA", "AHA"};
  for (const std::string& sequence : sequences) {
    SCOPED_TRACE(sequence);
    for (size_t i = 0; i < sequence.size(); ++i) {
      wxWindow* window = show(sequence[i]);
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(nvtTest::waitFor("the window on the screen", [&] {
        const wxImage img = nvtTest::grab(window);
        return nvtTest::countColour(img, wxRect(img.GetSize()), wxColour(162, 220, 234)) > 0;
      }));
      // A window manager's frame makes the window larger than its client area.
      EXPECT_TRUE(nvtTest::waitFor("the window framed and centred", [&] {
        return (!windowManager || window->GetSize() != window->GetClientSize()) && centredOnFrame(window);
      })) << "text at " << window->ClientToScreen(wxPoint(0, 0)).x << "," << window->ClientToScreen(wxPoint(0, 0)).y
          << ", frame from " << _frame->GetMenuBar()->GetScreenPosition().y << " to "
          << _frame->GetStatusBar()->GetScreenRect().GetBottom();
      const wxSize text = window->GetName() == "helpWindow" ? wxSize(300, 520) : wxSize(300, 320);
      EXPECT_EQ(window->GetClientSize(), text);
      if (i + 1 < sequence.size()) {
        window->Close();
        nvtTest::flushEvents();
      }
    }
    // The next sequence starts from a new frame with new windows.
    for (const char* name : {"helpWindow", "aboutWindow"})
      if (wxWindow* window = childNamed(_frame, name)) window->Destroy();
    nvtTest::flushEvents();
  }
}

}  // namespace
