#include "model/nvtTextAtom.h"

#include <algorithm>
#include <cstdint>
#include <wx/dc.h>
#include "model/nvtAtomWindow.h"
#include "model/nvtShell.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "model/nvtTextManager.h"
#include "model/nvtTint.h"
#include "script/nvtCachedFont.h"
#include "script/nvtFontManager.h"

const unsigned short nvtTextAtom::kBlankStack[nvtGLYPHS_PER_STACK] = {kBlankGlyph};

// Every language and control kind fits the three bits the atom keeps for it.
static_assert(nvtLANG_SANSKRIT < 8 && nvtCTRL_TOKEN < 8, "atom fields too narrow");

nvtTextAtom::nvtTextAtom()
    : _ownerWin(nullptr),
      _selectBlock(nullptr),
      _linkBlock(nullptr),
      _rect(0, 0, 0, 0),
      _index(-1),
      _column(-1),
      _tibetanGlyphs{},
      _fontSize(3),
      _language(nvtLANG_NONE),
      _ctrlChar(nvtCTRL_NONE),
      _showCtrl(false),
      _needsRefresh(true),
      _renderWylie(true),
      _wylieDisplayMode(false),
      _wylieEditMode(false),
      _unstackable(true),
      _hasInsertMarker(false),
      _startsLayer(false),
      _isNote(false) {}

bool nvtTextAtom::isWordWrapPnt() const {
  return (!_letters.empty() && _letters.at(0) == ' ') || isCtrl();
}

bool nvtTextAtom::isInsideX(int x) const {
  return _rect.height > 0 && x >= _rect.x && x < _rect.x + _rect.width;
}

bool nvtTextAtom::isRightSide(const wxPoint& p) const {
  return p.x > _rect.x + _rect.width / 2;
}

bool nvtTextAtom::attachSelectBlock(nvtTextBlock_select* b) {
  if (_selectBlock) return false;
  _selectBlock = b;
  return true;
}

void nvtTextAtom::detachSelectBlock(nvtTextBlock_select* b) {
  if (_selectBlock == b) _selectBlock = nullptr;
}

void nvtTextAtom::setTibetanGlyphs(const unsigned short* codes) {
  // Only the codes: whether the atom is drawn with them is the stacker's
  // decision, so a line break given the blank glyph keeps its Wylie measure.
  for (int i = 0; i < nvtGLYPHS_PER_STACK; ++i) _tibetanGlyphs[i] = static_cast<unsigned char>(codes[i] & 0xFF);
}

nvtTextBlock* nvtTextAtom::getBlock() const {
  if (_selectBlock) return _selectBlock;
  if (_linkBlock) return _linkBlock;
  return nullptr;
}

void nvtTextAtom::resetDefaults() {
  _language = nvtLANG_NONE;
  _startsLayer = false;
  _isNote = false;
  _ctrlChar = nvtCTRL_NONE;
}

void nvtTextAtom::prepareForDelete() {
  if (_selectBlock) _selectBlock->prepareForDelete(this);
  if (_linkBlock) _linkBlock->prepareForDelete(this);
}

void nvtTextAtom::refresh() {
  _needsRefresh = true;
  if (_ownerWin) _ownerWin->onAtomRefresh(_rect);
}

void nvtTextAtom::prepareFonts(wxDC& dc) const {
  nvtFont_t kind = nvtFONT_DEFAULT;
  if (_language == nvtLANG_TIBETAN) kind = _renderWylie ? nvtFONT_WYLIE : nvtFONT_TIBETAN;
  dc.SetFont(*nvtFontManager::getInstance()->getCachedFont(kind, _fontSize)->getFont());
}

static inline unsigned char firstByte(const nvtAtomLetters& s) {
  if (s.empty()) return 0;
  const unsigned int c = s.at(0);
  return c > 0xFF ? 0 : static_cast<unsigned char>(c);
}

void nvtTextAtom::calcSize() {
  nvtFontManager* fm = nvtFontManager::getInstance();
  if (_isNote) {
    wxSize e = fm->getCachedFont(nvtFONT_DEFAULT, _fontSize)->getExtents('A');
    _rect.width = e.x;
    _rect.height = e.y;
    return;
  }
  if (_language != nvtLANG_TIBETAN) {
    wxSize e = fm->getCachedFont(nvtFONT_DEFAULT, _fontSize)->getExtents(firstByte(_letters));
    _rect.width = e.x;
    _rect.height = e.y + 2;
    return;
  }
  nvtCachedFont* tf = fm->getCachedFont(nvtFONT_TIBETAN, _fontSize);
  if (!_renderWylie) {
    wxSize g = tf->getExtents(_tibetanGlyphs[0]);
    _rect.width = g.x;
    _rect.height = g.y - 3 * _fontSize - 8;
    return;
  }
  // Drawn as letters: every stack of a size class takes the height of the
  // blank glyph, whatever its own codes (or their lack, or the face that
  // happens to cover them), so that the letters of a row share one baseline.
  nvtCachedFont* wf = fm->getCachedFont(nvtFONT_WYLIE, _fontSize);
  int w = 0, h = 0;
  for (size_t i = 0, n = _letters.size(); i < n; ++i) {
    const unsigned int c = _letters.at(i);
    wxSize e = wf->getExtents(c > 0xFF ? 0 : static_cast<unsigned char>(c));
    w += e.x;
    if (e.y > h) h = e.y;
  }
  _rect.width = w;
  const int glyphHeight = tf->getExtents(kBlankGlyph).y - 3 * _fontSize - 8;
  _rect.height = glyphHeight > 0 ? glyphHeight : h;
}

