/*
 * Keeps up to kMaxBlocks owned link blocks in a fixed array used as a stack, and sets their focus
 * and search-hit backgrounds. The two-argument setFocus only records each block it touches
 * together with its earlier state, so a caller can unfocus one hyperlink and focus another and
 * then, through repaintRefocused, repaint only the blocks whose state really changed.
 */
#include "model/nvtHyperlink.h"

#include <algorithm>
#include "model/nvtTextBlock_link.h"

nvtHyperlink::nvtHyperlink() : _numBlocks(0), _index(-1) {}

nvtHyperlink::~nvtHyperlink() {
  while (nvtTextBlock_link* b = popBlock()) delete b;
}

void nvtHyperlink::pushBlock(nvtTextBlock_link* block) {
  if (!block) return;
  // A full array leaves the count unchanged, which is how a caller that compares getNumBlocks
  // before and after can tell the block was dropped.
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
  Refocused refocused;
  setFocus(focus, refocused);
  // Unlike repaintRefocused, this repaints every block that was touched, whether its state changed
  // or not.
  for (const auto& [block, before] : refocused) block->refresh();
}

void nvtHyperlink::setFocus(bool focus, Refocused& refocused) {
  auto set = [&](nvtTextBlock_link* b) {
    // A block is recorded only on its first visit, so its saved state is the one from before any
    // change; for example, an outer block shared by two inner blocks is set twice but keeps its
    // original state.
    const bool known = std::any_of(refocused.begin(), refocused.end(), [b](const auto& r) { return r.first == b; });
    if (!known) refocused.emplace_back(b, b->getStyleFocus());
    b->setStyleFocus(focus);
  };
  for (int i = 0; i < _numBlocks; ++i) {
    nvtTextBlock_link* b = _block[i];
    set(b);
    // The outermost block around it lights too; those between do not.
    nvtTextBlock_link* outer = b->outermost();
    if (outer != b) set(outer);
  }
}

void nvtHyperlink::repaintRefocused(const Refocused& refocused) {
  for (const auto& [block, before] : refocused)
    if (block->getStyleFocus() != before) block->refresh();
}

void nvtHyperlink::setSelected(bool selected) {
  for (int i = 0; i < _numBlocks; ++i) {
    nvtTextBlock_link* b = _block[i];
    // Blocks already in the wanted state are skipped, so only real changes repaint.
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
