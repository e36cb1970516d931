// One font of a kind and size class with the extents of each 8-bit code.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include "model/nvtTypes.h"

class nvtCachedFont {
public:
  nvtCachedFont(nvtFont_t type, int size);

  wxFont* getFont() { return &_font; }
  wxSize getExtents(unsigned char c) const { return _extents[c]; }

  // The one-character string that draws code c in a font of this kind.
  static wxString codeString(nvtFont_t type, unsigned char c);
  // Point size of a kind and size class (any unknown class behaves as 3).
  static int pointSize(nvtFont_t type, int size);

private:
  void precalcExtents();

  wxFont _font;
  wxSize _extents[256];
  nvtFont_t _type;
};
