// The document's selections.
#pragma once

#include <list>
#include <memory>
#include <vector>
#include "model/nvtLinkBlockTaker.h"
#include "model/nvtTypes.h"

class nvtTextBlock_link;
class nvtTextBlock_select;

class nvtSelectionManager : public nvtLinkBlockTaker {
public:
  static constexpr int kMaxSelectors = 21;

  explicit nvtSelectionManager(std::list<nvtTextAtom>* text);
  ~nvtSelectionManager() override;
  nvtSelectionManager(const nvtSelectionManager&) = delete;
  nvtSelectionManager& operator=(const nvtSelectionManager&) = delete;

  // Discards every selection.
  void clear();
  // Puts the letters of the current selection on the clipboard.
  void copy() {}
  // Called at the start of every paint pass.
  void paint() {}
  // Takes over a link block of a dissolved hyperlink and puts a selection over
  // its atoms; with 21 selections held the block is destroyed instead.
  void addSelector(nvtTextBlock_link* block) override;

  int getNumSelectors() const { return static_cast<int>(_selections.size()); }
  nvtTextBlock_select* getSelection(int i) const { return _selections[i].get(); }

private:
  std::list<nvtTextAtom>* _text;
  std::vector<std::unique_ptr<nvtTextBlock_select>> _selections;
};
