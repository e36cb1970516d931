#include "model/nvtTextBlock_link.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include <wx/dc.h>
#include "model/nvtAtomWindow.h"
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
int nvtTextBlock_link::_styledBlocks = 0;
std::uint64_t nvtTextBlock_link::_chainGeneration = 1;
std::uint64_t nvtTextBlock_link::_lookGeneration = 1;
nvtTextBlock_link* nvtTextBlock_link::_lastAttached = nullptr;

// Links nest, so the blocks in an atom's chain that a block encloses are the
// ones no larger than it, and the outermost of them (the block it follows
// there) takes the same step in the chain of each of its atoms: attaching
// and detaching set that step once and go on after that block's last atom.
// A chain is walked only through the blocks inside the block at hand, and
// not at all where the block attached last is the one to follow: links
// made one by one are mostly attached around the ones attached before them
// (a document's links, and a template's copies, take their chains together
// in attachNested). The crossing test and the walks that count atoms start
// from that block too where it shares an end with the block at hand. The
// atoms stepped over keep their innermost block, so they repaint only where
// a background changes.

namespace {

// Whether the atoms' window repaints them all anyway (a document being read).
bool repaintPending(txtitr_t atom) {
  const nvtAtomWindow* win = atom->getOwnerWin();
  return win && win->layoutPending();
}

}  // namespace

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
  // Every atom of the range lets go of the block, so that nothing is left
  // pointing at a destroyed block.
  if (!_empty) unhook(_start, _end);
  chainTo(nullptr);
  chainChanged();
  if (_lastAttached == this) _lastAttached = nullptr;
  restyle(false, false);
  --_liveBlocks;
}

void nvtTextBlock_link::restyle(bool focus, bool select) {
  if (focus != _styleFocus || select != _styleSelect) ++_lookGeneration;
  _styledBlocks += int(focus || select) - int(_styleFocus || _styleSelect);
  _styleFocus = focus;
  _styleSelect = select;
}

nvtTextBlock_link* nvtTextBlock_link::across(txtitr_t atom) {
  nvtTextBlock_link* b = atom->getLinkBlock();
  for (int i = 0; b && i <= chainBound(); ++i, b = b->_next)
    if (b->getEnd() != atom) return b;
  return nullptr;
}

nvtTextBlock_link* nvtTextBlock_link::outermostFrom(txtitr_t atom, long long size) {
  // The links that begin at an atom come first in its chain, each inside the
  // next. The walk begins at the block attached last when it is one of them.
  nvtTextBlock_link* found = nullptr;
  nvtTextBlock_link* b = atom->getLinkBlock();
  nvtTextBlock_link* const last = _lastAttached;
  if (last && !last->_empty && &*last->_start == &*atom && last->size() <= size) {
    found = last;
    b = last->_next;
  }
  for (int steps = 0; b && !b->_empty && b->_start == atom; b = b->_next) {
    if (b->size() > size || ++steps > chainBound()) break;
    found = b;
  }
  return found;
}

