// Atom-wise search of the document's text.
#pragma once

#include <list>
#include "model/nvtTypes.h"

class nvtSearchManager {
public:
  explicit nvtSearchManager(std::list<nvtTextAtom>* text) : _text(text) {}
  virtual ~nvtSearchManager() {}

private:
  std::list<nvtTextAtom>* _text;
};
