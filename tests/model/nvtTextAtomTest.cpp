// Measuring, painting and block membership of single atoms.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include "model/nvtTextBlock_select.h"
#include "nvtModelTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtTest;

namespace {

// Paints one atom onto a white 24-bit w by h bitmap and returns the result as an image. The bitmap
// is deselected from the memory DC before conversion so that wxWidgets finishes the drawing before
// the pixels are read. The default 120 by 80 is large enough for the positions these tests use.
wxImage paintAtom(nvtTextAtom& a, int w = 120, int h = 80) {
  wxBitmap bmp(w, h, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  a.paint(dc);
  dc.SelectObject(wxNullBitmap);
  return bmp.ConvertToImage();
}

// Builds a Tibetan atom from Wylie letters and up to five glyph codes, with unused slots left at
// 0. With no codes the atom keeps its default flags: unstackable and drawn as letters. With codes
// it is marked stackable and drawn as glyphs.
nvtTextAtom tibetan(const char* letters, std::initializer_list<unsigned short> codes) {
  nvtTextAtom a;
  a.setLetters(letters);
  a.setLanguage(nvtLANG_TIBETAN);
  if (codes.size()) {
    unsigned short c[5] = {0, 0, 0, 0, 0};
    int i = 0;
    for (unsigned short v : codes) c[i++] = v;
    // as the stacker does for a stack it finds
    a.setTibetanGlyphs(c);
    a.setUnstackable(false);
    a.setRenderWylie(false);
  }
  return a;
}

}  // namespace

// Values a newly constructed atom reports before any setter runs: size class 3, no language, index
// -1, Wylie rendering, unstackable, not a control, and no block.
TEST(TextAtom, Defaults) {
  nvtTextAtom a;
  EXPECT_EQ(3, a.getFontSize());
  EXPECT_EQ(nvtLANG_NONE, a.getLanguage());
  EXPECT_EQ(-1, a.getIndex());
  EXPECT_TRUE(a.getRenderWylie());
  EXPECT_TRUE(a.isUnstackable());
  EXPECT_FALSE(a.isCtrl());
  EXPECT_EQ(nullptr, a.getBlock());
}

TEST(TextAtom, MeasuringByKind) {
  nvtCachedFont* def3 = nvtFontManager::getInstance()->getCachedFont(nvtFONT_DEFAULT, 3);
  nvtCachedFont* def5 = nvtFontManager::getInstance()->getCachedFont(nvtFONT_DEFAULT, 5);

  nvtTextAtom empty;
  empty.setLanguage(nvtLANG_ENGLISH);
  empty.calcSize();
  EXPECT_EQ(0, empty.getWidth());
  EXPECT_EQ(2, empty.getHeight());

  // A plain letter in class 3 takes its width from the default font and is 2 pixels higher than
  // the letter's font extent.
  nvtTextAtom m = makeAtom('m');
  m.calcSize();
  EXPECT_EQ(def3->getExtents('m').x, m.getWidth());
  EXPECT_EQ(def3->getExtents('m').y + 2, m.getHeight());

  // a note measures as the letter "A" whatever its text and language
  nvtTextAtom note = makeAtom('x', nvtLANG_TIBETAN, 5);
  note.setLetters("a long note");
  note.setIsNote(true);
  note.calcSize();
  EXPECT_EQ(def5->getExtents('A'), wxSize(note.getWidth(), note.getHeight()));

  // a control atom is as wide as its first letter
  nvtTextAtom br = makeCtrl(nvtCTRL_BREAK);
  br.calcSize();
  EXPECT_EQ(def3->getExtents(' ').x, br.getWidth());
}

// Drawn as glyphs, the width is the extent of the first glyph code and the height is the glyph
// height minus 3 per size class minus 8. At class 3 that is g.y - 9 - 8 = g.y - 17.
TEST(TextAtom, TibetanHeightComesFromTheGlyphAndWidthFromWylieLetters) {
  nvtFontManager* fm = nvtFontManager::getInstance();
  nvtTextAtom a = tibetan("SKYE", {0x41, 0x42});
  a.calcSize();
  wxSize g = fm->getCachedFont(nvtFONT_TIBETAN, 3)->getExtents(0x41);
  EXPECT_EQ(g.x, a.getWidth());
  EXPECT_EQ(g.y - 3 * 3 - 8, a.getHeight());

  // Switching to letters sums the Wylie-font widths of S, K, Y and E. The height stays at g.y -
  // 17, so glyph and letter forms of one stack stand equally high.
  a.setRenderWylie(true);
  a.calcSize();
  int sum = 0;
  for (char c : std::string("SKYE")) sum += fm->getCachedFont(nvtFONT_WYLIE, 3)->getExtents(c).x;
  EXPECT_EQ(sum, a.getWidth());
  EXPECT_EQ(g.y - 17, a.getHeight());
}

// Drawn as letters, every stack of a size class is as high as a stacked one
// (so a row keeps one baseline), also one without glyphs and one whose
// glyph code is drawn in some other face.
TEST(TextAtom, StacksDrawnAsLettersShareOneHeightPerSizeClass) {
  // For each class, the expected height is the height of the blank glyph 0xA0 in that class's
  // Tibetan font, minus 3 * size + 8. Class 1 subtracts 11 and class 5 subtracts 23.
  nvtFontManager* fm = nvtFontManager::getInstance();
  for (int size = 1; size <= 5; ++size) {
    SCOPED_TRACE(size);
    nvtTextAtom stacked = tibetan("KA", {0x41});
    stacked.setFontSize(size);
    stacked.calcSize();
    const int expected = fm->getCachedFont(nvtFONT_TIBETAN, size)->getExtents(0xA0).y - 3 * size - 8;
    // If the subtraction reached zero or below, the equality checks that follow would prove
    // nothing, so the test stops there.
    ASSERT_GT(expected, 0);
    // The cases are two codes, no codes, a single high code and a single space code. Each is
    // forced into letter rendering before it is measured.
    nvtTextAtom cases[] = {tibetan("SKYE", {0x41, 0x42}), tibetan("KSHMA", {}), tibetan("NGA", {0xFE}),
                           tibetan("'", {0x20})};
    for (nvtTextAtom& a : cases) {
      a.setFontSize(size);
      a.setRenderWylie(true);
      a.calcSize();
      EXPECT_EQ(expected, a.getHeight()) << a.getLetters();
      EXPECT_GT(a.getWidth(), 0);
    }
  }
}

// Giving an atom glyph codes does not switch it to glyph rendering: a line
// break with the blank glyph keeps the width of its Wylie space.
TEST(TextAtom, GlyphCodesAloneKeepTheWylieMeasure) {
  nvtTextAtom br = makeCtrl(nvtCTRL_BREAK);
  br.setLanguage(nvtLANG_TIBETAN);
  const unsigned short blank[5] = {0xA0, 0, 0, 0, 0};
  br.setTibetanGlyphs(blank);
  br.calcSize();
  EXPECT_TRUE(br.getRenderWylie());
  EXPECT_TRUE(br.isUnstackable());
  EXPECT_EQ(nvtFontManager::getInstance()->getCachedFont(nvtFONT_WYLIE, 3)->getExtents(' ').x, br.getWidth());
}

// Each code becomes the character 0xF000 plus its low byte, so 0x45 gives 0xF045 and 0x141 gives
// 0xF041. A zero code ends the string, so {0x41, 0x42, 0, 0x43} yields only two characters.
TEST(TextAtom, GlyphStringStopsAtFirstZero) {
  EXPECT_EQ(2u, tibetan("X", {0x41, 0x42, 0, 0x43}).glyphString().length());
  nvtTextAtom five = tibetan("X", {0x41, 0x42, 0x43, 0x44, 0x45});
  wxString s = five.glyphString();
  ASSERT_EQ(5u, s.length());
  EXPECT_EQ(0xF045u, static_cast<unsigned>(s[4].GetValue()));
  // only the low 8 bits of each code are kept
  EXPECT_EQ(0xF041u, static_cast<unsigned>(tibetan("X", {0x141}).glyphString()[0].GetValue()));
}

// isInsideX is half-open: x from 100 up to 100 + w - 1 is inside, and 100 + w is not. isRightSide
// needs a point strictly past 100 + w / 2. With w = 12, x = 106 is on the left and x = 107 is on
// the right.
TEST(TextAtom, PredicatesOnTheRectangle) {
  nvtTextAtom a = makeAtom('w');
  a.calcSize();
  a.setPos(wxPoint(100, 10));
  const int w = a.getWidth();
  EXPECT_TRUE(a.isInsideX(100));
  EXPECT_TRUE(a.isInsideX(100 + w - 1));
  EXPECT_FALSE(a.isInsideX(100 + w));
  EXPECT_FALSE(a.isInsideX(99));
  EXPECT_FALSE(a.isRightSide(wxPoint(100 + w / 2, 0)));
  EXPECT_TRUE(a.isRightSide(wxPoint(100 + w / 2 + 1, 0)));
  // With zero height the atom covers no x at all, even at its own left edge.
  a.setHeight(0);
  EXPECT_FALSE(a.isInsideX(100));

  // A space and a paragraph control both allow a line wrap after them. An ordinary letter does
  // not.
  EXPECT_TRUE(makeAtom(' ').isWordWrapPnt());
  EXPECT_TRUE(makeCtrl(nvtCTRL_PARAGRAPH).isWordWrapPnt());
  EXPECT_FALSE(makeAtom('x').isWordWrapPnt());
}

// An atom belongs to at most one select block. A second attach is refused whether it names the
// same block or another one. Detaching from a block the atom is not in leaves the membership as it
// was. The select block is also what getBlock returns.
TEST(TextAtom, SelectBlockMembership) {
  nvtAtomList text;
  nvtTextBlock_select b1(&text), b2(&text);
  nvtTextAtom a;
  EXPECT_TRUE(a.attachSelectBlock(&b1));
  EXPECT_FALSE(a.attachSelectBlock(&b1));
  EXPECT_FALSE(a.attachSelectBlock(&b2));
  a.detachSelectBlock(&b2);
  EXPECT_EQ(&b1, a.getSelectBlock());
  EXPECT_EQ(&b1, a.getBlock());
  a.detachSelectBlock(&b1);
  EXPECT_EQ(nullptr, a.getSelectBlock());
}

// resetDefaults clears the language, the note and layer flags and the control character. It keeps
// the letters and the size class, so the atom still reads 'q' at class 4.
TEST(TextAtom, ResetDefaultsKeepsLettersAndSize) {
  nvtTextAtom a = makeAtom('q', nvtLANG_TIBETAN, 4);
  a.setIsNote(true);
  a.setStartsLayer(true);
  a.setCtrlChar(nvtCTRL_BREAK);
  a.resetDefaults();
  EXPECT_EQ(nvtLANG_NONE, a.getLanguage());
  EXPECT_FALSE(a.isNote());
  EXPECT_FALSE(a.getStartsLayer());
  EXPECT_FALSE(a.isCtrl());
  EXPECT_EQ("q", a.getLetters());
  EXPECT_EQ(4, a.getFontSize());
}

// The ink must lie inside getRect and include black pixels. The atom remembers that it has been
// painted, so painting it again onto a fresh bitmap draws nothing until refresh() is called.
TEST(TextAtom, PaintsLettersInBlackInsideItsRectOnce) {
  nvtTextAtom a = makeAtom('M');
  a.calcSize();
  a.setPos(wxPoint(20, 10));
  wxImage img = paintAtom(a);
  wxRect ink = inkBox(img);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_TRUE(a.getRect().Contains(ink)) << "ink outside the atom's rectangle";
  EXPECT_GT(countColour(img, a.getRect(), *wxBLACK), 0);
  // a second paint without a refresh draws nothing
  EXPECT_TRUE(inkBox(paintAtom(a)).IsEmpty());
  a.refresh();
  EXPECT_FALSE(inkBox(paintAtom(a)).IsEmpty());
}

// A note paints in the yellow 255,220,0 and uses no black anywhere in the bitmap. A break control
// leaves the bitmap blank.
TEST(TextAtom, NoteDrawsYellowBracketsAndControlsDrawNothing) {
  nvtTextAtom note = makeAtom('x');
  note.setIsNote(true);
  note.calcSize();
  note.setPos(wxPoint(10, 10));
  wxImage img = paintAtom(note);
  EXPECT_GT(countColour(img, wxRect(0, 0, 120, 80), wxColour(255, 220, 0)), 0);
  EXPECT_EQ(0, countColour(img, wxRect(0, 0, 120, 80), *wxBLACK));

  nvtTextAtom br = makeCtrl(nvtCTRL_BREAK);
  br.calcSize();
  br.setPos(wxPoint(10, 10));
  EXPECT_TRUE(inkBox(paintAtom(br)).IsEmpty());
}

// Only the start and end of the line are checked, so the width and the fields between them may
// vary with the font. Attaching a select block changes the trailing sb field away from 0.
TEST(TextAtom, DebugLineNamesIndexPositionAndBlocks) {
  nvtTextAtom a = makeAtom('z', nvtLANG_ENGLISH);
  a.calcSize();
  a.setPos(wxPoint(21, 10));
  a.setIndex(0);
  a.setColumn(0);
  wxString s = a.debugText();
  EXPECT_TRUE(s.StartsWith("i=0  r=-1  c=0  x=21  y=10  w=")) << s;
  EXPECT_TRUE(s.EndsWith("l=2  --  lb=0  sb=0")) << s;
  nvtAtomList text;
  nvtTextBlock_select sel(&text);
  a.attachSelectBlock(&sel);
  EXPECT_FALSE(a.debugText().EndsWith("sb=0"));
}
