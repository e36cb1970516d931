// The running program started on a document, driven with real keys and
// clicks: the fixture of the editing and note tests.
#pragma once

#include <iterator>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "nvtAppTestUtil.h"
#include "nvtDocText.h"
#include "nvtInputWatch.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

namespace nvtAppTest {

class Editing : public Fixture {
public:
  // Starts the program on an ACIP text of these bytes.
  void startOn(const std::string& acip) { startOnFile("text.act", acip); }
  // Starts the program on a file of these bytes in the test's folder.
  void startOnFile(const wxString& name, const std::string& bytes) {
    _doc = tempDir() + "/" + name;
    {
      wxFFile f(_doc, "wb");
      f.Write(bytes.data(), bytes.size());
    }
    startProgram({nvtTest::dataDir() + "/norvantis", _doc});
  }
  // Clicks the text cursor in front of an atom.
  void clickBefore(txtitr_t a) {
    pointAt(middleOf(a) - wxPoint(a->getRect().width / 2 - 1, 0));
    ASSERT_TRUE(_input.click());
    flush();
    ASSERT_TRUE(_win->getEditManager()->getCursorPos() == a);
  }
  // Starts the program with an empty untitled document.
  void startEmpty() { startProgram({nvtTest::dataDir() + "/norvantis"}); }
  // Starts the program with these arguments and gives its text window the keyboard.
  void startProgram(const std::vector<wxString>& args) {
    _frame = start(args);
    ASSERT_TRUE(_frame);
    settle();
    _root = wxGetApp().getRootWindow();
    ASSERT_TRUE(_root);
    _win = _root->getTextWindow();
    _win->SetFocus();
    ASSERT_TRUE(nvtTest::waitFor("the focus", [&] { return _win->HasFocus(); }));
  }
  // Saves the document under a new name in the test's folder; its bytes.
  std::string saved(const wxString& name = "saved.zyl") {
    _saved = tempDir() + "/" + name;
    EXPECT_TRUE(_root->save(_saved));
    wxFFile f(_saved, "rb");
    std::string bytes(f.Length(), '\0');
    if (!bytes.empty()) f.Read(&bytes[0], bytes.size());
    return bytes;
  }
  void key(int code, int modifiers = wxMOD_NONE) {
    EXPECT_TRUE(_input.type(code, modifiers));
    flush();
  }
  void TearDown() override {
    finish();
    Fixture::TearDown();
  }
  // Lets the window take in what was sent and lay it out.
  void flush() {
    nvtTest::flushEvents(3);
    EXPECT_TRUE(nvtTest::waitFor("the layout", [&] { return !_win->isUpdating(); }));
    nvtTest::flushEvents(2);
  }
  // Moves the pointer onto a document point and waits until the window saw it.
  void pointAt(const wxPoint& doc) {
    _sim.MouseMove(_win->ClientToScreen(_win->CalcScrolledPosition(doc)));
    EXPECT_TRUE(nvtTest::waitFor("the window to see the pointer", [&] { return _win->getMousePos() == doc; }));
  }
  // While a note is edited the window ignores the pointer: only move it.
  void moveOnlyTo(const wxPoint& doc) {
    _sim.MouseMove(_win->ClientToScreen(_win->CalcScrolledPosition(doc)));
    nvtTest::flushEvents(3);
  }
  // Waits until the blinking bar shows at a document rectangle and its paint
  // is on the screen.
  ::testing::AssertionResult barShownAt(const wxRect& doc) {
    wxRect shown = doc;
    shown.SetPosition(_win->CalcScrolledPosition(doc.GetPosition()));
    return nvtTest::waitFor("the bar on the screen", [&] {
      nvtTest::flushEvents(1);
      if (!_win->getEditManager()->isCursorShowing()) return false;
      _win->Update();
      return nvtTest::countColour(nvtTest::grabClient(_win), shown, *wxBLACK) == doc.width * doc.height;
    });
  }
  txtitr_t atom(int i) { return std::next(_win->getText()->begin(), i); }
  // Opens "KA*GA" in link mode and begins a note of this text on its empty
  // line: a double click there, the text typed in the pane.
  void typeNoteOnTheEmptyLine(const char* text) {
    startOn("KA*GA");
    key(WXK_F8);
    ASSERT_EQ(nvtEM_LINK, _win->getEditMode());
    pointAt(middleOf(atom(2)));
    _sim.MouseDblClick();
    flush();
    ASSERT_TRUE(_win->isEditingNote());
    wxTextCtrl* pane = _root->getDefWindow();
    ASSERT_TRUE(nvtTest::waitFor("the pane to take the focus", [&] { return pane->HasFocus(); }));
    _sim.Char('a', wxMOD_CONTROL);
    _sim.Text(text);
    ASSERT_TRUE(nvtTest::waitFor("the note in the pane", [&] { return pane->GetValue() == text; }));
  }
  // The same note, kept by a press in the text.
  void noteOnTheEmptyLine(const char* text) {
    ASSERT_NO_FATAL_FAILURE(typeNoteOnTheEmptyLine(text));
    moveOnlyTo(middleOf(atom(0)));
    EXPECT_TRUE(_input.click());
    flush();
    ASSERT_EQ(wxString("KA\n[") + text + "]\n\n*GA", nvtTest::docText(*_win));
  }
  wxPoint middleOf(txtitr_t a) {
    const wxRect r = a->getRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  }

  wxString _doc;
  wxString _saved;
  nvtRootFrame* _frame = nullptr;
  nvtRootWindow* _root = nullptr;
  nvtTextWindow* _win = nullptr;
  wxUIActionSimulator _sim;
  nvtTest::InputWatch _input;
};

}  // namespace nvtAppTest
