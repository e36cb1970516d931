// Syllables the glyph stacker has split before, each with its parts and the
// glyph codes every part found, so that a syllable seen again (most of the
// syllables of a classical text) is neither split nor looked up again.
#pragma once

#include <cstddef>
#include <vector>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtSyllableMemo {
public:
  static const int kMaxLetters = 12;
  static const int kMaxParts = 4;

  struct Part {
    unsigned char start = 0;  // position of its first letter in the syllable
    unsigned char len = 0;
    bool found = false;  // the kerning table knows it
    unsigned short glyphs[nvtGLYPHS_PER_STACK] = {};
  };
  struct Entry {
    int numParts = -1;  // -1: an empty slot
    int len = 0;
    char letters[kMaxLetters];
    Part parts[kMaxParts];
  };

  nvtSyllableMemo() : _slots(kSlots) {}

  // The entry of a syllable of these letters, or nullptr.
  const Entry* find(const wxStringCharType* s, size_t n) const;
  // An entry for these letters without parts yet, to be filled as the
  // syllable is split; nullptr for letters that are not kept (too many, or
  // beyond plain ASCII letters).
  Entry* start(const wxStringCharType* s, size_t n);
  // Forgets every syllable (the kerning table changed).
  void clear();

private:
  static const size_t kSlots = 2048;
  static bool keepable(const wxStringCharType* s, size_t n);
  static size_t slotOf(const wxStringCharType* s, size_t n);

  std::vector<Entry> _slots;
};
