#include "script/nvtGlyphStackerACIP.h"

#include "model/nvtTextManager.h"

nvtGlyphStackerACIP::nvtGlyphStackerACIP(nvtTextManager* owner) : _textManager(owner) {}

void nvtGlyphStackerACIP::addTextAtom(nvtTextAtom& atom) { _tcBuf.push_back(atom); }

void nvtGlyphStackerACIP::stack() {
  for (nvtTextAtom& a : _tcBuf) _textManager->addTextAtom(a);
  _tcBuf.clear();
}

int nvtGlyphStackerACIP::getNumTextAtomsPending() { return static_cast<int>(_tcBuf.size()); }

void nvtGlyphStackerACIP::clear() { _tcBuf.clear(); }

bool nvtGlyphStackerACIP::loadKerningTable(const wxString& fname) { return false; }
