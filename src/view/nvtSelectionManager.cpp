/*
 * Keeps up to kMaxSelectors text selectors, owned by the manager and packed into slots 0 to
 * _numSelectors-1, with _curSelector naming the one that presses, keys and copying act on. A mouse
 * gesture runs begin (or beginSimple), then drag on each motion, then end, which drops blank
 * selectors. linkSelected hands every selection to a hyperlink and empties the slots, while
 * addSelector(block) turns a block of a dissolved link back into a selection. Deleting a selector
 * shifts the later slots down and makes the last one current.
 */
#include "view/nvtSelectionManager.h"

#include <iterator>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include "model/nvtHyperlink.h"
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "view/nvtTextSelector.h"

nvtSelectionManager::nvtSelectionManager(nvtAtomList* text)
    : _text(text), _clipBegin(text->end()), _clipEnd(text->end()) {}

nvtSelectionManager::~nvtSelectionManager() { freeSelectorMemory(); }

// Leaves _numSelectors as it is; clear resets the counts afterwards, and the destructor needs no
// reset.
void nvtSelectionManager::freeSelectorMemory() {
  for (int i = 0; i < _numSelectors; ++i) {
    delete _selection[i];
    _selection[i] = nullptr;
  }
}

// Also covers _curSelector being -1, which delSelector leaves when the last selector goes.
nvtTextSelector* nvtSelectionManager::getSelector(int slot) const {
  return slot >= 0 && slot < _numSelectors ? _selection[slot] : nullptr;
}

nvtTextBlock_select* nvtSelectionManager::getSelection(int i) const {
  nvtTextSelector* s = getSelector(i);
  return s ? s->getSelectBlock() : nullptr;
}

nvtTextSelector* nvtSelectionManager::current() const { return getSelector(_curSelector); }

void nvtSelectionManager::clear() {
  freeSelectorMemory();
  _numSelectors = 0;
  _curSelector = 0;
  nvtShell::get()->clearDefText();
}

void nvtSelectionManager::beginSimple() {
  clear();
  _selectingTextSimple = true;
}

void nvtSelectionManager::begin(txtitr_t atom, bool multi) {
  if (atom == _text->end()) {
    clear();
    return;
  }
  _selectingText = true;
  const nvtLanguage_t language = atom->getLanguage();
  // The loop keeps the highest slot in the atom's language, so with two Tibetan selectors in slots
  // 1 and 3, same is 3.
  int same = -1;
  for (int i = 0; i < _numSelectors; ++i)
    if (_selection[i]->getLanguage() == language) same = i;
  nvtTextBlock_select* covering = atom->getSelectBlock();

  if (multi) {
    // A Command press on an atom already selected removes the selector whose block covers it, and
    // no drag follows.
    if (covering) {
      for (int i = 0; i < _numSelectors; ++i)
        if (_selection[i]->getSelectBlock() == covering) {
          _curSelector = i;
          delSelector();
          break;
        }
      _selectingText = false;
      return;
    }
    // Before another passage is added, the current one keeps only the layer it shows.
    if (nvtTextSelector* cur = current()) cur->freeze();
    addSelector(atom);
    return;
  }
  // A plain press re-selects within the selector of the same language; if nothing can be selected
  // there, every selection goes. A press on an atom held by a selection of another language does
  // nothing.
  if (same >= 0) {
    _curSelector = same;
    if (!_selection[same]->begin(atom)) clear();
  } else if (!covering) {
    addSelector(atom);
  }
}

void nvtSelectionManager::addSelector(txtitr_t atom) {
  // When every slot is taken the press is ignored, and a selector that found nothing to select is
  // not kept.
  if (_numSelectors >= kMaxSelectors) return;
  nvtTextSelector* selector = new nvtTextSelector(_text);
  if (!selector->begin(atom)) {
    delete selector;
    return;
  }
  _selection[_numSelectors] = selector;
  _curSelector = _numSelectors++;
}

void nvtSelectionManager::addSelector(nvtTextBlock_link* block) {
  if (_numSelectors >= kMaxSelectors) {
    // Its hyperlink is about to go: the block must not stay on its atoms.
    delete block;
    return;
  }
  nvtTextSelector* selector = new nvtTextSelector(_text);
  selector->setLinkBlock(block);
  _selection[_numSelectors++] = selector;
}

