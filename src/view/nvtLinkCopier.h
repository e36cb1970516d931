// Repeats the links of a template passage on the later places where the same
// Tibetan text is followed by the same English text.
#pragma once

#include <list>
#include <vector>
#include "model/nvtTypes.h"

class nvtHyperlink;
class nvtLinkManager;
class nvtSearchManager;

class nvtLinkCopier {
public:
  nvtLinkCopier(nvtAtomList* text, nvtLinkManager* linkManager,
                nvtSearchManager* searchManager);
  nvtLinkCopier(const nvtLinkCopier&) = delete;
  nvtLinkCopier& operator=(const nvtLinkCopier&) = delete;

  // Copies the links of the template [begin, end) onto every later free
  // occurrence pair, up to the first one that is already linked. Marks the
  // document edited when a pair receives links; returns how many did.
  int copy(txtitr_t begin, txtitr_t end);

private:
  // One block to repeat: its distances from the first atom of the passage it
  // belongs to (the template, or the template's English counterpart).
  struct BlockCopy {
    bool english;
    int first;
    int last;
  };
  typedef std::vector<BlockCopy> LinkCopy;

  void collectLinks(txtitr_t begin, txtitr_t end, std::vector<nvtHyperlink*>& links) const;
  void placeCopies(const std::vector<LinkCopy>& copies, txtitr_t tibetan, txtitr_t english);

  nvtAtomList* _text;
  nvtLinkManager* _linkManager;
  nvtSearchManager* _searchManager;
};