bool nvtTextBlock_link::attachNested(const std::vector<nvtTextBlock_link*>& blocks,
                                     const std::vector<std::pair<int, int>>& ranges,
                                     const std::vector<txtitr_t>& atoms) {
  // A chain lists the blocks over its atom by size, those of one size in the
  // order they came. Ranges that nest are all inside one another or apart,
  // so a block's next one is the same at each of its atoms: the smallest
  // block around it, of one size the later one. Sorted by their first atom,
  // the larger (or later) ones first, each block's next one is the nearest
  // before it that reaches as far.
  const int n = static_cast<int>(blocks.size());
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int x, int y) {
    if (ranges[x].first != ranges[y].first) return ranges[x].first < ranges[y].first;
    if (ranges[x].second != ranges[y].second) return ranges[x].second > ranges[y].second;
    return x > y;
  });
  std::vector<int> next(n, -1), open;
  for (int i : order) {
    while (!open.empty() && ranges[open.back()].second < ranges[i].first) open.pop_back();
    if (!open.empty() && ranges[open.back()].second < ranges[i].second) return false;  // they cross
    if (!open.empty()) next[i] = open.back();
    open.push_back(i);
  }
  // The atoms must carry no link block: the outermost ranges cover them all.
  for (int i = 0; i < n; ++i) {
    if (next[i] >= 0) continue;
    for (int p = ranges[i].first; p <= ranges[i].second; ++p)
      if (atoms[p]->getLinkBlock()) return false;
  }
  for (int i = 0; i < n; ++i) {
    nvtTextBlock_link* b = blocks[i];
    b->holdRange(atoms[ranges[i].first], atoms[ranges[i].second], ranges[i].second - ranges[i].first);
    b->chainTo(next[i] >= 0 ? blocks[next[i]] : nullptr);
  }
  // Each atom's chain begins with the innermost block over it: the last one
  // open where the sweep reaches it.
  open.clear();
  int at = 0;
  auto headsUpTo = [&](int to) {
    while (at < to) {
      while (!open.empty() && ranges[open.back()].second < at) open.pop_back();
      if (open.empty()) {
        at = to;
        break;
      }
      const int end = std::min(to, ranges[open.back()].second + 1);
      for (; at < end; ++at) {
        atoms[at]->setLinkBlock(blocks[open.back()]);
        if (!repaintPending(atoms[at])) atoms[at]->refresh();
      }
    }
  };
  for (int i : order) {
    headsUpTo(ranges[i].first);
    while (!open.empty() && ranges[open.back()].second < ranges[i].first) open.pop_back();
    open.push_back(i);
  }
  headsUpTo(static_cast<int>(atoms.size()));
  return true;
}

nvtTextBlock_link* nvtTextBlock_link::addBlock(nvtTextBlock_link* topBlock) {
  if (!topBlock) return this;
  const int size = this->size();
  nvtTextBlock_link* prev = nullptr;
  nvtTextBlock_link* cur = topBlock;
  int steps = 0;
  while (cur) {
    if (cur == this) return topBlock;  // never inserted twice
    if (cur->size() > size) break;
    prev = cur;
    cur = cur->_next;
    if (++steps > chainBound()) return topBlock;  // a circular chain: leave it be
  }
  chainTo(cur);
  if (!prev) return this;
  prev->chainTo(this);
  return topBlock;
}

void nvtTextBlock_link::refreshRun(txtitr_t first, txtitr_t last, bool ask) {
  if (ask) refreshAtoms(first, last);
}

bool nvtTextBlock_link::restylesBehind(const nvtTextBlock_link* inner, const nvtTextBlock_link* other) const {
  // Atoms keep their innermost block, whose colour their letters take. A
  // styled block paints a background of its own, and a focused block's
  // background tells whether it is the outermost of its chain.
  return _styleFocus || _styleSelect || (inner->_styleFocus && !other);
}

void nvtTextBlock_link::attachText(txtitr_t start, txtitr_t end) {
  if (_empty || start == _text->end()) return;
  const int size = this->size();
  const bool ask = !repaintPending(start);
  int at = 0;  // steps from start to a
  for (txtitr_t a = start; a != _text->end();) {
    // This block goes behind the blocks of the chain no larger than it.
    nvtTextBlock_link* prev = nullptr;
    nvtTextBlock_link* cur = a->getLinkBlock();
    if (isLastInside(_lastAttached, a, size)) {
      prev = _lastAttached;
      cur = prev->_next;
    } else {
      for (int steps = 0; cur && cur != this && cur->size() <= size; cur = cur->_next) {
        prev = cur;
        if (++steps > chainBound()) {
          cur = this;  // a circular chain: leave it be
          break;
        }
      }
    }
    txtitr_t last = a;  // the last atom this step attached to
    bool restyled = false;
    if (cur != this) {
      chainTo(cur);
      if (!prev) {
        a->setLinkBlock(this);
        restyled = true;
      } else {
        restyled = restylesBehind(prev, cur);
        prev->chainTo(this);
        const int span = prev->size();
        if (!prev->_empty && prev->_start == a && at + span <= size) {
          last = prev->_end;
          at += span;
        }
      }
    }
    // Atoms that look as they did need no repaint.
    refreshRun(a, last, ask && restyled);
    if (last == end) break;
    a = std::next(last);
    ++at;
  }
  _lastAttached = this;
}

bool nvtTextBlock_link::isLastInside(nvtTextBlock_link* b, txtitr_t atom, int size) {
  // A block that begins at the atom is in its chain, which is ordered by size.
  return b && b != this && b->_text == _text && !b->_empty && b->_start == atom && b->_next != this &&
         b->size() <= size && (!b->_next || b->_next->size() > size);
}

