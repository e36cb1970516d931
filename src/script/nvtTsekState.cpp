#include "script/nvtTsekState.h"

#include <iterator>
#include "model/nvtTextAtom.h"
#include "script/nvtGlyphStackerACIP.h"

namespace {

// A letter as the reader takes it: above 7 bits it is written as "?".
unsigned int writtenLetter(unsigned int v) { return v >= 0x80 ? '?' : v; }

// Letters that leave the tsek flag as it is: the hyphen, and control bytes,
// which the reader drops.
bool keepsFlag(unsigned int v) { return v == '-' || v < 0x20 || v == 0x7F; }

bool isTibetanText(const nvtTextAtom& a) {
  return !a.isNote() && a.getLanguage() == nvtLANG_TIBETAN && !a.isCtrl();
}

}  // namespace

void nvtTsekState::take(const nvtTextAtom& a) {
  if (a.isNote()) {
    _inSyllable = false;
    return;
  }
  if (a.getLanguage() != nvtLANG_TIBETAN) {
    // Tibetan after it is written after a "<t>".
    _needsTsek = false;
    _inSyllable = false;
    return;
  }
  if (a.isCtrl()) {
    // A line end ends the syllable; the other control kinds write nothing.
    if (a.getCtrlChar() == nvtCTRL_BREAK || a.getCtrlChar() == nvtCTRL_PARAGRAPH) _inSyllable = false;
    return;
  }
  const nvtAtomLetters& letters = a.letters();
  const size_t n = letters.size();
  if (n == 0) return;
  // A syllable that ends in a hyphen reads back as one stack, so the writer
  // parts a lone hyphen from the stacks before it with a "<t>".
  if (_inSyllable && writtenLetter(letters.at(n - 1)) == '-' && !decides(a)) _needsTsek = false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned int v = writtenLetter(letters.at(i));
    if (!keepsFlag(v)) _needsTsek = !nvtGlyphStackerACIP::isPunctuation(static_cast<wxStringCharType>(v));
  }
  if (nvtGlyphStackerACIP::isPunctuation(static_cast<wxStringCharType>(writtenLetter(letters.at(0))))) {
    _inSyllable = false;
  } else {
    _inSyllable = writtenLetter(letters.at(n - 1)) != '-';
    _syllableSize = a.getFontSize();
  }
}

bool nvtTsekState::givesTsek(const nvtTextAtom& space) const {
  // Punctuation of another size class is written after a "<t>", so that the
  // syllable keeps its own size.
  return _needsTsek && !(_inSyllable && _syllableSize != space.getFontSize());
}

bool nvtTsekState::isSpace(const nvtTextAtom& a) {
  return isTibetanText(a) && !a.letters().empty() && a.letters().at(0) == ' ';
}

bool nvtTsekState::isBlank(const nvtTextAtom& a) {
  if (a.isUnstackable()) return false;
  for (int i = 0; i < nvtGLYPHS_PER_STACK; ++i)
    if (a.getTibetanGlyphs()[i] != nvtTextAtom::kBlankStack[i]) return false;
  return true;
}

bool nvtTsekState::decides(const nvtTextAtom& a) {
  if (a.isNote()) return false;
  if (a.getLanguage() != nvtLANG_TIBETAN) return true;
  if (a.isCtrl()) return false;
  const nvtAtomLetters& letters = a.letters();
  for (size_t i = 0, n = letters.size(); i < n; ++i)
    if (!keepsFlag(writtenLetter(letters.at(i)))) return true;
  return false;
}

bool nvtTsekState::givesTsekAt(nvtAtomList& text, txtitr_t pos) {
  txtitr_t from = pos;
  while (from != text.begin()) {
    --from;
    if (decides(*from)) break;
  }
  nvtTsekState state;
  for (txtitr_t a = from; a != pos; ++a) state.take(*a);
  return state.givesTsek(*pos);
}
