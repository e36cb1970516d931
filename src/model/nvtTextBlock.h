// Base of every range of atoms (inclusive at both ends).
#pragma once

class nvtTextAtom;

class nvtTextBlock {
public:
  virtual ~nvtTextBlock() {}
  // The atom is about to leave the list: move the block's ends off it.
  virtual void prepareForDelete(nvtTextAtom* atom) = 0;
};
