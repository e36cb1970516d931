// One headword of the dictionary's word list.
#pragma once

#include <cstdint>
#include <string>

struct nvtDictEntry {
  std::string word;          // headword, Wylie, 8-bit bytes
  std::uint32_t offset = 0;  // byte position of its definition in the .def file
  int size = 0;              // length of its definition in bytes, 0 to 65535
  bool finding = false;      // set only in the key that a search builds

  // Against a search key (finding set on either side) only the key's length
  // of the entry's word is compared, so that every entry that begins with the
  // key compares equal to it; otherwise a plain byte-wise comparison.
  bool operator<(const nvtDictEntry& o) const {
    if (o.finding)
      return word.compare(0, o.word.size(), o.word) < 0;
    return o.word.compare(0, word.size(), word) > 0;
  }
};
