// Which glyph a reader gives a Tibetan space of a written document: the tsek
// after the letters of a syllable, the blank anywhere else.
#pragma once

#include "model/nvtTypes.h"

class nvtTextAtom;

// Follows the atoms of a document in order, as the writer writes them and the
// reader hands them to the glyph stacker again. A letter sets the stacker's
// tsek flag and punctuation clears it; so does the "<t>" that the writer puts
// before Tibetan that follows another language, before punctuation of another
// size class than the syllable before it, and before a lone hyphen that
// follows the stacks of a syllable.
class nvtTsekState {
public:
  // Takes one atom as it is written.
  void take(const nvtTextAtom& atom);
  // A "<t>" written before the next atom.
  void restart() { _needsTsek = false; }
  // Whether the space, written after the atoms taken, reads back as the tsek.
  bool givesTsek(const nvtTextAtom& space) const;

  // A Tibetan space, drawn as the tsek or as the blank.
  static bool isSpace(const nvtTextAtom& atom);
  // A space drawn as the blank glyph.
  static bool isBlank(const nvtTextAtom& atom);
  // Whether the state after the atom does not depend on the atoms before it.
  static bool decides(const nvtTextAtom& atom);
  // Whether the space at pos reads back as the tsek after the atoms before it.
  static bool givesTsekAt(nvtAtomList& text, txtitr_t pos);

private:
  // A letter has come since the last punctuation or "<t>".
  bool _needsTsek = false;
  // The last atom written is a stack of a syllable that goes on (the writer
  // ends one at a note, a line end, punctuation and a hyphen), of this size.
  bool _inSyllable = false;
  int _syllableSize = 0;
};
