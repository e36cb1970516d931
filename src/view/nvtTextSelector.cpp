#include "view/nvtTextSelector.h"

#include <iterator>
#include "dictionary/nvtDictFindInfo.h"
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "model/nvtTextBlock_select_layered.h"

namespace {

// A dictionary word grows by at most this many syllables.
const int kMaxLayerPasses = 100;

// A selection's definition: never in the link colours.
void define(const wxString& word) { nvtShell::get()->define(word, false); }

nvtDictFindInfo dictFind(const wxString& word) { return nvtShell::get()->dictFind(word); }

}  // namespace

nvtTextSelector::nvtTextSelector(nvtAtomList* text) : _text(text), _selAnchor(text->end()) {}

nvtTextSelector::~nvtTextSelector() { reset(); }

nvtLanguage_t nvtTextSelector::getLanguage() const {
  return _curSel && !_curSel->isEmpty() ? _curSel->getLanguage() : nvtLANG_NONE;
}

void nvtTextSelector::reset() {
  delete _curSel;
  _curSel = nullptr;
}

bool nvtTextSelector::isBlank() const { return !_curSel || _curSel->isEmpty(); }

wxString nvtTextSelector::getText() const { return _curSel ? _curSel->getText() : wxString(); }

bool nvtTextSelector::checkForBreakPoint(txtitr_t atom) const {
  if (atom->isCtrl()) return true;
  const nvtAtomLetters& letters = atom->letters();
  if (letters.empty()) return false;
  switch (static_cast<int>(letters.at(0))) {
    case ' ': case '"': case ',': case '.': case ':': case ';':
    case '[': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}

bool nvtTextSelector::isParticle(txtitr_t atom) const {
  if (atom == _text->end() || atom->getLanguage() != nvtLANG_TIBETAN) return false;
  // Only a short atom can be a particle: a long one is never copied.
  if (atom->letters().size() > 2) return false;
  const wxString l = atom->getLetters();
  if (l != "'I" && l != "'O" && l != "R" && l != "S") return false;
  txtitr_t next = std::next(atom);
  return next != _text->end() && checkForBreakPoint(next);
}

txtitr_t nvtTextSelector::findStartPt(txtitr_t atom) const {
  for (;;) {
    if (atom == _text->begin()) return atom;
    if (checkForBreakPoint(atom)) return std::next(atom);
    --atom;
  }
}

txtitr_t nvtTextSelector::findEndPt(txtitr_t atom) const {
  if (atom == _text->end()) return atom;
  for (++atom;; ++atom) {
    if (atom == _text->end()) return std::prev(atom);
    if (checkForBreakPoint(atom)) return std::prev(atom);
    // Layer marks left on the atoms of the word are stale, unless a
    // selection holds the atom: those marks are its own.
    if (!atom->getSelectBlock()) atom->setStartsLayer(false);
  }
}

void nvtTextSelector::selectPlain(txtitr_t first, txtitr_t last) {
  _curSel = new nvtTextBlock_select(_text);
  _curSel->setRange(first, last);
}

void nvtTextSelector::defineLayer() { define(_curSel->getLayerText()); }

bool nvtTextSelector::selectWord(txtitr_t atom) {
  reset();
  if (atom == _text->end() || atom->isCtrl()) return false;
  const txtitr_t after = std::next(atom);
  const txtitr_t pairEnd = after == _text->end() ? atom : after;
  if (atom->isNote()) {
    selectPlain(atom, pairEnd);
    return true;
  }
  const bool tibetan = atom->getLanguage() == nvtLANG_TIBETAN;
  txtitr_t first, last;
  if (checkForBreakPoint(atom)) {
    const wxString s = atom->getLetters();
    if (s == " " || (s == "," && tibetan)) return false;
    first = atom;
    last = pairEnd;
  } else {
    first = findStartPt(atom);
    last = findEndPt(atom);
    // A particle at the end of a longer word is looked up alone.
    if (atom != _text->begin() && !checkForBreakPoint(std::prev(atom)) && tibetan && isParticle(atom)) {
      selectPlain(atom, atom);
      const wxString s = atom->getLetters();
      define(s.length() <= 1 ? s + "A" : s);
      return true;
    }
  }
  if (first->getLanguage() == nvtLANG_TIBETAN) {
    _curSel = new nvtTextBlock_select_layered(_text);
    _curSel->setRange(first, last);
    findLayers();
  } else {
    selectPlain(first, last);
  }
  return true;
}

void nvtTextSelector::findLayers() {
  const txtitr_t start = _curSel->getStart();
  txtitr_t pos = _curSel->getEnd();
  txtitr_t prevLayer = pos;
  // The letters from the first atom, grown as the look-ups go on, so that
  // each letter is copied once however many look-ups it takes part in.
  wxString text;
  txtitr_t through = _text->end();
  auto textThrough = [&](txtitr_t last) -> const wxString& {
    txtitr_t a = through == _text->end() ? start : std::next(through);
    for (; through != last; ++a) {
      a->letters().appendTo(text);
      through = a;
    }
    return text;
  };
  // The length of the letters through prevLayer, once they are built.
  size_t layerLength = wxString::npos;
  auto addLayer = [&](txtitr_t at) {
    _curSel->addLayer(at);
    prevLayer = at;
    layerLength = text.length();
  };
  for (int pass = 0; pass < kMaxLayerPasses; ++pass) {
    if (pos == _text->end() || pos->getLanguage() != nvtLANG_TIBETAN) break;
    // The word without its final particle is a word too. (At the first atom
    // there is nothing before the particle to look up.)
    if (pos != start && isParticle(pos)) {
      const txtitr_t before = std::prev(pos);
      nvtDictFindInfo fi = dictFind(textThrough(before));
      if (fi.found && fi.exact) addLayer(before);
    }
    nvtDictFindInfo fi = dictFind(textThrough(pos));
    if (pos == prevLayer) layerLength = text.length();
    if (fi.found && fi.exact) addLayer(pos);
    if (!fi.found || (fi.exact && fi.unique)) break;
    if (fi.unique) {
      // One entry is left: jump ahead by the letters it still needs.
      int count = 0;
      while (count < fi.remainder) {
        if (++pos == _text->end()) break;
        count += static_cast<int>(pos->letters().size());
      }
      if (pos == _text->end()) break;
      fi = dictFind(textThrough(pos));
      if (fi.found && fi.exact) addLayer(pos);
      break;
    }
    // Several entries go on: grow by the next syllable.
    pos = findEndPt(std::next(pos));
  }
  _curSel->setEnd(prevLayer);
  // The definition of the layer shown: the first syllable when no word was found.
  if (layerLength == wxString::npos) {
    defineLayer();
    return;
  }
  text.Truncate(layerLength);
  define(text);
}

bool nvtTextSelector::begin(txtitr_t atom) {
  _selSimple = false;
  _selecting = false;
  if (_curSel && !_curSel->isEmpty() && atom != _text->end() && _curSel->isReselect(atom)) {
    if (_curSel->getNumLayers() > 0) {
      _curSel->cycleLayers();
      defineLayer();
    }
    return true;
  }
  return selectWord(atom);
}

void nvtTextSelector::cycleLayers() {
  if (!_curSel) return;
  if (_curSel->getNumLayers() == 0) {
    const txtitr_t start = _curSel->getStart();
    reset();
    selectWord(start);
    return;
  }
  _curSel->cycleLayers();
  defineLayer();
}

void nvtTextSelector::nextWord() {
  if (!_curSel || _curSel->isEmpty()) return;
  txtitr_t atom = _curSel->getEnd();
  if (atom == _text->end()) return;
  for (++atom; atom != _text->end() && checkForBreakPoint(atom); ++atom) {
  }
  if (atom != _text->end()) selectWord(atom);
}

void nvtTextSelector::prevWord() {
  if (!_curSel || _curSel->isEmpty()) return;
  txtitr_t atom = _curSel->getStart();
  if (atom == _text->begin() || atom == _text->end()) return;
  --atom;
  while (checkForBreakPoint(atom) && atom != _text->begin()) --atom;
  selectWord(atom);
}

void nvtTextSelector::freeze() {
  if (_curSel && _curSel->getNumLayers() > 0) _curSel->unlayer();
}

nvtTextBlock_link* nvtTextSelector::getLinkBlock() {
  if (isBlank()) return nullptr;
  const txtitr_t first = _curSel->getStart();
  const txtitr_t last = _curSel->getEnd();
  reset();
  nvtTextBlock_link* block = new nvtTextBlock_link(_text);
  block->setRange(first, last);
  return block;
}

void nvtTextSelector::setLinkBlock(nvtTextBlock_link* block) {
  if (!block) return;
  reset();
  if (block->isEmpty()) {
    delete block;
    return;
  }
  const txtitr_t first = block->getStart();
  const txtitr_t last = block->getEnd();
  delete block;
  selectPlain(first, last);
}

bool nvtTextSelector::duplicates(nvtTextBlock* block) const {
  if (isBlank() || !block) return false;
  return block->getStart() == _curSel->getStart() && block->getEnd() == _curSel->getEnd();
}

bool nvtTextSelector::holdsItsRange() const {
  const txtitr_t e = _curSel->getEnd();
  for (txtitr_t a = _curSel->getStart(); a != _text->end(); ++a) {
    if (a->getSelectBlock() != _curSel) return false;
    if (a == e) return true;
  }
  return false;
}

bool nvtTextSelector::isValidForLinking() const {
  if (isBlank()) return false;
  // A range that ran into another selection would share atoms with it, and
  // the two link blocks would cross.
  if (!holdsItsRange()) return false;
  const txtitr_t s = _curSel->getStart();
  const txtitr_t e = _curSel->getEnd();
  const int si = s->getIndex(), ei = e->getIndex();
  nvtTextBlock_link* sb = s->getLinkBlock();
  nvtTextBlock_link* eb = e->getLinkBlock();
  if (sb == eb) return !sb || !duplicates(sb);
  // A chain holds each link block at most once: walked no further than there
  // are blocks, a broken one cannot hang the test, and a whole one is seen whole.
  const int bound = nvtTextBlock_link::chainBound();
  int steps = 0;
  for (nvtTextBlock_link* b = sb; b && steps <= bound; b = b->getNext(), ++steps) {
    if (duplicates(b)) return false;
    if (b->getStart()->getIndex() < si && b->getEnd()->getIndex() < ei) return false;
  }
  steps = 0;
  for (nvtTextBlock_link* b = eb; b && steps <= bound; b = b->getNext(), ++steps) {
    if (b->getEnd()->getIndex() > ei && b->getStart()->getIndex() > si) return false;
  }
  return true;
}

