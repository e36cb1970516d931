// The document's selections: up to 21 passages, one text selector each.
#pragma once

#include <list>
#include <wx/gdicmn.h>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkBlockTaker.h"
#include "model/nvtTypes.h"

class nvtTextBlock_link;
class nvtTextBlock_select;
class nvtTextSelector;

class nvtSelectionManager : public nvtLinkBlockTaker {
public:
  // As many passages as one hyperlink can join.
  static constexpr int kMaxSelectors = nvtHyperlink::kMaxBlocks;

  explicit nvtSelectionManager(nvtAtomList* text);
  ~nvtSelectionManager() override;
  nvtSelectionManager(const nvtSelectionManager&) = delete;
  nvtSelectionManager& operator=(const nvtSelectionManager&) = delete;

  // Discards every selection and empties the definition pane.
  void clear();
  // A left press in link mode; multi (the Command key) adds or removes one.
  void begin(txtitr_t atom, bool multi);
  // A left press in text mode.
  void beginSimple();
  // Every mouse motion: the atom closest to the pointer, document coordinates.
  void drag(txtitr_t atom, wxPoint pos);
  // The left button is released.
  void end();
  // A new selection by a press on atom.
  void addSelector(txtitr_t atom);
  // A new selection from a block of a dissolved hyperlink; takes the block over.
  void addSelector(nvtTextBlock_link* block) override;
  // Deletes the current selector.
  void delSelector();
  // Enter, right arrow and left arrow in link mode.
  void cycleLayers();
  void nextWord();
  void prevWord();

  int getNumSelectors() const { return _numSelectors; }
  bool isSelecting() const { return _selectingText; }
  nvtTextSelector* getSelector(int slot) const;
  int getCurSelector() const { return _curSelector; }
  // The selection block of slot i, or null.
  nvtTextBlock_select* getSelection(int i) const;
  bool tibetanSelectorInUse() const;
  bool isValidForLinking() const;
  // Turns every selection, in slot order, into a block of link.
  void linkSelected(nvtHyperlink* link);
  // Called at the start of every paint pass.
  void paint();
  // Puts the letters of the current selection on the clipboard.
  void copy();
  // The current selection as a half-open range; both the list end without one.
  void getRange(txtitr_t& begin, txtitr_t& end);

private:
  void freeSelectorMemory();
  nvtTextSelector* current() const;

  nvtAtomList* _text;
  nvtTextSelector* _selection[kMaxSelectors] = {};
  int _curSelector = 0;
  int _numSelectors = 0;
  bool _selectingText = false;
  bool _selectingTextSimple = false;
  txtitr_t _clipBegin;
  txtitr_t _clipEnd;
};
