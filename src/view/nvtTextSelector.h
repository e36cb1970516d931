// One selected passage: word selection with dictionary layers, drag, links.
#pragma once

#include <list>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextBlock;
class nvtTextBlock_link;
class nvtTextBlock_select;

class nvtTextSelector {
public:
  explicit nvtTextSelector(nvtAtomList* text);
  ~nvtTextSelector();
  nvtTextSelector(const nvtTextSelector&) = delete;
  nvtTextSelector& operator=(const nvtTextSelector&) = delete;

  // Language of the selection's first atom; none without a selection.
  nvtLanguage_t getLanguage() const;
  // Drops the selection.
  void reset();
  // No selection, or an empty one.
  bool isBlank() const;
  nvtTextBlock_select* getSelectBlock() const { return _curSel; }
  // Letters of the whole selection (every layer).
  wxString getText() const;

  // A press in text mode: anchors a character-wise selection.
  void beginSimple(txtitr_t atom, wxPoint pos);
  // A press in link mode; false when nothing could be selected there.
  bool begin(txtitr_t atom);
  // Enter, right arrow, left arrow in link mode.
  void cycleLayers();
  void nextWord();
  void prevWord();
  // One mouse motion with the button held; atom is the one closest to pos.
  void drag(txtitr_t atom, wxPoint pos);
  // The layer shown becomes the whole selection.
  void freeze();

  // Gives up the selection for a new link block over the same atoms
  // (the caller owns it); null without a selection.
  nvtTextBlock_link* getLinkBlock();
  // Takes over (and destroys) a link block, selecting its atoms instead.
  void setLinkBlock(nvtTextBlock_link* block);
  // Whether linking the selection keeps every link nested and shares no atom
  // with another selection.
  bool isValidForLinking() const;
  // Whether block covers exactly the selection.
  bool duplicates(nvtTextBlock* block) const;

private:
  bool selectWord(txtitr_t atom);
  bool checkForBreakPoint(txtitr_t atom) const;
  bool isParticle(txtitr_t atom) const;
  txtitr_t findStartPt(txtitr_t atom) const;
  txtitr_t findEndPt(txtitr_t atom) const;
  // Ends on the longest dictionary word and shows its definition.
  void findLayers();
  // Every atom of the selection, up to the end it shows, belongs to it.
  bool holdsItsRange() const;
  // Plain selection over [first, last], replacing none (the caller reset).
  void selectPlain(txtitr_t first, txtitr_t last);
  void defineLayer();
  // The first motion of a drag away from a word selection: picks the anchor.
  void startDrag(txtitr_t atom);
  // After a drag ran into another selection: end the range just before it.
  void cutBack(bool forward, txtitr_t first, txtitr_t last);

  nvtAtomList* _text;
  nvtTextBlock_select* _curSel = nullptr;
  bool _selecting = false;
  bool _selSimple = false;
  txtitr_t _selAnchor;
};