void nvtTextBlock_link::unhook(txtitr_t start, txtitr_t end) {
  if (start == _text->end()) return;
  nvtTextBlock_link* const next = _next == this ? nullptr : _next;
  const bool ask = !repaintPending(start);
  for (txtitr_t a = start; a != _text->end();) {
    txtitr_t last = a;  // the last atom this step took the block from
    bool restyled = false;
    if (a->getLinkBlock() == this) {
      a->setLinkBlock(next);
      restyled = true;
    } else {
      // The block before this one in the chain; a chain too long to be real
      // is circular, and the atom keeps it.
      nvtTextBlock_link* b = a->getLinkBlock();
      for (int steps = 0; b && b->_next != this; b = b->_next) {
        if (++steps > chainBound()) {
          b = nullptr;
          break;
        }
      }
      if (b) {
        restyled = restylesBehind(b, next);
        b->chainTo(next);
        if (!b->_empty && b->_start == a) last = b->_end;
      }
    }
    refreshRun(a, last, ask && restyled);
    if (last == end) break;
    a = std::next(last);
  }
}

void nvtTextBlock_link::detachText(txtitr_t start, txtitr_t end) {
  if (_empty) return;
  unhook(start, end);
}

nvtTextBlock_link* nvtTextBlock_link::lastInsideAtAnEnd() {
  nvtTextBlock_link* const b = _lastAttached;
  if (!b || b == this || b->_text != _text || b->_empty) return nullptr;
  if (b->_start != _start && b->_end != _end) return nullptr;
  return b->size() < size() ? b : nullptr;
}

bool nvtTextBlock_link::crossesChains() {
  // The chains of the first and the last atom meet at the first block that
  // covers both (from there on they are one). Before that, a block of the
  // first atom's chain ends inside the range and must begin at its first
  // atom; a block of the last atom's chain begins inside it and must end at
  // its last atom.
  nvtTextBlock_link* s = _start->getLinkBlock();
  nvtTextBlock_link* e = _end->getLinkBlock();
  if (s == e) return false;
  // The blocks before one that lies inside this block in a chain lie inside
  // it too: where the block attached last is one, that chain is compared
  // from there.
  if (nvtTextBlock_link* inside = lastInsideAtAnEnd()) {
    if (inside->_start == _start)
      s = inside;
    else
      e = inside;
  }
  auto length = [](nvtTextBlock_link* b) {
    int n = 0;
    for (; b && n <= chainBound(); b = b->_next) ++n;
    return n;
  };
  auto endsInside = [this](nvtTextBlock_link* b) { return !b->_empty && b->_start != _start; };
  auto beginsInside = [this](nvtTextBlock_link* b) { return !b->_empty && b->_end != _end; };
  int ls = length(s), le = length(e);
  for (; ls > le && s; --ls, s = s->_next)
    if (endsInside(s)) return true;
  for (; le > ls && e; --le, e = e->_next)
    if (beginsInside(e)) return true;
  for (int steps = 0; s != e; s = s->_next, e = e->_next) {
    // A circular chain, or chains that do not meet as nested ones do: add nothing to them.
    if (!s || !e || ++steps > chainBound()) return true;
    if (endsInside(s) || beginsInside(e)) return true;
  }
  return false;
}

bool nvtTextBlock_link::updateTextAttachment() {
  detachText(_start_prev, _end_prev);
  // One _next per block cannot chain blocks that cross: such a block is
  // left empty, on no atom, rather than breaking the chains of others.
  if (_start != _text->end() && _end != _text->end() && crossesChains()) {
    _empty = true;
    chainTo(nullptr);
    return true;
  }
  attachText(_start, _end);
  return true;
}

void nvtTextBlock_link::shrinkOff(const nvtTextAtom* atom) {
  nvtTextBlock::prepareForDelete(atom);
  // An emptied block covers no atom, so it encloses nothing and leaves its chain.
  if (_empty) {
    chainTo(nullptr);
    chainChanged();
  }
}

