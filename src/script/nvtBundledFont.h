// The TibetanMachine font that comes with the program, beside the executable.
#pragma once

#include <wx/string.h>

class nvtBundledFont {
public:
  // File name of the bundled font.
  static wxString fileName();
  // Makes the font in the program's folder known to the toolkit; returns
  // whether it was registered. Call it before the first font is asked for.
  static bool registerFont();
  // The same with the font file in the given folder.
  static bool registerFontIn(const wxString& folder);
};
