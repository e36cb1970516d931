// One line of the kerning table: the ACIP key of a stack or punctuation mark
// and the glyph codes of the Tibetan font that draw it.
#pragma once

#include <wx/string.h>
#include "model/nvtTypes.h"

struct kern_entry {
  wxString acip;
  unsigned short glyphs[nvtGLYPHS_PER_STACK] = {};

  // Case-sensitive code-by-code order, as strcmp orders the file's bytes.
  bool operator<(const kern_entry& other) const { return acip.compare(other.acip) < 0; }
};
