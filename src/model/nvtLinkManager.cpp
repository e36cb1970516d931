#include "model/nvtLinkManager.h"

#include <iterator>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkBlockTaker.h"
#include "model/nvtShell.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"

nvtLinkManager::nvtLinkManager(nvtAtomList* text) : _text(text) {
  _firstLinkFound = _lastLinkFound = _curFoundLink = _searchMap.end();
}

nvtLinkManager::~nvtLinkManager() { freeLinkMemory(); }

nvtHyperlink* nvtLinkManager::addLink(nvtHyperlink* link, nvtTempLink& tmpLink) {
  const long long first = static_cast<long long>(tmpLink.start) - tmpLink.offset;
  const long long last = static_cast<long long>(tmpLink.end) - tmpLink.offset;
  // A record that the walk cannot place is refused: no block is made.
  if (first < -1 || first > last) return nullptr;
  txtitr_t a = tmpLink.search_from;
  long long counter = -1;
  if (a == _text->end()) {
    a = _text->begin();
    counter = 0;
  }
  txtitr_t firstAtom = _text->end(), lastAtom = _text->end();
  while (a != _text->end()) {
    if (counter == first) firstAtom = a;
    if (counter == last) {
      lastAtom = a;
      break;
    }
    // A link that begins here is passed over whole when that stays short of
    // the atom sought: a walk over nested links costs their number, not
    // their length. Passing over a link of one or two atoms goes no further
    // than a step, so the links of an atom are not looked at for the last step.
    const long long sought = counter < first ? first : last;
    nvtTextBlock_link* over =
        sought - counter > 1 ? nvtTextBlock_link::outermostFrom(a, sought - counter) : nullptr;
    if (over && over->getSize() > 0) {
      counter += over->getSize();
      a = over->getEnd();
    } else {
      ++a;
      ++counter;
    }
  }
  if (firstAtom == _text->end() || lastAtom == _text->end()) return nullptr;

  nvtTextBlock_link* block = new nvtTextBlock_link(_text);
  block->setCountedRange(firstAtom, lastAtom, static_cast<int>(last - first));
  block->_wordCont = tmpLink.isCont;
  block->_wordInfreq = tmpLink.isInfreq;
  block->_wordSyn = tmpLink.isSyn;

  if (!link || _hyperlinks.count(link) == 0) {
    link = new nvtHyperlink;
    _hyperlinks.insert(link);
  }
  const int held = link->getNumBlocks();
  link->pushBlock(block);  // a 22nd block is deleted here
  _hitsMarked = false;  // the hyperlink may be a hit's
  if (link->getNumBlocks() > held) addToSearchMap(block);
  return link;
}

bool nvtLinkManager::place(const nvtTempLink& record, const nvtLetterKeys& keys, std::pair<int, int>& range) const {
  const long long first = static_cast<long long>(record.start) - record.offset;
  const long long last = static_cast<long long>(record.end) - record.offset;
  if (first < -1 || first > last) return false;
  // Position 0 is the atom after search_from; when search_from is the end,
  // the list's first atom, and there is no position -1.
  const std::vector<txtitr_t>& atoms = keys.atoms();
  long long origin = 0;
  if (record.search_from == _text->end()) {
    if (first < 0) return false;
  } else {
    const long long at = record.search_from->getIndex();
    if (at < 0 || at >= static_cast<long long>(atoms.size()) || atoms[at] != record.search_from) return false;
    origin = at + 1;
  }
  if (origin + last >= static_cast<long long>(atoms.size())) return false;
  range = {static_cast<int>(origin + first), static_cast<int>(origin + last)};
  return true;
}

std::vector<nvtHyperlink*> nvtLinkManager::addLinks(const std::vector<nvtTempLink>& records,
                                                    const std::vector<int>& joins, const nvtLetterKeys& keys) {
  std::vector<nvtHyperlink*> got(records.size(), nullptr);
  _hitsMarked = false;
  std::vector<nvtTextBlock_link*> blocks;
  std::vector<std::pair<int, int>> ranges;
  for (size_t i = 0; i < records.size(); ++i) {
    nvtHyperlink* link = joins[i] >= 0 ? got[joins[i]] : nullptr;
    std::pair<int, int> range;
    if (!place(records[i], keys, range)) {
      got[i] = link;
      continue;
    }
    nvtTextBlock_link* block = new nvtTextBlock_link(_text);
    block->_wordCont = records[i].isCont;
    block->_wordInfreq = records[i].isInfreq;
    block->_wordSyn = records[i].isSyn;
    if (!link) {
      link = new nvtHyperlink;
      _hyperlinks.insert(link);
    }
    const int held = link->getNumBlocks();
    link->pushBlock(block);  // a 22nd block is deleted here
    if (link->getNumBlocks() > held) {
      blocks.push_back(block);
      ranges.push_back(range);
    }
    got[i] = link;
  }
  // Blocks that nest take their chains at once; others one after the other.
  if (!nvtTextBlock_link::attachNested(blocks, ranges, keys.atoms())) {
    for (size_t i = 0; i < blocks.size(); ++i)
      blocks[i]->setCountedRange(keys.atoms()[ranges[i].first], keys.atoms()[ranges[i].second],
                                 ranges[i].second - ranges[i].first);
  }
  for (nvtTextBlock_link* block : blocks) index(block, &keys);
  return got;
}

