// Turns ACIP syllables, handed over letter by letter, into Tibetan stack atoms
// whose glyph codes come from the kerning table.
#pragma once

#include <vector>
#include <wx/string.h>
#include "model/nvtTextAtom.h"
#include "script/kern_entry.h"
#include "script/nvtSyllableMemo.h"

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
  // Gives a Tibetan space the glyphs a reader gives it: the tsek when tsek is
  // set (when the table has it), else the blank.
  void kernSpace(nvtTextAtom& space, bool tsek);
  // Whether the character ends a syllable and stands as an atom of its own.
  static bool isPunctuation(wxStringCharType c);
  // How many letters are pending.
  int getNumLettersPending() const { return static_cast<int>(_tcBuf.size()); }
  // The letter counts of the stacks that the letters make as one syllable,
  // in order; the pending syllable is kept.
  void splitSyllable(const std::vector<wxStringCharType>& letters, std::vector<int>& lengths);
  // Appends the entries of a kerning table file; false when it cannot be read.
  bool loadKerningTable(const wxString& fname);

  const std::vector<kern_entry>& getKerningTable() const { return _kerningTable; }

private:
  void findComponents();
  int findFirstVowel(const wxStringCharType* str, int len) const;
  bool checkForPunctuation(wxStringCharType c) const;
  bool checkForPrefix(const wxStringCharType* str, int len) const;
  bool checkForSuffix(const wxStringCharType* str, int len, int& end, int firstVowelPos) const;
  // One part of the pending syllable: letters of _tcBuf from start on.
  struct Part {
    int start = 0;
    int len = 0;
    bool empty() const { return len == 0; }
    size_t length() const { return static_cast<size_t>(len); }
  };
  void processTextAtom(const Part& part, nvtSyllableMemo::Entry* keep = nullptr);
  // A part atom of a syllable split before.
  void emitPart(const nvtSyllableMemo::Part& part);
  void kern(nvtTextAtom& atom);
  const unsigned short* findGlyphs(const char* key, size_t len);
  const kern_entry* searchTable(const char* key, size_t len) const;

  std::vector<kern_entry> _kerningTable;
  // The letters of the pending syllable, one per atom taken, in order of
  // arrival (only the letters of those atoms are used); empty between syllables.
  std::vector<wxStringCharType> _tcBuf;
  // Letters split by splitSyllable, kept to reuse their room.
  std::vector<wxStringCharType> _aside;
  bool _needsTsek;
  Part _prefix, _root, _suffix, _suffix2, _numbers;
  nvtTextManager* _textManager;
  int _curFontSize;

  // Recent look-ups, each with a copy of the codes found (or none), so a
  // repeated key touches neither the table nor its strings. Filled from the
  // binary search, emptied whenever the table changes.
  static const size_t kCacheSize = 512;
  static const size_t kCacheKeyLen = 11;  // longer keys are always searched
  static const unsigned char kCacheEmpty = 0xFF;
  struct CacheSlot {
    unsigned char len = kCacheEmpty;
    bool found = false;
    unsigned short glyphs[nvtGLYPHS_PER_STACK] = {};
    char key[kCacheKeyLen];
  };
  std::vector<CacheSlot> _lookupCache;
  nvtSyllableMemo _memo;
  void clearLookupCache();
};
