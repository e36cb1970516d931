/*
 * Checks that arranging an empty text manager at width 200 returns 90.
 */
#include <gtest/gtest.h>
#include "model/nvtTextManager.h"
TEST(Smoke, EmptyLayout) {
  nvtTextManager tm(nullptr);
  EXPECT_EQ(90, tm.arrangeText(200));
}
