#include "model/nvtTextBlock_link.h"

#include <algorithm>
#include <unordered_map>
#include <vector>
#include <wx/dc.h>
#include "model/nvtHyperlink.h"
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTint.h"

const wxColour nvtTextBlock_link::kSingleColour(100, 100, 100);
const wxColour nvtTextBlock_link::kLinkColour(0, 70, 150);
const wxColour nvtTextBlock_link::kFocusNested(170, 255, 170);
const wxColour nvtTextBlock_link::kFocusOuter(180, 250, 250);
const wxColour nvtTextBlock_link::kSearchHit(240, 240, 200);
int nvtTextBlock_link::_liveBlocks = 0;

nvtTextBlock_link::nvtTextBlock_link(nvtAtomList* text)
    : nvtTextBlock(text),
      _wordCont(false),
      _wordInfreq(false),
      _wordSyn(false),
      _styleFocus(false),
      _styleSelect(false),
      _link(nullptr),
      _next(nullptr) {
  // A new block carries no atom yet: there is no previous range to leave.
  _start_prev = _end_prev = text->end();
  ++_liveBlocks;
}

nvtTextBlock_link::~nvtTextBlock_link() {
  // Every atom of the range lets go of the block, however its chain looks,
  // so that nothing is left pointing at a destroyed block.
  if (!_empty) {
    for (txtitr_t a = _start; a != _text->end(); ++a) {
      forget(*a);
      a->refresh();
      if (a == _end) break;
    }
  }
  _next = nullptr;
  --_liveBlocks;
}

template <class SizeOf>
nvtTextBlock_link* nvtTextBlock_link::insertInto(nvtTextBlock_link* topBlock, SizeOf sizeOf) {
  if (!topBlock) return this;
  const int size = sizeOf(this);
  nvtTextBlock_link* prev = nullptr;
  nvtTextBlock_link* cur = topBlock;
  int steps = 0;
  while (cur) {
    if (cur == this) return topBlock;  // never inserted twice
    if (sizeOf(cur) > size) break;
    prev = cur;
    cur = cur->_next;
    if (++steps > chainBound()) return topBlock;  // a circular chain: leave it be
  }
  _next = cur;
  if (!prev) return this;
  prev->_next = this;
  return topBlock;
}

nvtTextBlock_link* nvtTextBlock_link::across(txtitr_t atom) {
  nvtTextBlock_link* b = atom->getLinkBlock();
  for (int i = 0; b && i <= chainBound(); ++i, b = b->_next)
    if (b->getEnd() != atom) return b;
  return nullptr;
}

nvtTextBlock_link* nvtTextBlock_link::addBlock(nvtTextBlock_link* topBlock) {
  return insertInto(topBlock, [](nvtTextBlock_link* b) { return b->getSize(); });
}

void nvtTextBlock_link::attachText(txtitr_t start, txtitr_t end) {
  if (_empty) return;
  // The sizes do not change while attaching: measure each block of the chains
  // once, and this one only when an atom already has a chain.
  std::unordered_map<nvtTextBlock_link*, int> sizes;
  auto sizeOf = [&sizes](nvtTextBlock_link* b) {
    auto it = sizes.find(b);
    if (it != sizes.end()) return it->second;
    const int s = b->getSize();
    sizes.emplace(b, s);
    return s;
  };
  for (txtitr_t a = start; a != _text->end(); ++a) {
    a->setLinkBlock(insertInto(a->getLinkBlock(), sizeOf));
    a->refresh();
    if (a == end) break;
  }
}

bool nvtTextBlock_link::detachFrom(nvtTextAtom& atom) {
  nvtTextBlock_link* head = atom.getLinkBlock();
  if (head == this) {
    atom.setLinkBlock(_next);
    return true;
  }
  int steps = 0;
  for (nvtTextBlock_link* b = head; b; b = b->_next) {
    if (b->_next == this) {
      b->_next = _next;
      return true;
    }
    if (++steps > chainBound()) return false;
  }
  return true;
}

void nvtTextBlock_link::detachText(txtitr_t start, txtitr_t end) {
  if (_empty) return;
  for (txtitr_t a = start; a != _text->end(); ++a) {
    // A chain too long to be real is circular: stop quietly.
    if (!detachFrom(*a)) return;
    a->refresh();
    if (a == end) break;
  }
}

