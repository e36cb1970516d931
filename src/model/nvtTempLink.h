// One link block described by counted positions, before the block exists.
#pragma once

#include "model/nvtTypes.h"

class nvtTempLink {
public:
  // The counting origin: the atom after it is position 0 (the list's first
  // atom when search_from is the list's end).
  txtitr_t search_from;
  // Positions of the first and last atom, both plus offset.
  int start = 0;
  int end = 0;
  int offset = 0;
  // The link number in the document; the link manager does not read it.
  int index = -1;
  bool isInfreq = false;
  bool isSyn = false;
  bool isCont = false;
};
