#include "view/nvtSearchManager.h"

#include <iterator>
#include <string>
#include "model/nvtTextAtom.h"

nvtSearchManager::nvtSearchManager(nvtAtomList* text)
    : _text(text),
      _searchBegin(text->begin()),
      _searchEnd(text->end()),
      _foundBegin(text->end()),
      _foundEnd(text->end()) {}

bool nvtSearchManager::find() {
  const wxStringCharType* wanted = _txtToFind.wx_str();
  const size_t wantedLen = _txtToFind.length();
  size_t matched = 0;
  txtitr_t attempt = _searchBegin;
  // The list end also bounds the walk: a range given backwards stops there.
  for (txtitr_t atom = _searchBegin; atom != _searchEnd && atom != _text->end();) {
    bool fits = false;
    if (atom->getLanguage() == _curLang) {
      const nvtAtomLetters& letters = atom->letters();
      const size_t len = letters.size();
      fits = len <= wantedLen - matched && letters.sameAs(wanted + matched, len);
      if (fits) matched += len;
    }
    if (!fits) {
      // Start again one atom after the failed attempt began, so that an
      // occurrence overlapping the attempt is not skipped.
      atom = attempt = std::next(attempt);
      matched = 0;
      continue;
    }
    ++atom;
    if (matched == wantedLen) {
      _foundBegin = attempt;
      _foundEnd = atom;
      return true;
    }
  }
  return false;
}
