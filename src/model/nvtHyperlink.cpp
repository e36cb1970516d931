#include "model/nvtHyperlink.h"

#include "model/nvtTextBlock_link.h"

nvtHyperlink::nvtHyperlink() : _numBlocks(0), _index(-1) {}

nvtHyperlink::~nvtHyperlink() {
  while (nvtTextBlock_link* b = popBlock()) delete b;
}

void nvtHyperlink::pushBlock(nvtTextBlock_link* block) {
  if (!block) return;
  if (_numBlocks >= kMaxBlocks) {
    delete block;  // detaches itself from its atoms
    return;
  }
  block->setLink(this);
  _block[_numBlocks++] = block;
}

nvtTextBlock_link* nvtHyperlink::popBlock() {
  if (_numBlocks == 0) return nullptr;
  return _block[--_numBlocks];
}

nvtTextBlock_link* nvtHyperlink::topBlock() {
  return _numBlocks == 0 ? nullptr : _block[_numBlocks - 1];
}

nvtTextBlock_link* nvtHyperlink::getBlock(int i) {
  return i < 0 || i >= _numBlocks ? nullptr : _block[i];
}

void nvtHyperlink::setFocus(bool focus) {
  for (int i = 0; i < _numBlocks; ++i) {
    nvtTextBlock_link* b = _block[i];
    b->setStyleFocus(focus);
    b->refresh();
    // The outermost block around it lights too; those between do not.
    nvtTextBlock_link* outer = b->outermost();
    if (outer != b) {
      outer->setStyleFocus(focus);
      outer->refresh();
    }
  }
}

void nvtHyperlink::setSelected(bool selected) {
  for (int i = 0; i < _numBlocks; ++i) {
    nvtTextBlock_link* b = _block[i];
    if (b->getStyleSelect() == selected) continue;
    b->setStyleSelect(selected);
    b->refresh();
  }
}

bool nvtHyperlink::find(const wxString& text, nvtLanguage_t language) {
  for (int i = 0; i < _numBlocks; ++i)
    if (_block[i]->textMatches(text, language)) return true;
  return false;
}