void nvtSelectionManager::delSelector() {
  if (_numSelectors == 0 || !current()) return;
  delete _selection[_curSelector];
  for (int i = _curSelector; i + 1 < _numSelectors; ++i) _selection[i] = _selection[i + 1];
  _selection[--_numSelectors] = nullptr;
  // With one selector left this makes slot 0 current; with none it becomes -1.
  _curSelector = _numSelectors - 1;
}

void nvtSelectionManager::drag(txtitr_t atom, wxPoint pos) {
  if (_numSelectors > 0 && _selectingText)
    if (nvtTextSelector* cur = current()) cur->drag(atom, pos);
  // In text mode the selector is created on the first motion after the press, not on the press,
  // and only once per gesture.
  if (_selectingTextSimple) {
    _selectingTextSimple = false;
    if (_numSelectors >= kMaxSelectors) return;
    nvtTextSelector* selector = new nvtTextSelector(_text);
    selector->beginSimple(atom, pos);
    _selection[_numSelectors] = selector;
    _curSelector = _numSelectors++;
    _selectingText = true;
  }
}

void nvtSelectionManager::end() {
  _selectingText = false;
  _selectingTextSimple = false;
  for (int i = 0; i < _numSelectors;) {
    // i is not advanced after a deletion, because the next selector has just shifted into slot i.
    if (_selection[i]->isBlank()) {
      _curSelector = i;
      delSelector();
    } else {
      ++i;
    }
  }
}

void nvtSelectionManager::cycleLayers() {
  if (_numSelectors == 0) return;
  nvtTextSelector* target = current();
  // Falls back to the Tibetan selector in the highest slot when the current one is not Tibetan.
  if (!target || target->getLanguage() != nvtLANG_TIBETAN) {
    target = nullptr;
    for (int i = _numSelectors - 1; i >= 0 && !target; --i)
      if (_selection[i]->getLanguage() == nvtLANG_TIBETAN) target = _selection[i];
  }
  if (target) target->cycleLayers();
}

void nvtSelectionManager::nextWord() {
  if (nvtTextSelector* cur = current()) cur->nextWord();
}

void nvtSelectionManager::prevWord() {
  if (nvtTextSelector* cur = current()) cur->prevWord();
}

bool nvtSelectionManager::tibetanSelectorInUse() const {
  for (int i = 0; i < _numSelectors; ++i)
    if (_selection[i]->getLanguage() == nvtLANG_TIBETAN) return true;
  return false;
}

bool nvtSelectionManager::isValidForLinking() const {
  for (int i = 0; i < _numSelectors; ++i)
    if (!_selection[i]->isValidForLinking()) return false;
  return true;
}

void nvtSelectionManager::linkSelected(nvtHyperlink* link) {
  for (int i = 0; i < _numSelectors; ++i) {
    link->pushBlock(_selection[i]->getLinkBlock());
    delete _selection[i];
    _selection[i] = nullptr;
  }
  _numSelectors = 0;
  _curSelector = 0;
}

void nvtSelectionManager::paint() {
  for (int i = 0; i < _numSelectors; ++i) {
    nvtTextSelector* s = _selection[i];
    if (s->getLanguage() == nvtLANG_TIBETAN && s->getSelectBlock()) s->getSelectBlock()->resetNumLayersPainted();
  }
}

void nvtSelectionManager::copy() {
  nvtTextSelector* cur = current();
  if (!cur) return;
  nvtTextBlock_select* block = cur->isBlank() ? nullptr : cur->getSelectBlock();
  // The clip range is recorded even when the clipboard cannot be opened; _clipEnd is the last atom
  // itself, not the one after it.
  _clipBegin = block ? block->getStart() : _text->end();
  _clipEnd = block ? block->getEnd() : _text->end();
  wxClipboardBase* clipboard = wxClipboardBase::Get();
  if (!clipboard || !clipboard->Open()) return;
  clipboard->SetData(new wxTextDataObject(cur->getText()));
  clipboard->Close();
}

void nvtSelectionManager::getRange(txtitr_t& begin, txtitr_t& end) {
  begin = end = _text->end();
  nvtTextSelector* cur = current();
  if (!cur || cur->isBlank()) return;
  begin = cur->getSelectBlock()->getStart();
  // getEnd is the selection's last atom, so its successor gives the half-open end.
  end = std::next(cur->getSelectBlock()->getEnd());
}