void nvtTextBlock_link::forget(nvtTextAtom& atom) {
  nvtTextBlock_link* const replacement = _next == this ? nullptr : _next;
  if (atom.getLinkBlock() == this) atom.setLinkBlock(replacement);
  std::vector<nvtTextBlock_link*> seen;
  for (nvtTextBlock_link* b = atom.getLinkBlock(); b && b != this; b = b->_next) {
    if (std::find(seen.begin(), seen.end(), b) != seen.end()) break;  // circular
    seen.push_back(b);
    if (b->_next == this) b->_next = replacement;
  }
}

bool nvtTextBlock_link::crossesChains() const {
  // A block that covers the first atom and begins before it must not end
  // inside the range; one that covers the last atom and ends after it must
  // not begin inside the range.
  std::vector<txtitr_t> endsInside, startsInside;
  int steps = 0;
  for (nvtTextBlock_link* b = _start->getLinkBlock(); b && steps <= chainBound(); b = b->_next, ++steps)
    if (!b->_empty && b->_start != _start) endsInside.push_back(b->_end);
  steps = 0;
  for (nvtTextBlock_link* b = _end->getLinkBlock(); b && steps <= chainBound(); b = b->_next, ++steps)
    if (!b->_empty && b->_end != _end) startsInside.push_back(b->_start);
  if (endsInside.empty() && startsInside.empty()) return false;
  for (txtitr_t a = _start; a != _text->end(); ++a) {
    if (a != _end && std::find(endsInside.begin(), endsInside.end(), a) != endsInside.end()) return true;
    if (a != _start && std::find(startsInside.begin(), startsInside.end(), a) != startsInside.end()) return true;
    if (a == _end) break;
  }
  return false;
}

bool nvtTextBlock_link::updateTextAttachment() {
  detachText(_start_prev, _end_prev);
  // One _next per block cannot chain blocks that cross: such a block is
  // left empty, on no atom, rather than breaking the chains of others.
  if (_start != _text->end() && _end != _text->end() && crossesChains()) {
    _empty = true;
    _next = nullptr;
    return true;
  }
  attachText(_start, _end);
  return true;
}

void nvtTextBlock_link::shrinkOff(const nvtTextAtom* atom) {
  nvtTextBlock::prepareForDelete(atom);
  // An emptied block covers no atom, so it encloses nothing and leaves its chain.
  if (_empty) _next = nullptr;
}

void nvtTextBlock_link::prepareForDelete(const nvtTextAtom* atom) {
  std::vector<nvtTextBlock_link*> chain;
  for (nvtTextBlock_link* b = this; b && int(chain.size()) <= chainBound(); b = b->_next) {
    if (std::find(chain.begin(), chain.end(), b) != chain.end()) break;
    chain.push_back(b);
  }
  // The outermost block adjusts first.
  for (auto b = chain.rbegin(); b != chain.rend(); ++b) (*b)->shrinkOff(atom);
}

void nvtTextBlock_link::incEnd() {
  std::vector<nvtTextBlock_link*> chain;
  for (nvtTextBlock_link* b = this; b && int(chain.size()) <= chainBound(); b = b->_next) {
    if (!chain.empty() && (b->_end != chain.back()->_end || b == this)) break;
    chain.push_back(b);
  }
  for (auto b = chain.rbegin(); b != chain.rend(); ++b) (*b)->nvtTextBlock::incEnd();
}

void nvtTextBlock_link::define() {
  if (getLanguage() == nvtLANG_TIBETAN) nvtShell::get()->define(getText(), true);
}

void nvtTextBlock_link::paint(wxDC& dc, const wxRect& rect) {
  // The chain is painted from the outermost block inwards; a block that is
  // both focused and a search hit cuts off the blocks around it.
  std::vector<nvtTextBlock_link*> chain;
  for (nvtTextBlock_link* b = this; b && int(chain.size()) <= chainBound(); b = b->_next) {
    chain.push_back(b);
    if (b->_styleFocus && b->_styleSelect) break;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    nvtTextBlock_link* b = *it;
    b->nvtTextBlock::paint(dc, rect);
    const bool single = b->_link && b->_link->getNumBlocks() == 1;
    dc.SetTextForeground(single ? kSingleColour : kLinkColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (b->_styleFocus)
      nvtTint::fill(dc, rect, b->_next ? kFocusNested : kFocusOuter);
    else if (b->_styleSelect)
      nvtTint::fill(dc, rect, kSearchHit);
  }
}
