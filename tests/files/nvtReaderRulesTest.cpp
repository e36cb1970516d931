// Which files the ACIP reader takes, and the name its texts are saved under.
#include <gtest/gtest.h>
#include "files/nvtParseACIP.h"

// canRead takes an extension without its dot, in any case; one letter more or less, as actx or ac,
// or none at all, is refused.
TEST(ReaderRules, AcipExtensionsInAnyCase) {
  const struct {
    const char* ext;
    bool acip;
  } cases[] = {{"act", true},  {"ACT", true},  {"Aet", true},  {"inc", true}, {"INL", true},
               {"zyl", false}, {"txt", false}, {"old", false}, {"", false},   {"actx", false},
               {"ac", false}};
  for (const auto& c : cases) EXPECT_EQ(c.acip, nvtParseACIP::canRead(c.ext)) << c.ext;
}

// Only the last extension is swapped for zyl: a dot in a folder name stays, and a name without an
// extension gains one.
TEST(ReaderRules, AcipTextIsSavedAsAHypertextDocumentBesideIt) {
  EXPECT_EQ("/texts/verse.zyl", nvtParseACIP::saveNameFor("/texts/verse.act"));
  EXPECT_EQ("/texts/a.b/verse.zyl", nvtParseACIP::saveNameFor("/texts/a.b/verse.INC"));
  EXPECT_EQ("/texts/verse.zyl", nvtParseACIP::saveNameFor("/texts/verse"));
}
