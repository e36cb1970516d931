// Atom-wise search of the document's text.
#pragma once

#include <list>
#include "model/nvtTypes.h"

class nvtSearchManager {
public:
  explicit nvtSearchManager(nvtAtomList* text) : _text(text) {}
  virtual ~nvtSearchManager() {}

private:
  nvtAtomList* _text;
};