void nvtLinkManager::addLink(nvtHyperlink* link) {
  if (!link) return;
  if (_hyperlinks.insert(link).second) {
    for (int i = 0; i < link->getNumBlocks(); ++i) addToSearchMap(link->getBlock(i));
  }
  nvtShell::get()->markEdited();
}

void nvtLinkManager::resetLinks() {
  int i = 0;
  for (nvtTextAtom& a : *_text) a.setIndex(i++);
  for (nvtHyperlink* link : _hyperlinks) link->setIndex(-1);
}

void nvtLinkManager::addToSearchMap(nvtTextBlock_link* block) { index(block, nullptr); }

void nvtLinkManager::index(nvtTextBlock_link* block, const nvtLetterKeys* keys) {
  if (!block || block->getLanguage() != nvtLANG_TIBETAN) return;
  if (_entryOf.count(block)) return;  // one entry per block
  const nvtLetterKeys::Key key = keys ? keys->range(*block->getStart(), *block->getEnd())
                                      : nvtLetterKeys::of(block->getStart(), block->getEnd(), _text->end());
  // Equal keys go after the ones already there: among the hits, when they
  // have this key, unmarked.
  _entryOf[block] = _searchMap.insert(searchmap_t::value_type(key, block));
  if (_curFoundLink != _searchMap.end() && _firstLinkFound->first == key) ++_foundCount;
  _hitsMarked = false;
}

void nvtLinkManager::removeFromSearchMap(nvtTextBlock_link* block) {
  if (!block) return;
  dropHits();
  // Cleaned by block, whatever its language is now.
  auto it = _entryOf.find(block);
  if (it == _entryOf.end()) return;
  _searchMap.erase(it->second);
  _entryOf.erase(it);
}

bool nvtLinkManager::isIndexed(const nvtTextBlock_link* block) const {
  return _entryOf.count(block) != 0;
}

void nvtLinkManager::dropHits() {
  for (auto it = _firstLinkFound; it != _lastLinkFound && it != _searchMap.end(); ++it)
    if (nvtHyperlink* link = it->second->getLink()) link->setSelected(false);
  _firstLinkFound = _lastLinkFound = _curFoundLink = _searchMap.end();
  _foundCount = _foundAt = 0;
  _hitsMarked = false;
}

int nvtLinkManager::searchLinks(const wxString& text, nvtLanguage_t language) {
  ++_searches;
  if (language == nvtLANG_TIBETAN && _hitsMarked) {
    // The same hits, all marked still: they stay so, and the first is current again.
    auto range = _searchMap.equal_range(nvtLetterKeys::of(text));
    if (range.first != range.second && range.first == _firstLinkFound && range.second == _lastLinkFound) {
      _curFoundLink = _firstLinkFound;
      _foundAt = 0;
      return _foundCount;
    }
  }
  dropHits();
  if (language != nvtLANG_TIBETAN) return 0;
  auto range = _searchMap.equal_range(nvtLetterKeys::of(text));
  _firstLinkFound = range.first;
  _lastLinkFound = range.second;
  int count = 0;
  for (auto it = range.first; it != range.second; ++it, ++count)
    if (nvtHyperlink* link = it->second->getLink()) link->setSelected(true);
  _curFoundLink = count > 0 ? _firstLinkFound : _searchMap.end();
  _foundCount = count;
  _foundAt = 0;
  _hitsMarked = count > 0;
  return count;
}

void nvtLinkManager::clearMarked() { searchLinks(wxString(), nvtLANG_NONE); }

nvtTextBlock_link* nvtLinkManager::getCurFound() const {
  return _curFoundLink == _searchMap.end() ? nullptr : _curFoundLink->second;
}

void nvtLinkManager::showFoundPosition() {
  nvtShell::get()->setNoteText(wxString::Format("%d", _foundAt + 1) + " of " + wxString::Format("%d", _foundCount));
}

nvtTextBlock_link* nvtLinkManager::getNextFound() {
  if (_curFoundLink == _searchMap.end()) return nullptr;
  ++_curFoundLink;
  ++_foundAt;
  if (_curFoundLink == _lastLinkFound) {
    _curFoundLink = _firstLinkFound;
    _foundAt = 0;
  }
  showFoundPosition();
  return _curFoundLink->second;
}

