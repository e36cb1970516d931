// The document's hyperlinks, the link search index, the pointer focus and the search hits.
#pragma once

#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>
#include <wx/string.h>
#include "model/nvtLetterKeys.h"
#include "model/nvtTypes.h"

class nvtHyperlink;
class nvtLinkBlockTaker;
class nvtTempLink;
class nvtTextBlock_link;

class nvtLinkManager {
public:
  explicit nvtLinkManager(nvtAtomList* text);
  virtual ~nvtLinkManager();
  nvtLinkManager(const nvtLinkManager&) = delete;
  nvtLinkManager& operator=(const nvtLinkManager&) = delete;

  // Makes a block from a record and joins it to link (a new hyperlink when
  // link is null or not held). Returns the hyperlink, or null when the record
  // lies outside the list (then no block is made).
  nvtHyperlink* addLink(nvtHyperlink* link, nvtTempLink& tmpLink);
  // Makes a block from each record in turn, as addLink(link, record) would,
  // the block joining the hyperlink of the earlier record joins[i] (a new
  // hyperlink when -1, or when that record has none). Returns each record's
  // hyperlink; a record that the list cannot place makes no block and passes
  // on the hyperlink of the record it joins, or null. keys: over the list as
  // it is now.
  std::vector<nvtHyperlink*> addLinks(const std::vector<nvtTempLink>& records, const std::vector<int>& joins,
                                      const nvtLetterKeys& keys);
  // Registers a hyperlink built elsewhere and marks the document edited.
  void addLink(nvtHyperlink* link);
  // Numbers the atoms and un-numbers every hyperlink, before a save.
  void resetLinks();

  void addToSearchMap(nvtTextBlock_link* block);
  // Clears the hits, then drops the block's entry.
  void removeFromSearchMap(nvtTextBlock_link* block);
  // Makes every indexed Tibetan block with this text a hit; returns how many.
  int searchLinks(const wxString& text, nvtLanguage_t language);
  int searchLinks() { return 0; }
  // Drops the hits.
  void clearMarked();

  // Focuses the innermost link block at atom (or none at the list's end).
  bool refocus(txtitr_t atom, bool lookupTibetan);
  void click(txtitr_t atom);
  // Dissolves the focused hyperlink into selections (selMan: the selection manager).
  void unlink(nvtLinkBlockTaker& selMan);
  void deleteFocusedLink();
  void deleteAllLinks();

  // Steps cyclically through the hits, showing "N of M"; null without hits.
  nvtTextBlock_link* getNextFound();
  nvtTextBlock_link* getPrevFound();

  // Read access for the writer, the window and the tests.
  const std::set<nvtHyperlink*>& getHyperlinks() const { return _hyperlinks; }
  nvtTextBlock_link* getFocusedBlock() const { return _curLinkBlockFocused; }
  nvtTextBlock_link* getCurFound() const;
  size_t getSearchMapSize() const { return _searchMap.size(); }
  // Whether the index holds an entry for block.
  bool isIndexed(const nvtTextBlock_link* block) const;

protected:
  // Keyed by each block's letters when it was entered.
  typedef std::multimap<nvtLetterKeys::Key, nvtTextBlock_link*> searchmap_t;

  // The first and last atom a record names, numbered as in keys; false when
  // the list holds no such atoms.
  bool place(const nvtTempLink& record, const nvtLetterKeys& keys, std::pair<int, int>& range) const;
  // Enters a Tibetan block, its key read from keys when given.
  void index(nvtTextBlock_link* block, const nvtLetterKeys* keys);
  void freeLinkMemory();
  void dropHits();
  void showFoundPosition();
  // Takes the hyperlink's blocks off, last added first, out of the index.
  void dissolve(nvtHyperlink* link, nvtLinkBlockTaker* selMan);

  nvtAtomList* _text;
  searchmap_t _searchMap;
  // Where each indexed block's entry is, so that it is cleaned by block.
  std::unordered_map<const nvtTextBlock_link*, searchmap_t::iterator> _entryOf;
  searchmap_t::iterator _firstLinkFound;
  searchmap_t::iterator _lastLinkFound;
  searchmap_t::iterator _curFoundLink;
  // The number of hits, and the current one's place among them.
  int _foundCount = 0;
  int _foundAt = 0;
  // Every block of every hit's hyperlink is marked: the same search again
  // changes nothing.
  bool _hitsMarked = false;
  // Searches made so far.
  unsigned _searches = 0;
  std::set<nvtHyperlink*> _hyperlinks;
  nvtTextBlock_link* _curLinkBlockFocused = nullptr;
  bool _linkFocusLocked = false;
};
