// A document's atoms as text, for comparing what editing left behind.
#pragma once

#include "model/nvtTextAtom.h"
#include "view/nvtTextWindow.h"

namespace nvtTest {

// Line breaks as '\n', notes as [text], every other atom as its letters.
inline wxString docText(nvtTextWindow& win) {
  wxString s;
  for (const nvtTextAtom& a : *win.getText()) {
    if (a.isNote())
      s << "[" << a.getLetters() << "]";
    else if (a.getCtrlChar() == nvtCTRL_BREAK)
      s << "\n";
    else
      s << a.getLetters();
  }
  return s;
}

}  // namespace nvtTest
