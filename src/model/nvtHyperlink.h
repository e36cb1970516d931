// One link: up to 21 link blocks anywhere in the text, and its number in a save.
#pragma once

#include <utility>
#include <vector>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextBlock_link;

class nvtHyperlink {
public:
  static constexpr int kMaxBlocks = 21;

  nvtHyperlink();
  // Deletes the blocks, last added first.
  ~nvtHyperlink();
  nvtHyperlink(const nvtHyperlink&) = delete;
  nvtHyperlink& operator=(const nvtHyperlink&) = delete;

  // Takes the block over; a 22nd block is deleted at once.
  void pushBlock(nvtTextBlock_link* block);
  // Removes and returns the last block (the caller takes it over), or null.
  nvtTextBlock_link* popBlock();
  nvtTextBlock_link* topBlock();
  nvtTextBlock_link* getBlock(int i);
  int getNumBlocks() const { return _numBlocks; }
  int getIndex() const { return _index; }
  void setIndex(int i) { _index = i; }

  // Focus background on every block and on the outermost block around each.
  void setFocus(bool focus);
  // Blocks whose focus background was set, each with its state before.
  typedef std::vector<std::pair<nvtTextBlock_link*, bool>> Refocused;
  // As setFocus, without repainting: the blocks go into refocused (once
  // each, with their first state), for repaintRefocused.
  void setFocus(bool focus, Refocused& refocused);
  // Repaints the blocks whose focus background differs from its first state.
  static void repaintRefocused(const Refocused& refocused);
  // Search-hit background on every block.
  void setSelected(bool selected);
  bool find(const wxString& text, nvtLanguage_t language);

private:
  nvtTextBlock_link* _block[kMaxBlocks];
  int _numBlocks;
  int _index;
};
