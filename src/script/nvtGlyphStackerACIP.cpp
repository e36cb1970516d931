#include "script/nvtGlyphStackerACIP.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "model/nvtTextManager.h"

namespace {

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

// Code-by-code comparison of two keys, each code taken as unsigned (strcmp order).
inline int compareKeys(const wxStringCharType* a, size_t an, const wxStringCharType* b, size_t bn) {
  size_t n = an < bn ? an : bn;
  for (size_t i = 0; i < n; ++i) {
    unsigned long ca = static_cast<unsigned long>(a[i]);
    unsigned long cb = static_cast<unsigned long>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return an < bn ? -1 : (an > bn ? 1 : 0);
}

// The number of one field, read as its bytes arrive: leading blanks and one
// sign are allowed, the leading digits count, anything else ends the number
// (a token without digits gives 0). Only the low 16 bits are kept, so long
// tokens cannot overflow.
class nvtCodeToken {
public:
  void clear() { _state = 0; _negative = false; _value = 0; }
  void add(char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (_state) {
      case 0:
        if (c == ' ' || (c >= '\t' && c <= '\r')) return;
        if (c == '+' || c == '-') {
          _negative = c == '-';
          _state = 1;
          return;
        }
        [[fallthrough]];
      case 1:
      case 2:
        if (digit) {
          _value = (_value * 10u + unsigned(c - '0')) & 0xFFFFu;
          _state = 2;
        } else {
          _state = 3;
        }
        return;
      default:
        return;
    }
  }
  unsigned short value() const {
    return static_cast<unsigned short>((_negative ? 0x10000u - _value : _value) & 0xFFFFu);
  }

private:
  int _state = 0;
  bool _negative = false;
  unsigned int _value = 0;
};

}  // namespace

nvtGlyphStackerACIP::nvtGlyphStackerACIP(nvtTextManager* owner)
    : _needsTsek(false), _textManager(owner), _curFontSize(3) {}

void nvtGlyphStackerACIP::addTextAtom(nvtTextAtom& atom) {
  _curFontSize = atom.getFontSize();
  const wxString& letters = atom.getLetters();
  wxStringCharType c = letters.empty() ? 0 : letters.wx_str()[0];

  if (c == '-') {
    _tcBuf.push_back(atom);
    _syllable += letters;
    stack();
  } else if (c != 0 && checkForPunctuation(c)) {
    stack();
    kern(atom);
    _textManager->addTextAtom(atom);
    _needsTsek = false;
  } else {
    _tcBuf.push_back(atom);
    _syllable += letters;
    _needsTsek = true;
  }
}

void nvtGlyphStackerACIP::stack() {
  findComponents();
  if (!_numbers.empty()) {
    const wxStringCharType* p = _numbers.wx_str();
    for (size_t i = 0, n = _numbers.length(); i < n; ++i) {
      wxString digit(p[i]);
      processTextAtom(digit);
    }
  } else {
    if (!_prefix.empty()) processTextAtom(_prefix);
    if (!_root.empty()) processTextAtom(_root);
    if (!_suffix.empty()) processTextAtom(_suffix);
    if (!_suffix2.empty()) processTextAtom(_suffix2);
  }
  _tcBuf.clear();
  _syllable.clear();
}

int nvtGlyphStackerACIP::getNumTextAtomsPending() {
  findComponents();
  if (!_numbers.empty()) return static_cast<int>(_numbers.length());
  return int(!_prefix.empty()) + int(!_root.empty()) + int(!_suffix.empty()) +
         int(!_suffix2.empty());
}

void nvtGlyphStackerACIP::clear() {
  _tcBuf.clear();
  _syllable.clear();
  _needsTsek = false;
}

void nvtGlyphStackerACIP::findComponents() {
  _prefix.clear();
  _root.clear();
  _suffix.clear();
  _suffix2.clear();
  _numbers.clear();
  const wxString& s = _syllable;
  const int len = static_cast<int>(s.length());
  if (len == 0) return;
  const wxStringCharType* p = s.wx_str();

  // A number: digits only, after at most one leading sign.
  int i = (p[0] == '+' || p[0] == '-') ? 1 : 0;
  while (i < len && isDigit(p[i])) ++i;
  if (i == len) {
    _numbers = s;
    return;
  }

  const int v = findFirstVowel(s);
  if (v >= 1) {
    int rootStart = 0;
    if (v >= 2 && checkForPrefix(s)) {
      _prefix.assign(s, 0, 1);
      rootStart = 1;
    }
    _root.assign(s, rootStart, v + 1 - rootStart);

    int e = len - 1;
    if (checkForSuffix(s, e, v)) {
      const int e1 = e;
      if (checkForSuffix(s, e, v)) {
        _suffix.assign(s, e + 1, e1 - e);
        _suffix2.assign(s, e1 + 1, len - 1 - e1);
      } else {
        _suffix.assign(s, e + 1, len - 1 - e);
      }
    }
  }

  if (_prefix.length() + _root.length() + _suffix.length() + _suffix2.length() !=
      static_cast<size_t>(len)) {
    // Letters that do not fit the pattern stay together as one stack.
    _prefix.clear();
    _suffix.clear();
    _suffix2.clear();
    _root = s;
  }
}

int nvtGlyphStackerACIP::findFirstVowel(const wxString& str) const {
  const wxStringCharType* p = str.wx_str();
  for (size_t i = 0, n = str.length(); i < n; ++i)
    if (isVowel(p[i])) return static_cast<int>(i);
  return -1;
}

bool nvtGlyphStackerACIP::checkForPunctuation(wxUniChar c) const {
  return isPunctuation(static_cast<wxStringCharType>(c.GetValue()));
}

bool nvtGlyphStackerACIP::checkForPrefix(const wxString& str) const {
  if (str.length() < 3) return false;
  const wxStringCharType* p = str.wx_str();
  const wxStringCharType first = p[0], second = p[1];
  if (!isPrefixLetter(first)) return false;
  if (second == '+' || second == 'V' || second == '\'') return false;
  if (second == 'Y' && (first == 'G' || first == 'B' || first == 'M')) return false;
  if (second == 'R' && (first == 'G' || first == 'M')) return false;
  // DZ is one letter.
  if (first == 'D' && second == 'Z') return false;
  // A head letter with a subjoined R, L or Y directly before the vowel: BRAG, BLA, DRUG.
  if ((second == 'R' || second == 'L' || second == 'Y') && isVowel(p[2])) return false;
  return true;
}

bool nvtGlyphStackerACIP::checkForSuffix(const wxString& str, int& end, int firstVowelPos) const {
  const wxStringCharType* p = str.wx_str();
  const int len = static_cast<int>(str.length());
  if (end < 0 || end >= len) return false;
  if (end > firstVowelPos && isVowel(p[end])) --end;
  if (end < 0 || !isSuffixLetter(p[end])) return false;
  --end;
  if (end >= 0 && p[end] == 'N') --end;
  return true;
}

void nvtGlyphStackerACIP::processTextAtom(const wxString& str) {
  nvtTextAtom atom;
  atom.setLanguage(nvtLANG_TIBETAN);
  atom.setFontSize(_curFontSize);
  atom.setLetters(str);
  kern(atom);
  _textManager->addTextAtom(atom);
}

const kern_entry* nvtGlyphStackerACIP::findEntry(const wxStringCharType* key, size_t len) const {
  auto it = std::lower_bound(_kerningTable.begin(), _kerningTable.end(), 0,
                             [key, len](const kern_entry& e, int) {
                               return compareKeys(e.acip.wx_str(), e.acip.length(), key, len) < 0;
                             });
  if (it == _kerningTable.end()) return nullptr;
  if (compareKeys(it->acip.wx_str(), it->acip.length(), key, len) != 0) return nullptr;
  return &*it;
}

void nvtGlyphStackerACIP::kern(nvtTextAtom& atom) {
  const wxString& t = atom.getLetters();
  const size_t n = t.length();
  if (n == 0) return;
  const wxStringCharType* p = t.wx_str();

  if (p[0] == ' ' && !_needsTsek) {
    static const unsigned short blank[5] = {0xA0, 0, 0, 0, 0};
    atom.setTibetanGlyphs(blank);
    return;
  }

  size_t len = n;
  if (p[len - 1] == '-') --len;
  if (len > 0 && p[len - 1] == 'A' && n > 1) --len;

  if (const kern_entry* e = findEntry(p, len)) atom.setTibetanGlyphs(e->glyphs);
}

bool nvtGlyphStackerACIP::loadKerningTable(const wxString& fname) {
  FILE* f = wxFopen(fname, wxT("rb"));
  if (!f) return false;
  if (ferror(f)) {
    fclose(f);
    return false;
  }

  const size_t oldSize = _kerningTable.size();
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
        if (field >= 0 && field <= 4) entry.glyphs[field] = token.value();
        token.clear();
        if (field < 5) ++field;
      } else if (c == '\n') {
        _kerningTable.push_back(entry);
        field = -1;
      } else {
        token.add(c);
      }
    }
  }

  // A read that stopped short of the end is a failure, not a shorter table.
  const bool failed = ferror(f) != 0;
  fclose(f);
  if (failed) {
    _kerningTable.resize(oldSize);
    return false;
  }
  return true;
}
