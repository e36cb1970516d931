// The installed dictionary answers words as the program asks for them: ACIP
// text converted to Wylie by the root window.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/nvtRootWindow.h"
#include "dictionary/nvtDictTibEng.h"
#include "nvtDictTestUtil.h"
#include "nvtTestSupport.h"

using namespace nvtDictTest;

namespace {

// Converts ACIP text to Wylie through the root window, as the program does, and returns its 8-bit
// bytes with the length taken from the buffer rather than from a terminating zero.
std::string key(const char* acip) {
  wxString w = nvtRootWindow::ACIP2Wylie(wxString::From8BitData(acip));
  wxCharBuffer b = w.To8BitData();
  return std::string(b.data(), b.length());
}

class DictAcip : public ::testing::Test {
protected:
  // Saves the working directory before changing it, so that the name passed to load resolves
  // inside the test data directory. One dictionary is loaded once and shared by every test of the
  // suite.
  static void SetUpTestSuite() {
    s_old = fs::current_path();
    fs::current_path(nvtTest::dataDir().ToStdString());
    s_dict = new nvtDictTibEng;
    s_dict->load("tibengdict_ZOTL");
  }
  // Deletes the shared dictionary, then returns to the directory saved at setup.
  static void TearDownTestSuite() {
    delete s_dict;
    fs::current_path(s_old);
  }
  static fs::path s_old;
  static nvtDictTibEng* s_dict;
};
fs::path DictAcip::s_old;
nvtDictTibEng* DictAcip::s_dict = nullptr;

// Words of a classical opening verse and homage, of the translators' opening
// formula, the common particles, and the spellings that the conversion changes.
TEST_F(DictAcip, WordsAreHeadwords) {
  const char* const words[] = {
      "GANG", "GIS", "RTEN CING 'BREL BAR 'BYUNG BA", "'GAG PA", "MED PA", "SKYE MED",
      "CHAD PA", "RTAG", "'ONG BA", "'GRO", "THA DAD", "DON", "MIN", "GCIG", "SPROS PA",
      "NYER ZHI", "ZHI", "BSTAN PA", "RDZOGS PA'I SANGS RGYAS", "SMRA BA", "RNAMS", "KYI",
      "DAM PA", "DE", "LA", "PHYAG 'TSAL LO", "BDE GSHEGS", "CHOS KYI SKU", "MNGA'",
      "SRAS BCAS", "DANG", "KUN", "GUS PAR", "SDOM", "'JUG PA", "LUNG BZHIN", "MDOR BSDUS",
      "BRJOD PAR BYA", "RGYA GAR SKAD DU", "BOD SKAD DU", "'JAM DPAL GZHON NUR GYUR PA",
      "SANGS RGYAS", "BYANG CHUB SEMS DPA'", "BLA MA", "CHOS", "DGE BA", "DGE 'DUN",
      "DKON MCHOG GSUM", "SEMS CAN", "SNYING RJE", "SHES RAB", "STONG PA NYID",
      "TSOGS", "TZONG KHA PA", "G-YAG", "MTSO", "RGYA MTSO", "TSE", "TSIG", "BTZUN PA",
      "RTZAM PA", "SEMS TZAM", "'TSOL", "'I", "'O", "RA", "GI", "GYI", "KYIS", "NAS",
      "LAS", "NI", "KYANG", "YANG", "TE", "STE", "CING", "ZHING", "SHING", "YIN", "YOD",
      "MED", "'DI", "NGA", "KHYOD", "KHO", "BKRA SHIS BDE LEGS", "THUGS RJE CHE"};
  for (const char* w : words) {
    // The trace shows each ACIP word beside its Wylie key, so a failure names both spellings.
    SCOPED_TRACE(std::string(w) + " -> " + key(w));
    nvtDictFindInfo r = s_dict->find(key(w));
    EXPECT_TRUE(r.found && r.exact);
    // A definition must begin with the headword itself followed by a tab, so the match must be at
    // position 0. A later position, or npos when the word is absent, fails.
    EXPECT_EQ(0u, s_dict->define(key(w)).find(key(w) + "\t"));
  }
}

// Growing a text syllable by syllable meets every shorter word as a layer.
TEST_F(DictAcip, LayersWhileAWordGrows) {
  struct Case {
    const char* text;
    // An exact match at each step is a layer.
    std::vector<std::string> layers;  // the exact words met, shortest first
  };
  const Case cases[] = {
      {"BYANG CHUB SEMS DPA' CHEN PO",
       {"byang", "byang chub", "byang chub sems", "byang chub sems dpa'",
        "byang chub sems dpa' chen po"}},
      {"SANGS RGYAS KYI ZHING", {"sangs", "sangs rgyas", "sangs rgyas kyi zhing"}},
      {"BLA MA RIN PO CHE", {"bla", "bla ma", "bla ma rin po che"}},
      {"DGE BA'I BSHES GNYEN", {"dge", "dge ba'i bshes gnyen"}},
      {"MYA NGAN LAS 'DAS PA", {"mya ngan", "mya ngan las 'das pa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    std::string syllable, text;
    std::vector<std::string> met;
    // Adds one syllable per step. For "DGE BA'I BSHES GNYEN" the text grows through "dge", then
    // "dge ba'i" and so on to the whole phrase.
    while (in >> syllable) {
      text += (text.empty() ? "" : " ") + syllable;
      nvtDictFindInfo r = s_dict->find(key(text.c_str()));
      if (r.exact) met.push_back(key(text.c_str()));
      // Stops when no word begins with the text, or when an exact match is the only word left,
      // since nothing longer can follow.
      if (!r.found || (r.exact && r.unique)) break;
    }
    EXPECT_EQ(c.layers, met);
  }
}

}  // namespace
