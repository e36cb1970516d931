// Atom-wise, case-sensitive search of the document for a text in one language.
#pragma once

#include <list>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtSearchManager {
public:
  explicit nvtSearchManager(nvtAtomList* text);
  nvtSearchManager(const nvtSearchManager&) = delete;
  nvtSearchManager& operator=(const nvtSearchManager&) = delete;

  void setText(const wxString& text) { _txtToFind = text; }
  void setLanguage(nvtLanguage_t language) { _curLang = language; }
  // The atoms searched: begin up to, not including, end.
  void setRange(txtitr_t begin, txtitr_t end) {
    _searchBegin = begin;
    _searchEnd = end;
  }
  // First atom of the last match, and the atom after its last atom.
  txtitr_t getFoundBegin() const { return _foundBegin; }
  txtitr_t getFoundEnd() const { return _foundEnd; }

  // Looks for consecutive atoms of the language whose letters spell the text.
  // On success the found range is set; otherwise it is left as it was.
  bool find();

private:
  nvtAtomList* _text;
  wxString _txtToFind;
  nvtLanguage_t _curLang = nvtLANG_ENGLISH;
  txtitr_t _searchBegin;
  txtitr_t _searchEnd;
  txtitr_t _foundBegin;
  txtitr_t _foundEnd;
};