void nvtTextBlock_link::prepareForDelete(const nvtTextAtom* atom) {
  // The bound keeps a circular chain finite; a block met twice shrinks once,
  // since the atom is no longer its end the second time.
  std::vector<nvtTextBlock_link*> chain;
  for (nvtTextBlock_link* b = this; b && int(chain.size()) <= chainBound(); b = b->_next) chain.push_back(b);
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
  // The letters take the innermost block's colour.
  const bool single = _link && _link->getNumBlocks() == 1;
  dc.SetTextForeground(single ? kSingleColour : kLinkColour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (_styledBlocks == 0) return;
  // The backgrounds of the chain, the outermost first, each combined with
  // what lies beneath as the AND of the colours: one fill of all of them.
  wxColour all, innermost;
  if (!chainTint(all, innermost)) return;
  nvtTint::fill(dc, rect, all, innermost);
}

namespace {

// Colours as the tint of a chain holds them; 0 for none.
const std::uint32_t kTinted = 1u << 24;
std::uint32_t packed(const wxColour& c) {
  return kTinted | (std::uint32_t(c.Red()) << 16) | (std::uint32_t(c.Green()) << 8) | c.Blue();
}
wxColour unpacked(std::uint32_t c) { return wxColour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

const wxColour* nvtTextBlock_link::ownTint() const {
  if (_styleFocus) return _next ? &kFocusNested : &kFocusOuter;
  if (_styleSelect) return &kSearchHit;
  return nullptr;
}

bool nvtTextBlock_link::chainTint(wxColour& all, wxColour& innermost) {
  // Each block remembers the tint of the chain from itself outwards until a
  // chain or a style changes, so that the atoms of a deep nest painted in
  // one pass walk its chain once between them. A block that is both focused
  // and a search hit cuts off the blocks around it.
  static std::vector<nvtTextBlock_link*> walk;
  walk.clear();
  nvtTextBlock_link* b = this;
  for (int steps = 0; b && b->_tintGeneration != _lookGeneration; b = b->_next) {
    if (++steps > chainBound() + 1) {
      // A circular chain: the blocks within the bound, remembered by none.
      all = nvtTint::background();
      innermost = wxColour();
      steps = 0;
      for (nvtTextBlock_link* c = this; c && steps <= chainBound(); c = c->_next, ++steps) {
        if (const wxColour* tint = c->ownTint()) {
          if (!innermost.IsOk()) innermost = *tint;
          all = nvtTint::andOf(all, *tint);
        }
        if (c->_styleFocus && c->_styleSelect) break;
      }
      return innermost.IsOk();
    }
    walk.push_back(b);
    if (b->_styleFocus && b->_styleSelect) break;
  }
  for (auto w = walk.rbegin(); w != walk.rend(); ++w) {
    nvtTextBlock_link* c = *w;
    const bool cut = c->_styleFocus && c->_styleSelect;
    const nvtTextBlock_link* outer = cut ? nullptr : c->_next;
    std::uint32_t outerAll = packed(nvtTint::background()), outerFirst = 0;
    if (outer) {
      outerAll = outer->_tintAll;
      outerFirst = outer->_tintFirst;
    }
    if (const wxColour* tint = c->ownTint()) {
      c->_tintAll = packed(nvtTint::andOf(unpacked(outerAll), *tint));
      c->_tintFirst = packed(*tint);
    } else {
      c->_tintAll = outerAll;
      c->_tintFirst = outerFirst;
    }
    c->_tintGeneration = _lookGeneration;
  }
  if (!_tintFirst) return false;
  all = unpacked(_tintAll);
  innermost = unpacked(_tintFirst);
  return true;
}

nvtTextBlock_link* nvtTextBlock_link::outermost() {
  // Remembered by every block of the walk until a chain changes: a pointer
  // that crosses a deep nest walks it once.
  static std::vector<nvtTextBlock_link*> walk;
  walk.clear();
  nvtTextBlock_link* b = this;
  int steps = 0;
  for (; b->_outerGeneration != _chainGeneration && b->_next; b = b->_next) {
    // A circular chain: the block the bounded walk stops at, remembered by none.
    if (++steps > chainBound() + 1) return b;
    walk.push_back(b);
  }
  nvtTextBlock_link* const outer = b->_outerGeneration == _chainGeneration ? b->_outer : b;
  walk.push_back(b);
  for (nvtTextBlock_link* w : walk) {
    w->_outer = outer;
    w->_outerGeneration = _chainGeneration;
  }
  return outer;
}
