// The document's selections.
#pragma once

#include <list>
#include "model/nvtTypes.h"

class nvtSelectionManager {
public:
  explicit nvtSelectionManager(nvtAtomList* text) : _text(text) {}
  // Discards every selection.
  void clear() {}
  // Puts the letters of the current selection on the clipboard.
  void copy() {}
  // Called at the start of every paint pass.
  void paint() {}

private:
  nvtAtomList* _text;
};
