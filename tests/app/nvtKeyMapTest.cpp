// The Help window's key map, key by key: each key it lists, pressed in link
// mode in the running program, does what its line says.
#include <functional>
#include <set>
#include <wx/arrstr.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include "app/nvtHelpWindow.h"
#include "model/nvtLinkManager.h"
#include "nvtSelectionTestUtil.h"

using namespace nvtSelectionTest;

namespace {

const std::map<std::string, std::string> kDictionary = {
    {"dkon", "rare"},
    {"dkon mchog", "rare and supreme"},
    {"dkon mchog gsum", "the Three Jewels"},
    {"rgyal po", "king"},
};

const wxColour kSelection(200, 200, 234);

class KeyMap : public ProgramWithDictionary {
protected:
  void SetUp() override {
    Fixture::SetUp();
    startWith(kDictionary);
  }

  // A fresh document in link mode: nothing selected, linked or edited.
  void newDocument() {
    _root->clear();
    _win->setEditMode(nvtEM_LINK);
    addTibetan("DKON MCHOG GSUM RGYAL PO ");
    addText("the three jewels and a king");
    show();
    _root->setHasBeenEdited(false);
  }

  nvtLinkManager* links() { return _win->getLinkManager(); }
  wxFrame* frame() { return wxDynamicCast(wxGetApp().GetTopWindow(), wxFrame); }
  wxString statusMode() { return frame()->GetStatusBar()->GetStatusText(1); }
  // Pixels of the selection's tint in the text window as the screen shows it.
  int tintShown() {
    const wxImage img = nvtTest::grab(_win);
    return nvtTest::countColour(img, wxRect(img.GetSize()), kSelection);
  }

  // Selects the Tibetan word DKON MCHOG GSUM and the English "three".
  void selectBoth() {
    for (const char* word : {"DKON", "three"}) click(find(word));
  }
  // Links the two, then moves the pointer off the link and back onto it,
  // which gives the link the focus.
  void linkAndFocus() {
    selectBoth();
    press(WXK_SPACE);
    for (const char* word : {"and", "MCHOG"}) pointAt(find(word));
    ASSERT_TRUE(links()->getFocusedBlock());
  }
  // The document as File > Save As writes it.
  wxString saved() {
    const wxString path = tempDir() + "/keys.zyl";
    if (!_root->save(path)) return "(not saved)";
    wxFFile f(path, "rb");
    wxString bytes;
    f.ReadAll(&bytes, wxConvISO8859_1);
    return bytes;
  }

  wxWindow* helpWindow() { return wxWindow::FindWindowByName(nvtHelpWindow::windowName, frame()); }

