// Repeats the links of a template passage on the later places where the same
// Tibetan text is followed by the same English text.
#pragma once

#include <list>
#include <unordered_map>
#include <vector>
#include "model/nvtTypes.h"

class nvtHyperlink;
class nvtLetterKeys;
class nvtLinkManager;
class nvtSearchManager;
class nvtTextBlock_link;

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
  // belongs to (the template, or the template's English counterpart), and
  // its place among the blocks of the template's chains.
  struct BlockCopy {
    bool english;
    int first;
    int last;
    int rank;
  };
  typedef std::vector<BlockCopy> LinkCopy;
  // The blocks of the template, numbered in the order their chains list
  // them, atom by atom.
  typedef std::unordered_map<const nvtTextBlock_link*, int> BlockRanks;

  // Numbers the blocks of the chains of the atoms [begin, end) that have no
  // number yet; returns them in that order.
  std::vector<nvtTextBlock_link*> rankBlocks(txtitr_t begin, txtitr_t end, BlockRanks& ranks) const;
  // For each place of a block in its link, the links that have one, inner
  // blocks first.
  static std::vector<std::vector<size_t>> attachingOrder(const std::vector<LinkCopy>& copies);
  // keys: over the document, numbering its atoms.
  void placeCopies(const std::vector<LinkCopy>& copies, const std::vector<std::vector<size_t>>& order,
                   txtitr_t tibetan, txtitr_t english, const nvtLetterKeys& keys);

  nvtAtomList* _text;
  nvtLinkManager* _linkManager;
  nvtSearchManager* _searchManager;
};
