/*
 * One instance per process, made on first use and destroyed by release, owns each nvtCachedFont in
 * a map keyed by kind and size; findCachedFont fills that map and the quick slots the inline
 * lookup tries first.
 */
#include "script/nvtFontManager.h"

#include <wx/fontenum.h>
#include "script/nvtCachedFont.h"

nvtFontManager* nvtFontManager::s_instance = nullptr;

nvtFontManager* nvtFontManager::getInstance() {
  if (!s_instance) s_instance = new nvtFontManager;
  return s_instance;
}

void nvtFontManager::release() {
  delete s_instance;
  s_instance = nullptr;
}

nvtFontManager::nvtFontManager() {}

nvtFontManager::~nvtFontManager() {}

wxString nvtFontManager::makeString(nvtFont_t type, int size) {
  const char* prefix = "";
  switch (type) {
    case nvtFONT_DEFAULT: prefix = "d_"; break;
    case nvtFONT_TIBETAN: prefix = "t_"; break;
    case nvtFONT_WYLIE: prefix = "w_"; break;
    default: break;
  }
  // Tibetan class 3 gives t_3; kinds other than the three named ones get the number alone.
  return wxString::Format("%s%d", prefix, size);
}

nvtCachedFont* nvtFontManager::findCachedFont(nvtFont_t type, int size) {
  const bool quick = type >= nvtFONT_DEFAULT && type <= nvtFONT_EXTRA && size >= 0 && size <= 5;
  wxString key = makeString(type, size);
  std::unique_ptr<nvtCachedFont>& slot = _fontMap[key];
  // A font is built only on the first request for its key, and the map owns it until release.
  if (!slot) slot = std::make_unique<nvtCachedFont>(type, size);
  nvtCachedFont* font = slot.get();
  if (quick) _quick[type][size] = font;
  return font;
}

bool nvtFontManager::areTibetanFontsInstalled() const {
  wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
  for (const wxString& f : faces)
    if (f == "TibetanMachine") return true;
  return false;
}
