// Builders for documents of atoms used by the model tests.
#pragma once

#include <iterator>
#include <vector>
#include "model/nvtTextManager.h"
#include "script/nvtCachedFont.h"
#include "script/nvtFontManager.h"

namespace nvtTest {

inline nvtTextAtom makeAtom(wxUniChar c, nvtLanguage_t lang = nvtLANG_ENGLISH, int size = 3) {
  nvtTextAtom a;
  a.setLetters(wxString(c));
  a.setLanguage(lang);
  a.setFontSize(size);
  return a;
}

inline nvtTextAtom makeCtrl(nvtCtrlChar_t kind) {
  nvtTextAtom a;
  a.setLetters(" ");
  a.setCtrlChar(kind);
  return a;
}

// Appends one English atom per character; '\n' becomes a line break and
// '\r' a paragraph end.
inline void addText(nvtTextManager& tm, const wxString& s, int size = 3) {
  for (wxUniChar c : s) {
    nvtTextAtom a;
    if (c == '\n')
      a = makeCtrl(nvtCTRL_BREAK);
    else if (c == '\r')
      a = makeCtrl(nvtCTRL_PARAGRAPH);
    else
      a = makeAtom(c, nvtLANG_ENGLISH, size);
    tm.addTextAtom(a);
  }
}

inline int charWidth(char c, int size = 3) {
  return nvtFontManager::getInstance()->getCachedFont(nvtFONT_DEFAULT, size)->getExtents(c).x;
}

inline int charHeight(char c, int size = 3) {
  return nvtFontManager::getInstance()->getCachedFont(nvtFONT_DEFAULT, size)->getExtents(c).y + 2;
}

inline txtitr_t atomAt(nvtTextManager& tm, int i) {
  return std::next(tm.getText()->begin(), i);
}

// The letters of each row, for comparing layouts as text.
inline std::vector<wxString> rowTexts(nvtTextManager& tm) {
  std::vector<wxString> out;
  for (nvtRow& r : *tm.getRows()) {
    wxString s;
    for (txtitr_t a = r.getAtomBegin();; ++a) {
      s += a->isCtrl() ? wxString(a->getCtrlChar() == nvtCTRL_PARAGRAPH ? "\\P" : "\\n")
                       : a->getLetters();
      if (a == r.getAtomEnd()) break;
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace nvtTest
