// Turns ACIP syllables, handed over letter by letter, into Tibetan stack atoms
// whose glyph codes come from the kerning table.
#pragma once

#include <vector>
#include <wx/string.h>
#include "model/nvtTextAtom.h"
#include "script/kern_entry.h"

class nvtTextManager;

class nvtGlyphStackerACIP {
public:
  explicit nvtGlyphStackerACIP(nvtTextManager* owner);

  // Takes one character of Tibetan text (an atom holding one letter).
  void addTextAtom(nvtTextAtom& atom);
  // Emits the pending syllable, if any, and empties the buffer.
  void stack();
  // How many atoms stack() would append now; changes nothing.
  int getNumTextAtomsPending();
  // Drops the pending letters without emitting them.
  void clear();
  // Appends the entries of a kerning table file; false when it cannot be read.
  bool loadKerningTable(const wxString& fname);

  const std::vector<kern_entry>& getKerningTable() const { return _kerningTable; }

private:
  void findComponents();
  int findFirstVowel(const wxString& str) const;
  bool checkForPunctuation(wxUniChar c) const;
  bool checkForPrefix(const wxString& str) const;
  bool checkForSuffix(const wxString& str, int& end, int firstVowelPos) const;
  void processTextAtom(const wxString& str);
  void kern(nvtTextAtom& atom);
  const kern_entry* findEntry(const wxStringCharType* key, size_t len) const;

  std::vector<kern_entry> _kerningTable;
  std::vector<nvtTextAtom> _tcBuf;
  bool _needsTsek;
  wxString _prefix, _root, _suffix, _suffix2, _numbers;
  nvtTextManager* _textManager;
  int _curFontSize;
  // The letters of the buffered atoms, joined as they arrive.
  wxString _syllable;
};
