// What takes over the link blocks of a dissolved hyperlink: the selection manager.
#pragma once

class nvtTextBlock_link;

class nvtLinkBlockTaker {
public:
  virtual ~nvtLinkBlockTaker() = default;
  // Becomes responsible for block: a selection over its atoms replaces it, or,
  // when no selection can be added, the block is destroyed.
  virtual void addSelector(nvtTextBlock_link* block) = 0;
};
