#include "view/nvtSelectionManager.h"

#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"

nvtSelectionManager::nvtSelectionManager(std::list<nvtTextAtom>* text) : _text(text) {}

nvtSelectionManager::~nvtSelectionManager() = default;

void nvtSelectionManager::clear() { _selections.clear(); }

void nvtSelectionManager::addSelector(nvtTextBlock_link* block) {
  if (!block) return;
  if (getNumSelectors() >= kMaxSelectors || block->isEmpty()) {
    delete block;  // detaches itself from its atoms
    return;
  }
  txtitr_t first = block->getStart(), last = block->getEnd();
  delete block;
  auto selection = std::make_unique<nvtTextBlock_select>(_text);
  selection->setRange(first, last);  // a collision is ignored
  _selections.push_back(std::move(selection));
}
