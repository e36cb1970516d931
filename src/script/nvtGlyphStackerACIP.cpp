/*
 * Turns ACIP letters into Tibetan text atoms: addTextAtom gathers a syllable's letters in _tcBuf
 * until punctuation or a '-' ends it, stack splits them into prefix, root and suffixes (or one
 * atom per character of a number), and kern gives each atom the glyph codes the kerning table
 * holds for its letters. Key lookups pass through a direct-mapped cache and whole syllables
 * through _memo, both emptied when a table is loaded; finished atoms go to the owning text manager
 * in order.
 */
#include "script/nvtGlyphStackerACIP.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include "model/nvtTextManager.h"
#include "script/nvtCodeToken.h"

namespace {

// Closes the kerning table file when it goes out of scope.
struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};

inline bool isVowel(wxStringCharType c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

inline bool isPunctuation(wxStringCharType c) {
  switch (c) {
    case ' ': case ',': case ';': case ':': case '&': case '`': case '#': case '*':
      return true;
    default:
      return false;
  }
}

inline bool isPrefixLetter(wxStringCharType c) {
  return c == 'G' || c == 'D' || c == 'B' || c == 'M' || c == '\'';
}

inline bool isSuffixLetter(wxStringCharType c) {
  switch (c) {
    case 'G': case 'D': case 'B': case 'M': case '\'': case 'R': case 'L': case 'S': case 'N':
      return true;
    default:
      return false;
  }
}

inline bool isDigit(wxStringCharType c) { return c >= '0' && c <= '9'; }

// A stack found in the table is drawn with its glyphs from now on.
void setGlyphs(nvtTextAtom& atom, const unsigned short* codes) {
  atom.setTibetanGlyphs(codes);
  atom.setUnstackable(false);
  atom.setRenderWylie(false);
}

// Code-by-code comparison of a table key with a key of bytes, each code
// taken as unsigned (strcmp order).
inline int compareKeys(const wxStringCharType* a, size_t an, const char* b, size_t bn) {
  // A key that is a prefix of the other sorts first (K before KA), and codes compare unsigned, so
  // a byte above 127 sorts after every ASCII letter.
  size_t n = an < bn ? an : bn;
  for (size_t i = 0; i < n; ++i) {
    unsigned long ca = static_cast<unsigned long>(a[i]);
    unsigned long cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return an < bn ? -1 : (an > bn ? 1 : 0);
}

}  // namespace

nvtGlyphStackerACIP::nvtGlyphStackerACIP(nvtTextManager* owner)
    : _needsTsek(false), _textManager(owner), _curFontSize(3), _lookupCache(kCacheSize) {}

// Needed whenever the table changes: cached lookups and remembered syllables would otherwise keep
// glyphs of the old table.
void nvtGlyphStackerACIP::clearLookupCache() {
  for (CacheSlot& slot : _lookupCache) slot.len = kCacheEmpty;
  _memo.clear();
}

void nvtGlyphStackerACIP::addTextAtom(nvtTextAtom& atom) {
  _curFontSize = atom.getFontSize();
  const nvtAtomLetters& letters = atom.letters();
  const size_t n = letters.size();
  const wxStringCharType c = n ? static_cast<wxStringCharType>(letters.at(0)) : 0;

  // The pending syllable is emitted before the mark; kern still sees _needsTsek from those
  // letters, so a space after letters is looked up in the table while a second space gets the
  // blank stack.
  if (n && c != '-' && checkForPunctuation(c)) {
    stack();
    kern(atom);
    _textManager->addTextAtom(atom);
    _needsTsek = false;
    return;
  }
  for (size_t i = 0; i < n; ++i) _tcBuf.push_back(static_cast<wxStringCharType>(letters.at(i)));
  // A leading '-', kept in the buffer, closes the syllable at once; other letters, or none, only
  // set _needsTsek.
  if (c == '-')
    stack();
  else
    _needsTsek = true;
}

void nvtGlyphStackerACIP::stack() {
  if (_tcBuf.empty()) return;
  // A syllable seen since the last table load is replayed from the memo with its stored glyphs,
  // skipping the split and the lookups.
  if (const nvtSyllableMemo::Entry* seen = _memo.find(_tcBuf.data(), _tcBuf.size())) {
    for (int i = 0; i < seen->numParts; ++i) emitPart(seen->parts[i]);
    _tcBuf.clear();
    return;
  }
  findComponents();
  if (!_numbers.empty()) {
    // A number gives one atom per character, sign included, so +12 gives three atoms, and it is
    // not memoised.
    for (int i = 0; i < _numbers.len; ++i) processTextAtom(Part{_numbers.start + i, 1});
  } else {
    nvtSyllableMemo::Entry* keep = _memo.start(_tcBuf.data(), _tcBuf.size());
    for (const Part* part : {&_prefix, &_root, &_suffix, &_suffix2})
      if (!part->empty()) processTextAtom(*part, keep);
  }
  _tcBuf.clear();
}

int nvtGlyphStackerACIP::getNumTextAtomsPending() {
  // Splits the pending letters again, overwriting any earlier split; with nothing pending every
  // part is empty and the count is 0.
  findComponents();
  if (!_numbers.empty()) return static_cast<int>(_numbers.length());
  return int(!_prefix.empty()) + int(!_root.empty()) + int(!_suffix.empty()) +
         int(!_suffix2.empty());
}

void nvtGlyphStackerACIP::splitSyllable(const std::vector<wxStringCharType>& letters,
                                        std::vector<int>& lengths) {
  lengths.clear();
  // The pending letters wait aside while the others are split.
  _tcBuf.swap(_aside);
  _tcBuf.assign(letters.begin(), letters.end());
  findComponents();
  _tcBuf.swap(_aside);
  if (!_numbers.empty()) {
    lengths.assign(_numbers.length(), 1);
    return;
  }
  // The lengths add up to the size of letters, since findComponents falls back to one whole root
  // when the parts do not.
  for (const Part* part : {&_prefix, &_root, &_suffix, &_suffix2})
    if (!part->empty()) lengths.push_back(part->len);
}

void nvtGlyphStackerACIP::clear() {
  _tcBuf.clear();
  _needsTsek = false;
}

void nvtGlyphStackerACIP::kernSpace(nvtTextAtom& space, bool tsek) {
  // Kerned as a space the reader has just made: drawn as its letter unless
  // the table has the key.
  static const unsigned short kNoGlyphs[nvtGLYPHS_PER_STACK] = {};
  space.setTibetanGlyphs(kNoGlyphs);
  space.setUnstackable(true);
  space.setRenderWylie(true);
  // The given flag serves only this kern and is then restored, so the syllable in progress keeps
  // its own state.
  const bool pending = _needsTsek;
  _needsTsek = tsek;
  kern(space);
  _needsTsek = pending;
}

void nvtGlyphStackerACIP::findComponents() {
  _prefix = _root = _suffix = _suffix2 = _numbers = Part();
  const int len = static_cast<int>(_tcBuf.size());
  if (len == 0) return;
  const wxStringCharType* s = _tcBuf.data();

  // A number: digits only, after at most one leading sign.
  int i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  while (i < len && isDigit(s[i])) ++i;
  // A sign alone also counts as a number, since i then reaches len at 1.
  if (i == len) {
    _numbers = Part{0, len};
    return;
  }

  // Part lengths; they must add up to the whole syllable.
  int prefixLen = 0, rootLen = 0, suffixLen = 0, suffix2Len = 0;
  const int v = findFirstVowel(s, len);
  if (v >= 1) {
    if (v >= 2 && checkForPrefix(s, len)) prefixLen = 1;
    // The root runs from after any prefix through the first vowel: in GDAMS, v is 2, G is the
    // prefix and DA the root.
    rootLen = v + 1 - prefixLen;

    int e = len - 1;
    // Suffixes are read backwards from the end: GDAMS gives M and then S, while GANG takes NG as
    // one suffix because an N just before the suffix letter joins it.
    if (checkForSuffix(s, len, e, v)) {
      const int e1 = e;
      if (checkForSuffix(s, len, e, v)) {
        suffixLen = e1 - e;
        suffix2Len = len - 1 - e1;
      } else {
        suffixLen = len - 1 - e;
      }
    }
  }

  // With no letter before the first vowel (v of 0 or -1) every length stays 0, so such a syllable
  // also ends up as one root.
  if (prefixLen + rootLen + suffixLen + suffix2Len != len) {
    // Letters that do not fit the pattern stay together as one stack.
    _root = Part{0, len};
    return;
  }
  _prefix = Part{0, prefixLen};
  _root = Part{prefixLen, rootLen};
  _suffix = Part{prefixLen + rootLen, suffixLen};
  _suffix2 = Part{len - suffix2Len, suffix2Len};
}

int nvtGlyphStackerACIP::findFirstVowel(const wxStringCharType* str, int len) const {
  for (int i = 0; i < len; ++i)
    if (isVowel(str[i])) return i;
  return -1;
}

bool nvtGlyphStackerACIP::isPunctuation(wxStringCharType c) { return ::isPunctuation(c); }

bool nvtGlyphStackerACIP::checkForPunctuation(wxStringCharType c) const {
  return isPunctuation(c);
}

bool nvtGlyphStackerACIP::checkForPrefix(const wxStringCharType* p, int len) const {
  if (len < 3) return false;
  const wxStringCharType first = p[0], second = p[1];
  if (!isPrefixLetter(first)) return false;
  if (second == '+' || second == 'V' || second == '\'') return false;
  if (second == 'Y' && (first == 'G' || first == 'B' || first == 'M')) return false;
  if (second == 'R' && (first == 'G' || first == 'M')) return false;
  // DZ is one letter.
  if (first == 'D' && second == 'Z') return false;
  // A head letter with a subjoined R, L or Y straight before the vowel: BRAG, BLA, DRUG.
  if ((second == 'R' || second == 'L' || second == 'Y') && isVowel(p[2])) return false;
  return true;
}

bool nvtGlyphStackerACIP::checkForSuffix(const wxStringCharType* p, int len, int& end,
                                         int firstVowelPos) const {
  if (end < 0 || end >= len) return false;
  if (end > firstVowelPos && isVowel(p[end])) --end;
  if (end < 0 || !isSuffixLetter(p[end])) return false;
  --end;
  if (end >= 0 && p[end] == 'N') --end;
  return true;
}

void nvtGlyphStackerACIP::processTextAtom(const Part& part, nvtSyllableMemo::Entry* keep) {
  nvtTextAtom atom;
  atom.setLanguage(nvtLANG_TIBETAN);
  atom.setFontSize(_curFontSize);
  atom.setLetterCodes(_tcBuf.data() + part.start, part.length());
  kern(atom);
  if (keep) {
    nvtSyllableMemo::Part& kept = keep->parts[keep->numParts++];
    kept.start = static_cast<unsigned char>(part.start);
    kept.len = static_cast<unsigned char>(part.len);
    // found records whether kern left the atom unstackable, so emitPart can later set the same
    // glyphs or leave the atom as built.
    kept.found = !atom.isUnstackable();
    for (int i = 0; i < nvtGLYPHS_PER_STACK; ++i) kept.glyphs[i] = atom.getTibetanGlyphs()[i];
  }
  _textManager->addTextAtom(atom);
}

void nvtGlyphStackerACIP::emitPart(const nvtSyllableMemo::Part& part) {
  nvtTextAtom atom;
  atom.setLanguage(nvtLANG_TIBETAN);
  atom.setFontSize(_curFontSize);
  atom.setLetterCodes(_tcBuf.data() + part.start, part.len);
  if (part.found) setGlyphs(atom, part.glyphs);
  _textManager->addTextAtom(atom);
}

const unsigned short* nvtGlyphStackerACIP::findGlyphs(const char* key, size_t len) {
  // Keys of kCacheKeyLen or more do not fit a slot and always go straight to the table search.
  if (len >= kCacheKeyLen) {
    const kern_entry* e = searchTable(key, len);
    return e ? e->glyphs : nullptr;
  }
  size_t h = 2166136261u;
  for (size_t i = 0; i < len; ++i) h = (h ^ static_cast<unsigned char>(key[i])) * 16777619u;
  // Each key maps to one slot; a different key there is overwritten, and misses are stored too, so
  // a repeated unknown key skips the search.
  CacheSlot& slot = _lookupCache[(h ^ (h >> 13)) % kCacheSize];
  if (slot.len == len) {
    size_t i = 0;
    while (i < len && slot.key[i] == key[i]) ++i;
    if (i == len) return slot.found ? slot.glyphs : nullptr;
  }
  const kern_entry* e = searchTable(key, len);
  slot.len = static_cast<unsigned char>(len);
  for (size_t i = 0; i < len; ++i) slot.key[i] = key[i];
  slot.found = e != nullptr;
  for (int k = 0; k < nvtGLYPHS_PER_STACK; ++k) slot.glyphs[k] = e ? e->glyphs[k] : 0;
  return slot.found ? slot.glyphs : nullptr;
}

const kern_entry* nvtGlyphStackerACIP::searchTable(const char* key, size_t len) const {
  // Binary search needs the table in compareKeys order; loading appends lines in file order and
  // nothing here sorts, so the file's own order decides.
  auto it = std::lower_bound(_kerningTable.begin(), _kerningTable.end(), 0,
                             [key, len](const kern_entry& e, int) {
                               return compareKeys(e.acip.wx_str(), e.acip.length(), key, len) < 0;
                             });
  if (it == _kerningTable.end()) return nullptr;
  if (compareKeys(it->acip.wx_str(), it->acip.length(), key, len) != 0) return nullptr;
  return &*it;
}

void nvtGlyphStackerACIP::kern(nvtTextAtom& atom) {
  const nvtAtomLetters& t = atom.letters();
  const size_t n = t.size();
  if (n == 0) return;
  if (t.at(0) == ' ' && !_needsTsek) {
    setGlyphs(atom, nvtTextAtom::kBlankStack);
    return;
  }
  char scratch[nvtAtomLetters::kInline];
  const char* p = t.bytes(scratch);
  if (!p) return;  // a letter beyond one byte matches no key of the table

  size_t len = n;
  // A trailing '-' and then a trailing A, unless that A was the only letter, are dropped from the
  // key: KA- and KA both look up K.
  if (p[len - 1] == '-') --len;
  if (len > 0 && p[len - 1] == 'A' && n > 1) --len;

  if (const unsigned short* glyphs = findGlyphs(p, len)) setGlyphs(atom, glyphs);
}

bool nvtGlyphStackerACIP::loadKerningTable(const wxString& fname) {
  const std::unique_ptr<FILE, FileCloser> file(wxFopen(fname, wxT("rb")));
  FILE* f = file.get();
  if (!f || ferror(f)) return false;

  const size_t oldSize = _kerningTable.size();
  // Emptied before parsing, since they may hold results for keys the new lines supply.
  clearLookupCache();
  bool inQuotes = false;
  std::string key;
  nvtCodeToken token;
  int field = -1;
  kern_entry entry;

  char buf[8192];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, f)) > 0) {
    for (size_t i = 0; i < got; ++i) {
      const char c = buf[i];
      // Quotes toggle key reading; each byte between them becomes one character of the key, taken
      // as an unsigned code as compareKeys expects.
      if (c == '"') {
        if (inQuotes) {
          std::wstring w(key.size(), L'\0');
          for (size_t k = 0; k < key.size(); ++k) w[k] = static_cast<unsigned char>(key[k]);
          entry.acip = wxString(w);
        } else {
          key.clear();
        }
        inQuotes = !inQuotes;
      } else if (inQuotes) {
        key += c;
      } else if (c == ' ') {
        // The first blank after the key only opens field 0; each later blank stores the token read
        // since the one before, so a code counts only when a blank follows it, and codes past the
        // fifth are dropped.
        if (field >= 0 && field < nvtGLYPHS_PER_STACK) entry.glyphs[field] = token.value();
        token.clear();
        if (field < nvtGLYPHS_PER_STACK) ++field;
      } else if (c == '\n') {
        // Only a newline adds an entry, so a last line without one is not added.
        _kerningTable.push_back(entry);
        field = -1;
      } else {
        token.add(c);
      }
    }
  }

  // A read that stopped short of the end is a failure, not a shorter table.
  if (ferror(f) != 0) {
    // Entries added by this partial read are dropped, leaving the table as it was before the call.
    _kerningTable.resize(oldSize);
    return false;
  }
  return true;
}
