/*
 * Keeps syllables in a fixed table of slots chosen by a hash of their letters. start claims a slot
 * and overwrites any syllable already in it. find returns an entry only when its letters match
 * exactly.
 */
#include "script/nvtSyllableMemo.h"

bool nvtSyllableMemo::keepable(const wxStringCharType* s, size_t n) {
  if (n == 0 || n > static_cast<size_t>(kMaxLetters)) return false;
  // Spaces, control bytes and anything from 0x7F up are refused, so each kept letter fits a char
  // unchanged.
  for (size_t i = 0; i < n; ++i)
    if (s[i] <= ' ' || s[i] >= 0x7F) return false;
  return true;
}

size_t nvtSyllableMemo::slotOf(const wxStringCharType* s, size_t n) {
  size_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<size_t>(s[i])) * 16777619u;
  return (h ^ (h >> 15)) % kSlots;
}

const nvtSyllableMemo::Entry* nvtSyllableMemo::find(const wxStringCharType* s, size_t n) const {
  if (!keepable(s, n)) return nullptr;
  const Entry& e = _slots[slotOf(s, n)];
  // A slot shared by two syllables holds only the one started last, so the letters are compared.
  if (e.numParts < 0 || e.len != static_cast<int>(n)) return nullptr;
  for (size_t i = 0; i < n; ++i)
    if (e.letters[i] != static_cast<char>(s[i])) return nullptr;
  return &e;
}

nvtSyllableMemo::Entry* nvtSyllableMemo::start(const wxStringCharType* s, size_t n) {
  if (!keepable(s, n)) return nullptr;
  Entry& e = _slots[slotOf(s, n)];
  e.numParts = 0;
  e.len = static_cast<int>(n);
  for (size_t i = 0; i < n; ++i) e.letters[i] = static_cast<char>(s[i]);
  return &e;
}

void nvtSyllableMemo::clear() {
  for (Entry& e : _slots) e.numParts = -1;
}