  // The key lines of the Help window's map, as shown ("F1 - Help", ...).
  std::set<std::string> keyLinesShown(wxWindow* help) {
    std::set<std::string> lines;
    const wxString text = static_cast<nvtHelpWindow*>(help)->getTextCtrl()->GetValue();
    // The map runs from the line after its heading to the first empty line.
    const wxArrayString all = wxSplit(text, '\n', '\0');
    for (size_t i = 1; i < all.size() && !all[i].empty(); ++i) {
      lines.insert(all[i].Strip(wxString::both).ToStdString());
    }
    return lines;
  }
};

struct keyCase {
  const char* line;            // the key's line in the Help window
  std::function<void()> run;  // presses the key and checks what it did
};

TEST_F(KeyMap, EveryKeyOfTheHelpWindowDoesWhatItSaysInLinkMode) {
  // The document as saved, with DKON MCHOG GSUM and "three" linked and without.
  const wxString linked = "<t><1 DKON MCHOG GSUM> RGYAL PO <e>the <1 three> jewels and a king";
  const wxString unlinked = "<t>DKON MCHOG GSUM RGYAL PO <e>the three jewels and a king";
  const keyCase cases[] = {
      {"F4 - Copy word to clipboard",
       [&] {
         click(find("DKON"));
         ASSERT_TRUE(wxTheClipboard->Open());
         wxTheClipboard->SetData(new wxTextDataObject("something else"));
         wxTheClipboard->Close();
         press(WXK_F4);
         EXPECT_EQ("dkon mchog gsum", nvtTest::clipboardText());
       }},
      {"F6 - Toggle Wylie/Native display mode",
       [&] {
         const wxImage native = nvtTest::grab(_win);
         const int width = find("DKON")->getWidth();
         press(WXK_F6);
         EXPECT_NE(width, find("DKON")->getWidth());
         EXPECT_FALSE(nvtTest::diffBox(native, nvtTest::grab(_win)).IsEmpty());
         press(WXK_F6);
         EXPECT_EQ(width, find("DKON")->getWidth());
         EXPECT_TRUE(nvtTest::diffBox(native, nvtTest::grab(_win)).IsEmpty());
       }},
      {"F8 - Toggle Link/Text edit mode",
       [&] {
         press(WXK_F8);
         EXPECT_EQ("Text Edit Mode", statusMode());
         EXPECT_EQ(nvtEM_TEXT, _win->getEditMode());
         press(WXK_F8);
         EXPECT_EQ("Link Edit Mode", statusMode());
         EXPECT_EQ(nvtEM_LINK, _win->getEditMode());
       }},
      {"Esc - Cancel selection",
       [&] {
         selectBoth();
         ASSERT_EQ(2, selections()->getNumSelectors());
         ASSERT_GT(tintShown(), 0);
         press(WXK_ESCAPE);
         EXPECT_EQ(0, selections()->getNumSelectors());
         EXPECT_EQ(0, tintShown());
       }},
      {"Spacebar - Link selected text",
       [&] {
         selectBoth();
         press(WXK_SPACE);
         EXPECT_EQ(0, selections()->getNumSelectors());
         EXPECT_EQ("Norvantis *", frame()->GetTitle());
         EXPECT_EQ(linked, saved());
       }},
      {"X - Unlink focused text",
       [&] {
         linkAndFocus();
         press('X');
         // The link's passages are selected again.
         EXPECT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
         EXPECT_EQ("three", selectedAt(find("three")));
         EXPECT_EQ(unlinked, saved());
       }},
      {"D - Delete focused link",
       [&] {
         linkAndFocus();
         press('D');
         EXPECT_EQ(0, selections()->getNumSelectors());
         EXPECT_EQ(unlinked, saved());
       }},
      {"Enter - Cycle Tibetan words",
       [&] {
         click(find("DKON"));
         ASSERT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
         press(WXK_RETURN);
         EXPECT_EQ("DKON MCHOG", selectedAt(find("DKON")));
         EXPECT_EQ("dkon mchog      >> rare and supreme", paneText());
       }},
      {"Left/Right Arrows - Prev/Next word",
       [&] {
         click(find("three"));
         press(WXK_RIGHT);
         EXPECT_EQ("jewels", selectedAt(find("jewels")));
         EXPECT_EQ("(none)", selectedAt(find("three")));
         press(WXK_LEFT);
         EXPECT_EQ("three", selectedAt(find("three")));
         EXPECT_EQ("(none)", selectedAt(find("jewels")));
       }},
      // Last: the Help window stays open.
      {"F1 - Help",
       [&] {
         press(WXK_F1);
         wxWindow* help = helpWindow();
         ASSERT_NE(nullptr, help);
         EXPECT_TRUE(help->IsShown());
       }},
  };
  std::set<std::string> tried;
  for (const keyCase& c : cases) {
    SCOPED_TRACE(c.line);
    newDocument();
    c.run();
    tried.insert(c.line);
  }
  // The Help window lists exactly the keys tried here.
  wxWindow* help = helpWindow();
  ASSERT_NE(nullptr, help);
  EXPECT_EQ(tried, keyLinesShown(help));
}

}  // namespace
