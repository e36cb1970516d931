// One range of a hyperlink; the link blocks over an atom form a chain, innermost first.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>
#include "model/nvtTextBlock.h"

class nvtHyperlink;

class nvtTextBlock_link : public nvtTextBlock {
public:
  // A chain holds a block at most once, so no walk needs more steps past its
  // head than there are link blocks; a longer walk is circular and stops.
  static int chainBound() { return _liveBlocks; }
  // The link blocks that exist, in every list.
  static int liveBlocks() { return _liveBlocks; }

  explicit nvtTextBlock_link(nvtAtomList* text);
  // Detaches from every atom of the range; the owners drop it from the
  // hyperlink and the search index first.
  ~nvtTextBlock_link() override;

  using nvtTextBlock::getEnd;
  void incEnd() override;
  // Text colour and backgrounds of one atom, the enclosing blocks first.
  void paint(wxDC& dc, const wxRect& rect) override;
  // The outermost block adjusts first; an emptied block leaves its chain.
  void prepareForDelete(const nvtTextAtom* atom) override;
  void define() override;

  // The innermost block over atom that goes on past it (the links an atom
  // inserted after it lies in), or null.
  static nvtTextBlock_link* across(txtitr_t atom);
  // The outermost link that begins at atom and is no larger than size, or
  // null: a walk that counts atoms passes over it whole.
  static nvtTextBlock_link* outermostFrom(txtitr_t atom, long long size);
  // Gives new blocks their ranges (the atoms numbered by their place in
  // atoms) in one sweep, with the chains that giving them one after the
  // other, in their order, would make. Only where the ranges nest and no
  // link block lies on their atoms yet; false (nothing done) otherwise.
  static bool attachNested(const std::vector<nvtTextBlock_link*>& blocks,
                           const std::vector<std::pair<int, int>>& ranges, const std::vector<txtitr_t>& atoms);
  // Inserts this block into the chain that begins with topBlock; returns the new head.
  nvtTextBlock_link* addBlock(nvtTextBlock_link* topBlock);
  // The atoms have let go of the block already (every link of a document
  // going at once): it leaves none behind when it is destroyed.
  void forgetAtoms() {
    _empty = true;
    chainTo(nullptr);
    chainChanged();
  }
  // The outermost block of the chain from this one (this one when it has no
  // enclosing block).
  nvtTextBlock_link* outermost();

  void setStyleFocus(bool f) { restyle(f, _styleSelect); }
  bool getStyleFocus() const { return _styleFocus; }
  bool getStyleSelect() const { return _styleSelect; }
  void setStyleSelect(bool s) { restyle(_styleFocus, s); }
  void setLink(nvtHyperlink* link) { _link = link; }
  nvtHyperlink* getLink() const { return _link; }
  nvtTextBlock_link* getNext() const { return _next; }

  // Document flags: "+", "=" and "&" in front of the link number.
  bool _wordCont;
  bool _wordInfreq;
  bool _wordSyn;

  // Link text colours and backgrounds.
  static const wxColour kSingleColour;   // a hyperlink of one block
  static const wxColour kLinkColour;     // two or more blocks, or none
  static const wxColour kFocusNested;    // focused, inside another block
  static const wxColour kFocusOuter;     // focused, outermost
  static const wxColour kSearchHit;

private:
  bool updateTextAttachment() override;
  virtual void attachText(txtitr_t start, txtitr_t end);
  virtual void detachText(txtitr_t start, txtitr_t end);
  // Takes the block out of the chains of the atoms from start through end.
  void unhook(txtitr_t start, txtitr_t end);
  // Repaints the atoms from first through last, unless their window repaints
  // every atom anyway.
  void refreshRun(txtitr_t first, txtitr_t last, bool ask);
  // Whether the atoms whose chains pass through inner look otherwise with
  // this block right behind inner than with other there (this block put in
  // behind inner, or taken out from behind it).
  bool restylesBehind(const nvtTextBlock_link* inner, const nvtTextBlock_link* other) const;
  // Whether the range would partly overlap a block in the chains at its ends.
  bool crossesChains();
  // The block attached last, when it lies inside this one and begins at its
  // first atom or ends at its last; otherwise null.
  nvtTextBlock_link* lastInsideAtAnEnd();
  // The base adjustment of one block, clearing _next when it empties.
  void shrinkOff(const nvtTextAtom* atom);
  void restyle(bool focus, bool select);
  // Every change of a _next goes through here: what blocks remember of
  // their chains is recounted after it.
  void chainTo(nvtTextBlock_link* next) {
    if (next == _next) return;
    _next = next;
    chainChanged();
  }
  static void chainChanged() {
    ++_chainGeneration;
    ++_lookGeneration;
  }
  // The background this block paints, or null.
  const wxColour* ownTint() const;
  // The backgrounds of the chain from this block outwards, ANDed, and the
  // innermost of them; false when there is none.
  bool chainTint(wxColour& all, wxColour& innermost);
  // Whether b is the outermost block no larger than size in the chain of
  // atom, which b begins at.
  bool isLastInside(nvtTextBlock_link* b, txtitr_t atom, int size);

  bool _styleFocus;
  bool _styleSelect;
  nvtHyperlink* _link;
  nvtTextBlock_link* _next;
  static int _liveBlocks;
  // Blocks focused or marked as search hits: while there are none, no
  // chain need be walked to paint an atom.
  static int _styledBlocks;
  // The block attached last, while it exists.
  static nvtTextBlock_link* _lastAttached;
  // Counted up at every change of a chain, and of a chain or a style: what a
  // block remembers holds while the count it was taken at stands.
  static std::uint64_t _chainGeneration;
  static std::uint64_t _lookGeneration;
  // The outermost block of the chain, when _outerGeneration is current.
  nvtTextBlock_link* _outer = nullptr;
  std::uint64_t _outerGeneration = 0;
  // The backgrounds of the chain from here outwards (packed colours; no
  // innermost one: none), when _tintGeneration is current.
  std::uint32_t _tintAll = 0;
  std::uint32_t _tintFirst = 0;
  std::uint64_t _tintGeneration = 0;
};