namespace {

// Runs of letters longer than this are drawn piece by piece, and only the
// pieces that meet the area being painted; shorter ones, every atom of
// ordinary text, are drawn whole.
const size_t kLongRun = 256;
// Letters per piece. Each piece starts where the measured widths of the
// letters before it end, so a piece is drawn the same in every repaint.
const size_t kPiece = 64;
// Room either side of that area for ink beyond a letter's advance.
const int kRunSlack = 32;

// Draws the letters at (x, y) in the font set into dc, whose extents are
// those of font. A long run (one syllable of millions of letters) never
// reaches the toolkit whole: laying it out would take seconds, and its far
// letters would lie beyond the coordinates that text layout can hold and
// wrap around onto the visible ones.
void drawLetters(wxDC& dc, const nvtAtomLetters& letters, nvtCachedFont* font, int x, int y) {
  const size_t n = letters.size();
  if (n <= kLongRun) {
    dc.DrawText(letters.str(), x, y);
    return;
  }
  const wxRect clip = nvtTint::drawableArea(dc);
  const int left = clip.x - kRunSlack, right = clip.GetRight() + kRunSlack;
  size_t i = 0;
  for (int pieceX = x; i < n && pieceX <= right;) {
    const size_t first = i;
    const size_t end = std::min(n, first + kPiece);
    int nextX = pieceX;
    for (; i < end; ++i) {
      const unsigned int c = letters.at(i);
      nextX += font->getExtents(c > 0xFF ? 0 : static_cast<unsigned char>(c)).x;
    }
    if (nextX >= left) dc.DrawText(letters.str(first, end - first), pieceX, y);
    pieceX = nextX;
  }
}

}  // namespace

wxString nvtTextAtom::glyphString() const {
  wxString s;
  for (int i = 0; i < nvtGLYPHS_PER_STACK && _tibetanGlyphs[i] != 0; ++i)
    s += wxUniChar(0xF000 + _tibetanGlyphs[i]);
  return s;
}

void nvtTextAtom::paint(wxDC& dc) {
  if (!_needsRefresh) return;
  _needsRefresh = false;
  if (isCtrl()) return;

  prepareFonts(dc);
  nvtTint::begin();
  if (_linkBlock)
    _linkBlock->paint(dc, _rect);
  else
    dc.SetTextForeground(*wxBLACK);
  if (_selectBlock) _selectBlock->paint(dc, _rect, _startsLayer);
  dc.SetLogicalFunction(wxCOPY);

  nvtFontManager* fm = nvtFontManager::getInstance();
  if (_isNote) {
    dc.SetTextForeground(wxColour(255, 220, 0));
    dc.SetFont(*fm->getCachedFont(nvtFONT_DEFAULT, _fontSize)->getFont());
    dc.DrawText("[]", _rect.x, _rect.y);
  } else if (_language != nvtLANG_TIBETAN) {
    drawLetters(dc, _letters, fm->getCachedFont(nvtFONT_DEFAULT, _fontSize), _rect.x, _rect.y);
  } else if (_renderWylie) {
    drawLetters(dc, _letters, fm->getCachedFont(nvtFONT_WYLIE, _fontSize), _rect.x,
                _rect.y + _rect.height / 4);
  } else {
    dc.DrawText(glyphString(), _rect.x, _rect.y - 5);
  }
}

wxString nvtTextAtom::debugText() const {
  int rowIndex = -1;
  if (_index >= 0 && _ownerWin && _row != _ownerWin->getTextManager()->getRows()->end())
    rowIndex = _row->getIndex();
  return wxString::Format("i=%i  r=%i  c=%i  x=%i  y=%i  w=%i  h=%i  l=%i  --  lb=%llx  sb=%llx",
                          _index, rowIndex, _column, _rect.x, _rect.y, _rect.width, _rect.height,
                          static_cast<int>(_language),
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(_linkBlock)),
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(_selectBlock)));
}

void nvtTextAtom::debug() const { nvtShell::get()->showStatus(debugText(), 0); }
