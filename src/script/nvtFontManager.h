// Process-wide cache of fonts by kind and size class.
#pragma once

#include <map>
#include <memory>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtCachedFont;

class nvtFontManager {
public:
  static nvtFontManager* getInstance();
  static void release();

  nvtCachedFont* getCachedFont(nvtFont_t type, int size) {
    // Inline for the usual kinds and size classes: every atom measured asks.
    if (static_cast<unsigned>(type) <= nvtFONT_EXTRA && static_cast<unsigned>(size) <= 5)
      if (nvtCachedFont* font = _quick[type][size]) return font;
    return findCachedFont(type, size);
  }
  bool areTibetanFontsInstalled() const;
  size_t getNumCachedFonts() const { return _fontMap.size(); }

  ~nvtFontManager();
  nvtFontManager(const nvtFontManager&) = delete;
  nvtFontManager& operator=(const nvtFontManager&) = delete;

private:
  nvtFontManager();

  static wxString makeString(nvtFont_t type, int size);
  nvtCachedFont* findCachedFont(nvtFont_t type, int size);

  static nvtFontManager* s_instance;
  std::map<wxString, std::unique_ptr<nvtCachedFont>> _fontMap;
  // Direct slots for the usual kinds and size classes, so that measuring
  // an atom does not build a key string.
  nvtCachedFont* _quick[4][6] = {};
};
