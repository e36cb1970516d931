// Base of every range of atoms (inclusive at both ends) that registers itself in its atoms.
#pragma once

#include <list>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "model/nvtTypes.h"

class wxDC;

class nvtTextBlock {
public:
  explicit nvtTextBlock(nvtAtomList* text);
  virtual ~nvtTextBlock();
  nvtTextBlock(const nvtTextBlock&) = delete;
  nvtTextBlock& operator=(const nvtTextBlock&) = delete;

  // start must lie at or before end. False when a selection ran into an atom
  // of another selection (see getCollision()).
  virtual bool setRange(txtitr_t start, txtitr_t end);
  // setRange from a caller that counted the steps from start to end: the
  // block need not count them again.
  bool setCountedRange(txtitr_t start, txtitr_t end, int size);
  // True when start lies at or before end; otherwise start becomes the first atom.
  virtual bool checkRange(txtitr_t& start, txtitr_t& end);
  virtual txtitr_t getStart();
  virtual txtitr_t getEnd();
  virtual txtitr_t getCollision();
  virtual void setEnd(txtitr_t end);
  virtual void setStart(txtitr_t start);
  virtual void incEnd();
  virtual void decEnd();
  // Number of atoms minus one; 0 for an empty block. Counted once and
  // remembered until the range or the text changes.
  virtual int getSize();
  // Language of the first atom; none for an empty block.
  virtual nvtLanguage_t getLanguage();
  virtual wxString getText();
  // Letters from the start through end.
  virtual wxString getText(txtitr_t end);
  // Repaints every atom of the range.
  virtual void refresh();
  virtual void paint(wxDC& dc, const wxRect& rect);
  virtual void setMarked(bool m) { _marked = m; }
  virtual bool getMarked() { return _marked; }
  // The atom is about to leave the list: move the ends off it.
  virtual void prepareForDelete(const nvtTextAtom* atom);
  virtual bool isEmpty() { return _empty; }
  // Shows the definition of a Tibetan block's letters.
  virtual void define();

  bool textMatches(const wxString& text, nvtLanguage_t language);

  // Atoms were added to, removed from or moved within a list: every size a
  // block remembers is counted again when next asked for.
  static void textChanged() { ++_textGeneration; }

protected:
  // Registers the block in the atoms of its new range; each kind in its own way.
  virtual bool updateTextAttachment() = 0;

  // The list's first atom, or its end when the list is empty.
  txtitr_t firstAtom() const { return _text->begin(); }
  // Whether a lies at or before b, walking from a (false when b is not reached).
  bool atOrBefore(txtitr_t a, txtitr_t b) const;
  // Repaints the atoms from first through last: at once where their window
  // can, else one by one.
  void refreshAtoms(txtitr_t first, txtitr_t last);
  // Takes a range whose atoms already carry the block, with its size.
  void holdRange(txtitr_t start, txtitr_t end, int size);
  // getSize() without a call while the remembered size holds.
  int size() { return !_empty && _size >= 0 && _sizeGeneration == _textGeneration ? _size : getSize(); }

  txtitr_t _start;
  txtitr_t _start_prev;
  txtitr_t _end;
  txtitr_t _end_prev;
  txtitr_t _collision;
  nvtAtomList* _text;
  bool _marked;
  bool _empty;

private:
  // The range changed: the size is counted again when next asked for.
  void forgetSize() { _size = -1; }
  // size: the steps from start to end, or -1 when not counted.
  bool applyRange(txtitr_t start, txtitr_t end, int size);

  int _size = -1;  // -1: not counted since the range or the text changed
  unsigned _sizeGeneration = 0;
  static unsigned _textGeneration;
};
