// Keys of the letters of atom ranges, long ones read from running sums over the list rather than walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextAtom;

class nvtLetterKeys {
public:
  // Two polynomial hashes of a text and its length: equal texts have equal
  // keys, and unequal ones as good as never do.
  struct Key {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::size_t length = 0;

    bool operator<(const Key& o) const {
      return std::tie(length, first, second) < std::tie(o.length, o.first, o.second);
    }
    bool operator==(const Key& o) const { return length == o.length && first == o.first && second == o.second; }
  };

  // The key of a text.
  static Key of(const wxString& text);
  // The key of the letters of the atoms from first through last, walking them.
  static Key of(txtitr_t first, txtitr_t last, txtitr_t none);

  // Sums over every atom of text, which it numbers (0, 1, 2 ... in list
  // order, as a layout does).
  explicit nvtLetterKeys(nvtAtomList* text);

  // The key of the letters of the atoms from first through last, both
  // numbered here and in list order.
  Key range(const nvtTextAtom& first, const nvtTextAtom& last) const;
  // The atoms in list order: the atom numbered i is atoms()[i].
  const std::vector<txtitr_t>& atoms() const { return _atoms; }

private:
  // Short ranges are keyed by walking them; the sums are taken at the first long one.
  static const std::size_t kWalked = 64;
  void sum() const;

  std::vector<txtitr_t> _atoms;
  txtitr_t _end;
  // The sums of the letters before each atom, and their count; one more
  // entry than atoms, or none before the first long range.
  mutable std::vector<std::uint64_t> _first;
  mutable std::vector<std::uint64_t> _second;
  mutable std::vector<std::size_t> _length;
};
