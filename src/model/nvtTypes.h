// Shared enumerations and list positions of the document model.
#pragma once

#include <list>
#include "model/nvtAtomPool.h"

enum nvtLanguage_t {
  nvtLANG_NONE = 0,
  nvtLANG_ANY = 1,
  nvtLANG_ENGLISH = 2,
  nvtLANG_TIBETAN = 3,
  nvtLANG_PHONETIC_TIBETAN = 4,
  nvtLANG_SANSKRIT = 5
};

enum nvtCtrlChar_t {
  nvtCTRL_NONE = 0,
  nvtCTRL_EOF = 1,
  nvtCTRL_BREAK = 2,
  nvtCTRL_PARAGRAPH = 3,
  nvtCTRL_TOKEN = 4
};

enum nvtFont_t {
  nvtFONT_DEFAULT = 0,
  nvtFONT_TIBETAN = 1,
  nvtFONT_WYLIE = 2,
  nvtFONT_EXTRA = 3
};

enum nvtEditMode_t {
  nvtEM_TEXT = 0,
  nvtEM_LINK = 1
};

// Glyph codes that draw one Tibetan stack; unused places hold 0.
constexpr int nvtGLYPHS_PER_STACK = 5;

class nvtTextAtom;
class nvtRow;

// The document's atoms, their nodes from a pool owned by the text manager.
typedef std::list<nvtTextAtom, nvtPoolAllocator<nvtTextAtom>> nvtAtomList;

// Positions in the atom list and the row list; list end() stands for "none".
typedef nvtAtomList::iterator txtitr_t;
typedef std::list<nvtRow>::iterator rowitr_t;
