#include "model/nvtLinkManager.h"

#include <iterator>

nvtLinkManager::nvtLinkManager(nvtAtomList* text) : _text(text) {
  _firstLinkFound = _lastLinkFound = _curFoundLink = _searchMap.end();
}

nvtLinkManager::~nvtLinkManager() { freeLinkMemory(); }

void nvtLinkManager::deleteAllLinks() {
  _curLinkBlockFocused = nullptr;
  freeLinkMemory();
}

void nvtLinkManager::freeLinkMemory() {
  _searchMap.clear();
  _firstLinkFound = _lastLinkFound = _curFoundLink = _searchMap.end();
}

int nvtLinkManager::searchLinks(wxString text, nvtLanguage_t language) {
  _firstLinkFound = _lastLinkFound = _curFoundLink = _searchMap.end();
  if (language != nvtLANG_TIBETAN) return 0;
  auto range = _searchMap.equal_range(text);
  _firstLinkFound = range.first;
  _lastLinkFound = range.second;
  const int count = static_cast<int>(std::distance(range.first, range.second));
  _curFoundLink = count > 0 ? _firstLinkFound : _searchMap.end();
  return count;
}

void nvtLinkManager::clearMarked() { searchLinks(wxString(), nvtLANG_NONE); }

nvtTextBlock_link* nvtLinkManager::getNextFound() {
  if (_curFoundLink == _searchMap.end()) return nullptr;
  ++_curFoundLink;
  if (_curFoundLink == _lastLinkFound) _curFoundLink = _firstLinkFound;
  return _curFoundLink->second;
}

nvtTextBlock_link* nvtLinkManager::getPrevFound() {
  if (_curFoundLink == _searchMap.end()) return nullptr;
  if (_curFoundLink == _firstLinkFound) _curFoundLink = _lastLinkFound;
  --_curFoundLink;
  return _curFoundLink->second;
}
