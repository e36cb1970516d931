// Word selection through the real program window: a fixture dictionary beside
// a program folder of its own, documents built atom by atom, real clicks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootWindow.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_select.h"
#include "nvtAppTestUtil.h"
#include "nvtTestSupport.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextSelector.h"
#include "view/nvtTextWindow.h"

namespace nvtSelectionTest {

using namespace nvtAppTest;

// Writes folder/name/name.wrd and .def from Wylie headwords and definitions.
inline void writeDictionary(const wxString& folder, const wxString& name,
                            const std::map<std::string, std::string>& entries) {
  auto u16 = [](std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [](std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string wrd, def;
  u32(wrd, static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries) {  // std::map: the order the look-up needs
    u16(wrd, static_cast<unsigned>(e.first.size()));
    wrd += e.first;
    u16(wrd, static_cast<unsigned>(e.second.size()));
    u32(wrd, static_cast<std::uint32_t>(def.size()));
    def += e.second;
  }
  wxFileName::Mkdir(folder + "/" + name, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  wxFFile(folder + "/" + name + "/" + name + ".wrd", "wb").Write(wrd.data(), wrd.size());
  wxFFile(folder + "/" + name + "/" + name + ".def", "wb").Write(def.data(), def.size());
}

// The program started from a folder holding the kerning table and the given
// dictionary; documents are built in its text window.
class ProgramWithDictionary : public Fixture {
protected:
  void startWith(const std::map<std::string, std::string>& entries) {
    const wxString dir = tempDir();
    ASSERT_TRUE(wxCopyFile(nvtTest::dataDir() + "/ACIP.kt", dir + "/ACIP.kt"));
    writeDictionary(dir, "tibengdict_ZOTL", entries);
    ASSERT_NO_FATAL_FAILURE(startIn(dir));
    _root->clear();
    _win->setEditMode(nvtEM_LINK);
  }
  // The program started from a folder (the installation folder by default).
  void startIn(const wxString& dir = nvtTest::dataDir()) {
    ASSERT_TRUE(start({dir + "/norvantis"}));
    settle();
    _root = wxGetApp().getRootWindow();
    ASSERT_TRUE(_root);
    _win = _root->getTextWindow();
    _pane = _root->getDefWindow();
  }

  // Appends ACIP text as the reader does: one letter at a time to the stacker.
  void addTibetan(const char* acip) {
    for (const char* p = acip; *p; ++p) {
      nvtTextAtom a;
      a.setLetters(wxString(wxUniChar(*p)));
      a.setLanguage(nvtLANG_TIBETAN);
      _win->getGlyphStacker()->addTextAtom(a);
    }
    _win->getGlyphStacker()->stack();
  }
  void addText(const char* text, nvtLanguage_t language = nvtLANG_ENGLISH) {
    for (const char* p = text; *p; ++p) {
      nvtTextAtom a;
      a.setLetters(wxString(wxUniChar(*p)));
      a.setLanguage(language);
      _win->getTextManager()->addTextAtom(a);
    }
  }
  // Lays the document out and lets it be drawn.
  void show() {
    _win->setNeedsUpdate();
    settle();
  }

  // The n-th atom (from 0) of the n-th run of atoms whose letters spell word.
  txtitr_t find(const wxString& word, int nth = 0) {
    nvtAtomList& text = *_win->getText();
    for (txtitr_t a = text.begin(); a != text.end(); ++a) {
      wxString letters;
      txtitr_t b = a;
      while (b != text.end() && letters.length() < word.length()) letters += (b++)->getLetters();
      if (letters == word && nth-- == 0) return a;
    }
    ADD_FAILURE() << "no " << word.ToStdString();
    return text.end();
  }
  // The atom after a.
  txtitr_t after(txtitr_t a, int steps = 1) {
    while (steps-- > 0) ++a;
    return a;
  }

  // Scrolls so that the atom is in view, if it is not.
  void scrollTo(txtitr_t atom) {
    const wxRect r = atom->getRect();
    const wxRect view = _win->getViewRect();
    if (r.y >= view.y && r.GetBottom() < view.GetBottom() - 1) return;
    _win->Scroll(0, std::max(0, r.y - 20) / 20);
    _win->getTextManager()->calcVisibleTextRange(_win->getViewRect());
    settle();
  }
  // Moves the pointer onto an atom (a quarter into its width) and waits
  // until the window saw it there.
  void pointAt(txtitr_t atom) {
    const wxRect r = atom->getRect();
    const wxPoint doc(r.x + std::max(1, r.width / 4), r.y + r.height / 2);
    const wxPoint client = _win->CalcScrolledPosition(doc);
    ASSERT_TRUE(_win->GetClientRect().Contains(client)) << "atom not in view";
    wxUIActionSimulator sim;
    sim.MouseMove(_win->ClientToScreen(client));
    ASSERT_TRUE(nvtTest::waitFor("the pointer on the atom",
                                 [&] { return _win->getMousePos() == doc && _win->getAtomUnderMouse() == atom; }));
  }
  void click(txtitr_t atom, bool withCtrl = false) {
    pointAt(atom);
    wxUIActionSimulator sim;
    if (withCtrl) sim.KeyDown(WXK_CONTROL);
    sim.MouseClick();
    if (withCtrl) sim.KeyUp(WXK_CONTROL);
    nvtTest::flushEvents();
    // Far apart in time, so that two clicks never make a double click.
    wxMilliSleep(20);
    settle();
  }
  void press(int key) {
    wxUIActionSimulator sim;
    _win->SetFocus();
    sim.Char(key);
    nvtTest::flushEvents();
    settle();
  }

  nvtSelectionManager* selections() { return _win->getSelectionManager(); }
  // The selection block an atom belongs to, or null.
  nvtTextBlock_select* selectionAt(txtitr_t atom) { return atom->getSelectBlock(); }
  // Letters from a to b inclusive.
  wxString lettersOf(txtitr_t a, txtitr_t b) {
    wxString s;
    for (;; ++a) {
      s += a->getLetters();
      if (a == b) break;
    }
    return s;
  }
  // The letters of the selection that holds atom, up to the end it shows.
  wxString selectedAt(txtitr_t atom) {
    nvtTextBlock_select* b = atom->getSelectBlock();
    return b ? lettersOf(b->getStart(), b->getEnd()) : wxString("(none)");
  }
  std::string paneColour() { return paneColourShown(_pane); }
  wxString paneText() { return _pane->GetValue(); }

  nvtRootWindow* _root = nullptr;
  nvtTextWindow* _win = nullptr;
  wxTextCtrl* _pane = nullptr;
};

}  // namespace nvtSelectionTest
