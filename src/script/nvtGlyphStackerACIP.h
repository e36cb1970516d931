// Turns ACIP syllables, handed over letter by letter, into Tibetan stack atoms.
#pragma once

#include <vector>
#include <wx/string.h>
#include "model/nvtTextAtom.h"

class nvtTextManager;

class nvtGlyphStackerACIP {
public:
  explicit nvtGlyphStackerACIP(nvtTextManager* owner);

  void addTextAtom(nvtTextAtom& atom);
  void stack();
  int getNumTextAtomsPending();
  void clear();
  bool loadKerningTable(const wxString& fname);

private:
  std::vector<nvtTextAtom> _tcBuf;
  nvtTextManager* _textManager;
};
