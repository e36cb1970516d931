// The document's hyperlinks, the link search index and its hits.
#pragma once

#include <list>
#include <map>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextBlock_link;

class nvtLinkManager {
public:
  explicit nvtLinkManager(nvtAtomList* text);
  virtual ~nvtLinkManager();

  // Drops every link, the index and the hits.
  void deleteAllLinks();
  // Steps cyclically through the hits of the last search; null without hits.
  nvtTextBlock_link* getNextFound();
  nvtTextBlock_link* getPrevFound();
  // Makes every indexed Tibetan block with this text a hit; returns how many.
  int searchLinks(wxString text, nvtLanguage_t language);
  // Drops the hits.
  void clearMarked();

protected:
  typedef std::multimap<wxString, nvtTextBlock_link*> searchmap_t;

  void freeLinkMemory();

  nvtAtomList* _text;
  searchmap_t _searchMap;
  searchmap_t::iterator _firstLinkFound;
  searchmap_t::iterator _lastLinkFound;
  searchmap_t::iterator _curFoundLink;
  nvtTextBlock_link* _curLinkBlockFocused = nullptr;
  bool _linkFocusLocked = false;
};
