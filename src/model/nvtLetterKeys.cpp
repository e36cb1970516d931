/*
 * Builds two polynomial hashes, modulo 2^61 - 1, of atom letters, plus a letter count. A short
 * range is hashed by walking its atoms. For a long range, the constructor numbers every atom,
 * sum() lazily stores the running hashes before each atom, and range() subtracts the scaled prefix
 * from the later one, so its cost does not grow with the range's length.
 */
#include "model/nvtLetterKeys.h"

#include "model/nvtTextAtom.h"

namespace {

// Hashes are taken modulo the prime 2^61 - 1, in two bases.
const std::uint64_t kPrime = (std::uint64_t(1) << 61) - 1;
const std::uint64_t kFirstBase = 1000003;
const std::uint64_t kSecondBase = 0x1F3D5B79A1ULL;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  // Because 2^61 leaves remainder 1 modulo the prime, the bits above 61 are folded back by adding
  // them onto the low 61 bits.
  std::uint64_t r = static_cast<std::uint64_t>(p & kPrime) + static_cast<std::uint64_t>(p >> 61);
  if (r >= kPrime) r -= kPrime;
  return r;
}

std::uint64_t addMod(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t r = a + b;
  // Both inputs are below the prime, so one subtraction brings the sum back into range.
  return r >= kPrime ? r - kPrime : r;
}

std::uint64_t power(std::uint64_t base, std::size_t exponent) {
  std::uint64_t r = 1;
  // Square and multiply: for exponent 5 (binary 101), r ends as base times base^4.
  for (; exponent; exponent >>= 1, base = mulMod(base, base))
    if (exponent & 1) r = mulMod(r, base);
  return r;
}

// Appends one letter to a key.
void extend(nvtLetterKeys::Key& k, unsigned int code) {
  // Adding one means a letter with code 0 still changes the hash.
  k.first = addMod(mulMod(k.first, kFirstBase), code + 1);
  k.second = addMod(mulMod(k.second, kSecondBase), code + 1);
  ++k.length;
}

void extend(nvtLetterKeys::Key& k, const nvtTextAtom& atom) {
  const nvtAtomLetters& letters = atom.letters();
  for (std::size_t i = 0, n = letters.size(); i < n; ++i) extend(k, letters.at(i));
}

}  // namespace

nvtLetterKeys::Key nvtLetterKeys::of(const wxString& text) {
  Key k;
  for (wxUniChar c : text) extend(k, static_cast<unsigned int>(c.GetValue()));
  return k;
}

nvtLetterKeys::Key nvtLetterKeys::of(txtitr_t first, txtitr_t last, txtitr_t none) {
  Key k;
  // Stops after last, or at none if last is never reached.
  for (txtitr_t a = first; a != none; ++a) {
    extend(k, *a);
    if (a == last) break;
  }
  return k;
}

nvtLetterKeys::nvtLetterKeys(nvtAtomList* text) : _end(text->end()) {
  _atoms.reserve(text->size());
  int i = 0;
  for (txtitr_t a = text->begin(); a != text->end(); ++a) {
    _atoms.push_back(a);
    // range() relies on these numbers to index _atoms and the running sums.
    a->setIndex(i++);
  }
}

void nvtLetterKeys::sum() const {
  const std::size_t n = _atoms.size();
  _first.reserve(n + 1);
  _second.reserve(n + 1);
  _length.reserve(n + 1);
  Key k;
  // Entry i holds the key of all letters before atom i; the final push covers the whole list.
  for (txtitr_t a : _atoms) {
    _first.push_back(k.first);
    _second.push_back(k.second);
    _length.push_back(k.length);
    extend(k, *a);
  }
  _first.push_back(k.first);
  _second.push_back(k.second);
  _length.push_back(k.length);
}

nvtLetterKeys::Key nvtLetterKeys::range(const nvtTextAtom& first, const nvtTextAtom& last) const {
  const std::size_t from = static_cast<std::size_t>(first.getIndex());
  const std::size_t to = static_cast<std::size_t>(last.getIndex()) + 1;
  // Up to kWalked atoms, a walk is cheaper than building the sums.
  if (to - from <= kWalked) return of(_atoms[from], _atoms[to - 1], _end);
  if (_first.empty()) sum();
  Key k;
  k.length = _length[to] - _length[from];
  // The sums after the range, less those before it moved up past its letters.
  k.first = addMod(_first[to], kPrime - mulMod(_first[from], power(kFirstBase, k.length)));
  // Example: with letters x before the range and y in it, _first[to] is x·B + y and _first[from]
  // is x; with length 1 this leaves y.
  k.second = addMod(_second[to], kPrime - mulMod(_second[from], power(kSecondBase, k.length)));
  return k;
}
