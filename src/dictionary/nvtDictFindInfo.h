// Result of a prefix look-up in the dictionary.
#pragma once

struct nvtDictFindInfo {
  int remainder = 0;   // bytes by which the first entry beginning with the key is longer
  bool found = false;  // some entry begins with the key
  bool exact = false;  // an entry equals the key
  bool unique = false; // exactly one entry begins with the key
  int entry = 0;       // index of the first entry that begins with the key
};
