// The process-wide font cache.
#include <gtest/gtest.h>
#include "script/nvtCachedFont.h"
#include "script/nvtFontManager.h"

// getInstance always hands back the same manager. Asking again for the same kind and class returns
// the same cached font and does not grow the cache. A different kind is a different font.
TEST(FontManager, SameKeySameObjectAndOneNewFontPerKey) {
  nvtFontManager* fm = nvtFontManager::getInstance();
  EXPECT_EQ(fm, nvtFontManager::getInstance());
  nvtCachedFont* a = fm->getCachedFont(nvtFONT_WYLIE, 2);
  size_t n = fm->getNumCachedFonts();
  EXPECT_EQ(a, fm->getCachedFont(nvtFONT_WYLIE, 2));
  EXPECT_EQ(n, fm->getNumCachedFonts());
  nvtCachedFont* b = fm->getCachedFont(nvtFONT_DEFAULT, 2);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, fm->getCachedFont(nvtFONT_WYLIE, 2));
}

// Class 5 is 20 points for both DEFAULT and WYLIE. TIBETAN runs from 26 to 50 points over classes
// 1 to 5.
TEST(FontManager, PointSizesByKindAndClass) {
  nvtFontManager* fm = nvtFontManager::getInstance();
  struct { nvtFont_t kind; int cls; int points; } cases[] = {
      {nvtFONT_DEFAULT, 1, 11}, {nvtFONT_DEFAULT, 2, 13}, {nvtFONT_DEFAULT, 3, 15},
      {nvtFONT_DEFAULT, 4, 16}, {nvtFONT_DEFAULT, 5, 20}, {nvtFONT_WYLIE, 5, 20},
      {nvtFONT_TIBETAN, 1, 26}, {nvtFONT_TIBETAN, 2, 30}, {nvtFONT_TIBETAN, 3, 37},
      {nvtFONT_TIBETAN, 4, 44}, {nvtFONT_TIBETAN, 5, 50},
      // any other class behaves as 3, but under a key of its own
      {nvtFONT_DEFAULT, 0, 15}, {nvtFONT_DEFAULT, 6, 15}, {nvtFONT_DEFAULT, -1, 15},
      {nvtFONT_TIBETAN, 9, 37},
  };
  // The kind and class are streamed with a failure, so the failing row can be identified.
  for (auto& c : cases)
    EXPECT_EQ(c.points, fm->getCachedFont(c.kind, c.cls)->getFont()->GetPointSize())
        << c.kind << "/" << c.cls;
  // Class 6 gets a separate cache entry from class 3 but shares its point size, so the same letter
  // measures the same in both.
  EXPECT_NE(fm->getCachedFont(nvtFONT_DEFAULT, 6), fm->getCachedFont(nvtFONT_DEFAULT, 3));
  EXPECT_EQ(fm->getCachedFont(nvtFONT_DEFAULT, 6)->getExtents('W'),
            fm->getCachedFont(nvtFONT_DEFAULT, 3)->getExtents('W'));
}

// Only a range of codes is measured. The samples 0, 10, 31 and 255 fall outside it and give 0 by
// 0, while 32, 65, 200 and 254 all have height.
TEST(FontManager, ExtentsOutsideMeasuredCodesAreEmpty) {
  nvtCachedFont* f = nvtFontManager::getInstance()->getCachedFont(nvtFONT_DEFAULT, 3);
  for (int c : {0, 10, 31, 255}) EXPECT_EQ(wxSize(0, 0), f->getExtents(c)) << c;
  for (int c : {32, 65, 200, 254}) EXPECT_GT(f->getExtents(c).y, 0) << c;
  EXPECT_GT(f->getExtents('W').x, f->getExtents('i').x);
}

TEST(FontManager, FamiliesAndFaces) {
  nvtFontManager* fm = nvtFontManager::getInstance();
  EXPECT_EQ("Palatino Linotype", fm->getCachedFont(nvtFONT_DEFAULT, 3)->getFont()->GetFaceName());
  EXPECT_EQ("Arial", fm->getCachedFont(nvtFONT_WYLIE, 3)->getFont()->GetFaceName());
  EXPECT_EQ("TibetanMachine", fm->getCachedFont(nvtFONT_TIBETAN, 3)->getFont()->GetFaceName());
  // a larger class measures larger
  EXPECT_GT(fm->getCachedFont(nvtFONT_DEFAULT, 5)->getExtents('A').y,
            fm->getCachedFont(nvtFONT_DEFAULT, 1)->getExtents('A').y);
}

// release empties the cache and may be called twice in a row. The next getInstance starts with
// zero cached fonts, so later tests begin from an empty cache.
TEST(FontManager, ReleaseStartsAnEmptyCache) {
  nvtFontManager::getInstance()->getCachedFont(nvtFONT_DEFAULT, 3);
  nvtFontManager::release();
  nvtFontManager::release();  // a second release does nothing
  EXPECT_EQ(0u, nvtFontManager::getInstance()->getNumCachedFonts());
}
