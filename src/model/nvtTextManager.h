// Owner of the atom list and the rows: layout, visible range, hit test, paint.
#pragma once

#include <list>
#include <wx/gdicmn.h>
#include "model/nvtRow.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock.h"
#include "model/nvtTypes.h"
#include "script/nvtGlyphStackerACIP.h"

class wxDC;
class nvtAtomWindow;

class nvtTextManager {
public:
  // Layout: the margin left and right (the first row starts half of it from
  // the top), the extra height of a row that ends a paragraph, and the room
  // below the last row.
  static constexpr int kMargin = 21;
  static constexpr int kSpaceBetweenParagraphs = 50;
  static constexpr int kSpaceBelowText = 80;

  explicit nvtTextManager(nvtAtomWindow* ownerWin);
  virtual ~nvtTextManager();

  virtual void clear();

  void addTextAtom(nvtTextAtom& atom);
  void addTextAtomAt(txtitr_t pos, nvtTextAtom& atom);
  bool deleteTextAtomAt(txtitr_t pos);
  void moveText(txtitr_t pos, txtitr_t first, txtitr_t last);

  nvtAtomList* getText() { return &_text; }
  std::list<nvtRow>* getRows() { return &_row; }
  nvtGlyphStackerACIP* getGlyphStacker() { return &_glyphStacker; }
  bool getTextWasFound() const { return _textWasFound; }
  wxPoint getTextStartPt() const { return wxPoint(_margin, _margin / 2); }
  bool isTextInWylieMode() const { return _textInWylieMode; }
  bool hasNoTibetanFonts() const { return _noTibetanFonts; }
  bool needsFullRefresh() const { return _needsFullRefresh; }

  txtitr_t getVisTxtRangeStart() const { return _visTxtRange_start; }
  txtitr_t getVisTxtRangeEnd() const { return _visTxtRange_end; }
  rowitr_t getVisRowRangeStart() const { return _visRowRange_start; }
  rowitr_t getVisRowRangeEnd() const { return _visRowRange_end; }

  void toggleWylieMode();
  void onAtomRefresh() { _needsFullRefresh = false; }
  void vetoPartialRefresh() { _needsFullRefresh = true; }

  int arrangeText(int clientWidth);
  // The document rows from first's through last's: the top of the one and
  // the bottom (exclusive) of the other, while the last layout stands for
  // the whole list; false otherwise.
  bool spanRows(const nvtTextAtom& first, const nvtTextAtom& last, int& top, int& bottom);
  void calcVisibleTextRange(const wxRect& view);
  txtitr_t findTextAt(const wxPoint& pos);
  // A full pass, or after atoms asked for a repaint only those atoms.
  void paint(wxDC& dc);
  // Paints every atom whose ink may fall into area (document pixels), as a
  // full pass does there; dc is clipped to the area.
  void paint(wxDC& dc, const wxRect& area);

  // Empty on purpose: nothing in the program calls it.
  void makeTibetan([[maybe_unused]] txtitr_t first, [[maybe_unused]] txtitr_t last) {}

protected:
  virtual void init();
  void startRow(txtitr_t atom);
  void endRow(txtitr_t rowEnd, rowitr_t row, int height, int y);
  void prepareAtom(nvtTextAtom& atom);
  void markEdited();
  void dropRows();
  void paintAtoms(wxDC& dc, const wxRect* area);
  void paintRows(wxDC& dc, const wxRect& near);
  void textChanged() {
    _textChangedSinceLayout = true;
    nvtTextBlock::textChanged();
  }
  // The one change since the last layout: the first atom after it and the
  // row it lies in. A second change, or any other, asks for a whole layout.
  void noteChange(txtitr_t after, rowitr_t row);
  // After an edit before pos: gives the Tibetan space that the atoms from pos
  // on lead to (if no atom before it decides otherwise) the glyph a reader
  // gives it there, so that what is shown is what a save reads back as.
  void respaceFrom(txtitr_t pos);
  void forgetLayout() { _laidOutWidth = -1; _changeNoted = false; }
  // Lays the atoms out from atom a, which starts a row at height y with
  // the given running index; new rows go before _rowInsertAt. With resync,
  // stops at the first row that the last layout left as it is now (it
  // starts after a line break, past _changeAt) and shifts the rest.
  int layoutFrom(txtitr_t a, int y, int index, int limit, bool resync);

  // Declared before the list, which gives its nodes back to it when destroyed.
  nvtAtomPool _atomPool;
  nvtAtomList _text{nvtPoolAllocator<nvtTextAtom>(&_atomPool)};
  std::list<nvtRow> _row;
  txtitr_t _visTxtRange_start, _visTxtRange_end;
  rowitr_t _visRowRange_start, _visRowRange_end;
  bool _textInWylieMode;
  bool _textSwitchModes;
  bool _noTibetanFonts;
  int _margin = kMargin;
  int _spaceBetweenParagraphs = kSpaceBetweenParagraphs;
  bool _textWasFound;
  bool _needsFullRefresh;
  nvtAtomWindow* _ownerWin;
  nvtGlyphStackerACIP _glyphStacker;
  // An atom left the list since the last layout: the rows may name it.
  bool _atomRemovedSinceLayout = false;
  // The rows partition the list exactly as the last layout left it, and the
  // visible rows were found after that layout: painting may go by rows.
  bool _textChangedSinceLayout = true;
  bool _visRangeStale = true;
  // Client width of the last layout of the whole list; -1 when the rows no
  // longer match it (another change than the one noted).
  int _laidOutWidth = -1;
  bool _changeNoted = false;
  txtitr_t _changeAt;
  rowitr_t _changeRow;
  // Where startRow puts a new row and the number it gets.
  rowitr_t _rowInsertAt;
  int _nextRowIndex = 0;
};