nvtTextBlock_link* nvtLinkManager::getPrevFound() {
  if (_curFoundLink == _searchMap.end()) return nullptr;
  if (_curFoundLink == _firstLinkFound) {
    _curFoundLink = _lastLinkFound;
    _foundAt = _foundCount;
  }
  --_curFoundLink;
  --_foundAt;
  showFoundPosition();
  return _curFoundLink->second;
}

bool nvtLinkManager::refocus(txtitr_t atom, bool lookupTibetan) {
  if (_linkFocusLocked) return false;
  nvtTextBlock_link* block = atom == _text->end() ? nullptr : atom->getLinkBlock();
  bool changed = false;
  // The focus moves from one link to the next, and the outermost block
  // around both stays lit: only the blocks that end otherwise repaint.
  nvtHyperlink::Refocused refocused;
  // The hits go when the focus leaves a block; where the new block's word is
  // looked up, the search that follows puts its own in their place, and
  // leaves them as they are when they are the same (a pointer crossing many
  // links of one word).
  bool dropHits = false;
  if (_curLinkBlockFocused && block != _curLinkBlockFocused) {
    if (nvtHyperlink* link = _curLinkBlockFocused->getLink()) link->setFocus(false, refocused);
    _curLinkBlockFocused = nullptr;
    if (lookupTibetan) nvtShell::get()->clearDefText();
    dropHits = true;
    changed = true;
  }
  const unsigned searches = _searches;
  if (block && block != _curLinkBlockFocused) {
    _curLinkBlockFocused = block;
    if (nvtHyperlink* link = block->getLink()) {
      changed = true;
      if (lookupTibetan && block->getLanguage() == nvtLANG_TIBETAN) block->define();
      link->setFocus(true, refocused);
    }
  }
  if (dropHits && searches == _searches) clearMarked();
  nvtHyperlink::repaintRefocused(refocused);
  return changed;
}

// Drops the pointer focus wherever the click was.
void nvtLinkManager::click([[maybe_unused]] txtitr_t atom) {
  if (!_curLinkBlockFocused) return;
  if (nvtHyperlink* link = _curLinkBlockFocused->getLink()) link->setFocus(false);
  _curLinkBlockFocused = nullptr;
}

void nvtLinkManager::dissolve(nvtHyperlink* link, nvtLinkBlockTaker* selMan) {
  // Unfocused first, so that no focus background stays on screen.
  link->setFocus(false);
  while (nvtTextBlock_link* block = link->popBlock()) {
    removeFromSearchMap(block);
    if (selMan)
      selMan->addSelector(block);
    else
      delete block;
  }
  if (_hyperlinks.erase(link)) delete link;
}

void nvtLinkManager::unlink(nvtLinkBlockTaker& selMan) {
  if (!_curLinkBlockFocused) return;
  nvtShell::get()->endNoteEdit();
  nvtShell::get()->clearDefText();
  nvtHyperlink* link = _curLinkBlockFocused->getLink();
  if (!link) return;
  _curLinkBlockFocused = nullptr;
  dissolve(link, &selMan);
  nvtShell::get()->markEdited();
}

void nvtLinkManager::deleteFocusedLink() {
  if (!_curLinkBlockFocused) return;
  nvtShell::get()->endNoteEdit();
  nvtShell::get()->clearDefText();
  if (nvtHyperlink* link = _curLinkBlockFocused->getLink()) dissolve(link, nullptr);
  _curLinkBlockFocused = nullptr;
  nvtShell::get()->markEdited();
}

void nvtLinkManager::deleteAllLinks() {
  nvtShell::get()->endNoteEdit();
  nvtShell::get()->clearDefText();
  _curLinkBlockFocused = nullptr;
  freeLinkMemory();
}

void nvtLinkManager::freeLinkMemory() {
  // The hits and the index go first: nothing may name a deleted block.
  _searchMap.clear();
  _entryOf.clear();
  _firstLinkFound = _lastLinkFound = _curFoundLink = _searchMap.end();
  _foundCount = _foundAt = 0;
  _hitsMarked = false;
  // When these are all the link blocks there are, every atom lets go of its
  // chain in one pass, instead of each block leaving the chains of its atoms.
  int held = 0;
  for (nvtHyperlink* link : _hyperlinks) held += link->getNumBlocks();
  if (held > 0 && held == nvtTextBlock_link::liveBlocks()) {
    for (nvtTextAtom& a : *_text) {
      if (!a.getLinkBlock()) continue;
      a.setLinkBlock(nullptr);
      a.refresh();
    }
    for (nvtHyperlink* link : _hyperlinks)
      for (int i = 0; i < link->getNumBlocks(); ++i) link->getBlock(i)->forgetAtoms();
  }
  for (nvtHyperlink* link : _hyperlinks) delete link;
  _hyperlinks.clear();
}
