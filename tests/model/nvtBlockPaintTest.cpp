// What blocks look like on a memory DC: link text colours, focus and hit
// backgrounds mixed as the AND of their colours, selections, layers and bars.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include "model/nvtTextBlock_select_layered.h"
#include "nvtBlockTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtTest;

namespace {

const wxColour kSelect(200, 200, 234);
const wxColour kHit(240, 240, 200);
const wxColour kFocusOuter(180, 250, 250);
const wxColour kFocusBoth(160, 250, 170);  // (180,250,250) AND (170,255,170)

class BlockPaint : public LinkedDocTest {
protected:
  // Twenty spaces (no ink, so a background fills the whole atom) and "MMMM".
  BlockPaint() : LinkedDocTest("                    MMMM") {
    doc.tm.arrangeText(800);
    doc.tm.calcVisibleTextRange(wxRect(0, 0, 801, 201));
  }
  wxImage paint() {
    wxBitmap bmp(800, 200, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    doc.tm.paint(dc);
    dc.SelectObject(wxNullBitmap);
    return bmp.ConvertToImage();
  }
  // Whether every pixel of atom i has colour c.
  bool filled(const wxImage& img, int i, const wxColour& c) {
    const wxRect r = doc.at(i)->getRect();
    return r.width > 0 && countColour(img, r, c) == r.width * r.height;
  }
  wxColour at(const wxImage& img, int x, int y) {
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
  }
};

}  // namespace

TEST_F(BlockPaint, FocusedBlockNestedTwoDeep) {
  link(0, 15);
  link(3, 12);
  nvtTextBlock_link* word = link(6, 8);
  word->getLink()->setFocus(true);
  wxImage img = paint();
  for (int i = 6; i <= 8; ++i) EXPECT_TRUE(filled(img, i, kFocusBoth)) << i;
  for (int i : {0, 2, 3, 5, 9, 12, 13, 15}) EXPECT_TRUE(filled(img, i, kFocusOuter)) << i;
  EXPECT_TRUE(filled(img, 16, *wxWHITE));
  // unfocused, the backgrounds go
  word->getLink()->setFocus(false);
  img = paint();
  for (int i = 0; i <= 16; ++i) EXPECT_TRUE(filled(img, i, *wxWHITE)) << i;
}

TEST_F(BlockPaint, SelectionSearchHitAndTheirMix) {
  nvtTextBlock_link* hit = link(2, 5);
  hit->getLink()->setSelected(true);
  nvtTextBlock_select sel(doc.text());
  sel.setRange(doc.at(4), doc.at(9));
  wxImage img = paint();
  EXPECT_TRUE(filled(img, 2, kHit));
  EXPECT_TRUE(filled(img, 3, kHit));
  EXPECT_TRUE(filled(img, 4, wxColour(192, 192, 200)));  // hit AND selection
  EXPECT_TRUE(filled(img, 6, kSelect));
  EXPECT_TRUE(filled(img, 9, kSelect));
  EXPECT_TRUE(filled(img, 10, *wxWHITE));
}

TEST_F(BlockPaint, FocusedHitCutsOffTheBlocksAroundIt) {
  nvtTextBlock_link* outer = link(0, 15);
  outer->setStyleSelect(true);
  nvtTextBlock_link* word = link(5, 6);
  word->getLink()->setFocus(true);
  word->getLink()->setSelected(true);
  wxImage img = paint();
  // its own focus background only: nested colour, nothing of the outer block
  EXPECT_TRUE(filled(img, 5, wxColour(170, 255, 170)));
  // the outer block, focused as the outermost and a hit, shows its focus only
  EXPECT_TRUE(filled(img, 4, kFocusOuter));
}

TEST_F(BlockPaint, LinkTextColours) {
  nvtTextBlock_link* single = link(20, 21);
  nvtTextBlock_link* pair = link(22, 23);
  link(15, 15, pair->getLink());
  wxImage img = paint();
  const wxRect m1 = doc.at(20)->getRect(), m3 = doc.at(22)->getRect();
  EXPECT_GT(countColour(img, m1, wxColour(100, 100, 100)), 0);
  EXPECT_EQ(0, countColour(img, m1, *wxBLACK));
  EXPECT_EQ(0, countColour(img, m3, wxColour(100, 100, 100)));
  EXPECT_GT(countColour(img, m3, wxColour(0, 70, 150)), 0);
  // a second block does not repaint by itself; the next paint shows the colour
  auto* second = new nvtTextBlock_link(doc.text());
  second->setRange(doc.at(10), doc.at(10));
  single->getLink()->pushBlock(second);
  img = paint();
  EXPECT_GT(countColour(img, m1, wxColour(0, 70, 150)), 0);
  EXPECT_EQ(0, countColour(img, m1, wxColour(100, 100, 100)));
}

TEST_F(BlockPaint, LayeredSelectionHighlightsTheCurrentLayerWithBars) {
  nvtTextBlock_select_layered b(doc.text());
  b.setRange(doc.at(2), doc.at(3));
  b.addLayer(doc.at(3));
  b.setEnd(doc.at(6));
  b.addLayer(doc.at(6));
  b.setEnd(doc.at(9));
  b.addLayer(doc.at(9));
  b.cycleLayers();
  b.cycleLayers();  // the shortest layer: atoms 2..3
  wxImage img = paint();
  auto barAt = [&](int i) {
    const wxRect r = doc.at(i)->getRect();
    return at(img, r.x + r.width - 1, r.y + 1);
  };
  const wxRect r2 = doc.at(2)->getRect();
  EXPECT_EQ(kSelect, at(img, r2.x, r2.y));
  EXPECT_EQ(*wxWHITE, at(img, doc.at(5)->getRect().x, doc.at(5)->getRect().y));
  // every layer end keeps its bar: the brush XOR what lies beneath
  EXPECT_EQ(*wxBLACK, barAt(3));
  EXPECT_EQ(wxColour(55, 55, 21), barAt(6));
  EXPECT_EQ(wxColour(55, 55, 21), barAt(9));
  // A partial repaint of an atom beyond the current layer, and one inside it,
  // shows what a full paint shows.
  wxBitmap bmp(800, 200, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    doc.at(5)->refresh();
    doc.at(3)->refresh();
    doc.tm.onAtomRefresh();
    doc.tm.paint(dc);
  }
  img = bmp.ConvertToImage();
  const wxRect r5 = doc.at(5)->getRect(), r3 = doc.at(3)->getRect();
  EXPECT_EQ(*wxWHITE, at(img, r5.x, r5.y));
  EXPECT_EQ(kSelect, at(img, r3.x, r3.y));
  EXPECT_EQ(*wxWHITE, at(img, r2.x, r2.y));  // not repainted
}

TEST_F(BlockPaint, NewSelectionOfTheFirstAtomIsHighlighted) {
  nvtTextBlock_select sel(doc.text());
  sel.setRange(doc.at(0), doc.at(0));
  wxImage img = paint();
  EXPECT_TRUE(filled(img, 0, kSelect));
  EXPECT_TRUE(filled(img, 1, *wxWHITE));
}
