// The unit of a document: one character, one Tibetan stack, a control or a note.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include "model/nvtAtomLetters.h"
#include "model/nvtTypes.h"

class wxDC;
class nvtAtomWindow;
class nvtTextBlock;
class nvtTextBlock_select;
class nvtTextBlock_link;

class nvtTextAtom {
public:
  // Glyph code of the blank stack (a space after a syllable, a line break).
  static constexpr unsigned char kBlankGlyph = 0xA0;
  // The glyph codes of the blank stack.
  static const unsigned short kBlankStack[nvtGLYPHS_PER_STACK];

  nvtTextAtom();

  void setLetters(const wxString& s) { _letters.assign(s); }
  wxString getLetters() const { return _letters.str(); }
  // The letters as they are held: 8-bit bytes, without making a string.
  void setLetterBytes(const char* p, size_t n) { _letters.assignBytes(p, n); }
  void setLetterCodes(const wxStringCharType* p, size_t n) { _letters.assignCodes(p, n); }
  const nvtAtomLetters& letters() const { return _letters; }
  void setLanguage(nvtLanguage_t l) { _language = static_cast<unsigned char>(l); }
  nvtLanguage_t getLanguage() const { return static_cast<nvtLanguage_t>(_language); }
  void setFontSize(int s) { _fontSize = static_cast<signed char>(s); }
  int getFontSize() const { return _fontSize; }
  void setCtrlChar(nvtCtrlChar_t c) { _ctrlChar = static_cast<unsigned char>(c); }
  nvtCtrlChar_t getCtrlChar() const { return static_cast<nvtCtrlChar_t>(_ctrlChar); }
  void setIsNote(bool b) { _isNote = b; }
  bool isNote() const { return _isNote; }
  void setStartsLayer(bool b) { _startsLayer = b; }
  bool getStartsLayer() const { return _startsLayer; }
  void setWylieDisplayMode(bool b) { _wylieDisplayMode = b; }
  bool getWylieDisplayMode() const { return _wylieDisplayMode; }
  void setHasInsertMarker(bool b) { _hasInsertMarker = b; }
  void setNeedsRefresh(bool b) { _needsRefresh = b; }
  bool getNeedsRefresh() const { return _needsRefresh; }
  void setIndex(int i) { _index = i; }
  int getIndex() const { return _index; }
  void setRow(rowitr_t r) { _row = r; }
  rowitr_t getRow() const { return _row; }
  void setColumn(int c) { _column = c; }
  int getColumn() const { return _column; }
  const wxRect& getRect() const { return _rect; }
  int getWidth() const { return _rect.width; }
  int getHeight() const { return _rect.height; }
  void setHeight(int h) { _rect.height = h; }
  void setPos(const wxPoint& p) { _rect.x = p.x; _rect.y = p.y; }
  wxPoint getPos() const { return wxPoint(_rect.x, _rect.y); }
  nvtTextBlock_select* getSelectBlock() const { return _selectBlock; }
  void setLinkBlock(nvtTextBlock_link* b) { _linkBlock = b; }
  nvtTextBlock_link* getLinkBlock() const { return _linkBlock; }
  void setOwnerWin(nvtAtomWindow* w) { _ownerWin = w; }
  nvtAtomWindow* getOwnerWin() const { return _ownerWin; }

  // Rendering state that the text manager and the glyph stacker set.
  bool getRenderWylie() const { return _renderWylie; }
  void setRenderWylie(bool b) { _renderWylie = b; }
  bool isUnstackable() const { return _unstackable; }
  void setUnstackable(bool b) { _unstackable = b; }
  bool getWylieEditMode() const { return _wylieEditMode; }
  const unsigned char* getTibetanGlyphs() const { return _tibetanGlyphs; }

  bool isCtrl() const { return _ctrlChar != nvtCTRL_NONE; }
  bool isWordWrapPnt() const;
  bool isInsideX(int x) const;
  bool isRightSide(const wxPoint& p) const;

  bool attachSelectBlock(nvtTextBlock_select* b);
  void detachSelectBlock(nvtTextBlock_select* b);
  void setTibetanGlyphs(const unsigned short* codes);
  nvtTextBlock* getBlock() const;
  void resetDefaults();
  void prepareForDelete();
  void refresh();

  void prepareFonts(wxDC& dc) const;
  void calcSize();
  void paint(wxDC& dc);
  wxString debugText() const;
  void debug() const;

  // The glyph codes as a drawable string (code b as U+F000+b), up to the first 0.
  wxString glyphString() const;

private:
  // Laid out for size: pointers and positions first, then the letters and
  // the byte-sized fields, the flags last (72 bytes in all).
  nvtAtomWindow* _ownerWin;
  nvtTextBlock_select* _selectBlock;
  nvtTextBlock_link* _linkBlock;
  rowitr_t _row;
  wxRect _rect;
  int _index;
  int _column;
  nvtAtomLetters _letters;
  unsigned char _tibetanGlyphs[nvtGLYPHS_PER_STACK];
  signed char _fontSize;        // a size class, 1 to 5
  unsigned char _language : 3;  // an nvtLanguage_t
  unsigned char _ctrlChar : 3;  // an nvtCtrlChar_t
  // Whether a control atom is drawn as a symbol: nothing sets it, so none is.
  [[maybe_unused]] bool _showCtrl : 1;
  bool _needsRefresh : 1;
  bool _renderWylie : 1;
  bool _wylieDisplayMode : 1;
  bool _wylieEditMode : 1;
  bool _unstackable : 1;
  bool _hasInsertMarker : 1;
  bool _startsLayer : 1;
  bool _isNote : 1;
};
