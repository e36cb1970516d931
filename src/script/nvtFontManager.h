// Process-wide cache of fonts by kind and size class.
#pragma once

#include <map>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtCachedFont;

class nvtFontManager {
public:
  static nvtFontManager* getInstance();
  static void release();

  nvtCachedFont* getCachedFont(nvtFont_t type, int size);
  bool areTibetanFontsInstalled() const;
  size_t getNumCachedFonts() const { return _fontMap.size(); }

  ~nvtFontManager();

private:
  nvtFontManager() {}
  nvtFontManager(const nvtFontManager&);
  nvtFontManager& operator=(const nvtFontManager&);

  static wxString makeString(nvtFont_t type, int size);

  static nvtFontManager* s_instance;
  std::map<wxString, nvtCachedFont*> _fontMap;
  // Last look-up, so that measuring a run of atoms of one font skips the map.
  nvtFont_t _lastType = nvtFONT_EXTRA;
  int _lastSize = 0;
  nvtCachedFont* _lastFont = nullptr;
};
