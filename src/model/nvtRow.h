// One laid-out line of the document.
#pragma once

#include <wx/gdicmn.h>
#include "model/nvtTypes.h"

class nvtRow {
public:
  // Only the index starts with a value; both atom iterators are default-constructed and name no
  // atom until set.
  nvtRow() : _index(0) {}

  wxRect getRect() const { return _rect; }
  void setRect(const wxRect& r) { _rect = r; }
  int getIndex() const { return _index; }
  void setIndex(int i) { _index = i; }
  txtitr_t getAtomBegin() const { return _atomBegin; }
  void setAtomBegin(txtitr_t a) { _atomBegin = a; }
  txtitr_t getAtomEnd() const { return _atomEnd; }
  void setAtomEnd(txtitr_t a) { _atomEnd = a; }

private:
  // Held and returned by value, so it changes only through setRect.
  wxRect _rect;
  int _index;
  txtitr_t _atomBegin;
  txtitr_t _atomEnd;
};
