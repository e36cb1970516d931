// Stacking throughput: MB of ACIP text per second, handed letter by letter to
// the glyph stacker of a real text manager, with the generated kerning table.
// Run under a display (xvfb-run -a ./bench_stacker): atoms are measured for real.
// BM_TextManagerOnly appends the same atoms without the stacker: the gap
// between the two is the stacker's own share. NVT_BENCH_NO_BUNDLED_FONT=1
// measures the Wylie mode (no Tibetan font).
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/init.h>
#include "app/nvtApp.h"
#include "model/nvtTextManager.h"
#include "script/nvtFontManager.h"
#include "script/nvtGlyphStackerACIP.h"

namespace {

// About 1 MB of classical-looking ACIP: prose syllables, verse lines of
// seven syllables, shads, numbers and a few Sanskrit names.
std::string makeText(size_t bytes) {
  static const char* const syllables[] = {
      "BSGRUBS", "SKYES", "RGYAL", "BKRA", "SHIS", "G-YAG", "DGONGS", "BRGYAD", "'BRAS",
      "BA'I",    "GYI",   "KYI",   "NI",   "DANG", "LA",    "PA",    "PO",     "MA",
      "SANGS",   "RGYAS", "CHOS",  "KYANG", "BYANG", "CHUB", "SEMS",  "DPA'",   "THAMS",
      "CAD",     "MKHYEN", "'GRO", "BA",   "RNAMS", "KYIS",  "YIN",   "NO",     "LTAR",
      "BDAG",    "GZHAN", "DON",   "DU",   "BLA",   "MA",    "MCHOD", "DE",     "BZHIN",
      "GSHEGS",  "SGRUB", "ZHES",  "BYA",  "BAR",   "'DI",   "SKAD",  "BSTAN",  "BCOS",
      "PAN+DI",  "TA",    "OM",    "MA",   "NI",    "PAD+ME", "HUM",  "SHES",   "RAB",
      "PHA",     "ROL",   "TU",    "PHYIN", "MDO",  "SDE",   "RGYUD", "'DZIN",  "DBANG",
  };
  const size_t n = sizeof syllables / sizeof *syllables;
  std::string s;
  s.reserve(bytes + 64);
  unsigned int seed = 2024;
  int inLine = 0;
  while (s.size() < bytes) {
    seed = seed * 1103515245u + 12345u;
    s += syllables[(seed >> 16) % n];
    if (++inLine == 7) {
      s += " , ";
      if ((seed & 0xF0) == 0) s += "1959 ";
      inLine = 0;
    } else {
      s += ' ';
    }
  }
  return s;
}

const std::string& text() {
  static const std::string t = makeText(1 << 20);
  return t;
}

void BM_StackACIP(benchmark::State& state) {
  nvtTextManager tm(nullptr);
  nvtGlyphStackerACIP* st = tm.getGlyphStacker();
  wxString table = wxString(NVT_BENCH_DATA_DIR) + "/ACIP.kt";
  if (!st->loadKerningTable(table)) {
    state.SkipWithError("no ACIP.kt beside the program");
    return;
  }
  // One prepared atom per byte, as a reader would hand them over.
  std::vector<nvtTextAtom> letters(256);
  for (int b = 0; b < 256; ++b) {
    letters[b].setLanguage(nvtLANG_TIBETAN);
    letters[b].setLetters(wxString(wxUniChar(static_cast<unsigned int>(b))));
  }

  const std::string& t = text();
  size_t atoms = 0;
  for (auto _ : state) {
    for (unsigned char c : t) st->addTextAtom(letters[c]);
    st->stack();
    state.PauseTiming();
    atoms = tm.getText()->size();
    tm.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
  state.counters["atoms"] = static_cast<double>(atoms);
  // Share of atoms that found no key (drawn in Wylie), and the display mode.
  size_t wylie = 0;
  {
    for (unsigned char c : t) st->addTextAtom(letters[c]);
    st->stack();
    for (const nvtTextAtom& x : *tm.getText()) wylie += x.isUnstackable();
    tm.clear();
  }
  state.counters["unkeyed"] = static_cast<double>(wylie) / static_cast<double>(atoms);
  state.counters["wylieMode"] = tm.isTextInWylieMode();
}
BENCHMARK(BM_StackACIP)->Unit(benchmark::kMillisecond);

// The floor: the very atoms that the stacker makes, appended to a text
// manager directly. The difference to BM_StackACIP is the stacker's own cost.
void BM_TextManagerOnly(benchmark::State& state) {
  std::vector<nvtTextAtom> atoms;
  {
    nvtTextManager tm(nullptr);
    nvtGlyphStackerACIP* st = tm.getGlyphStacker();
    if (!st->loadKerningTable(wxString(NVT_BENCH_DATA_DIR) + "/ACIP.kt")) {
      state.SkipWithError("no ACIP.kt beside the program");
      return;
    }
    for (unsigned char c : text()) {
      nvtTextAtom a;
      a.setLanguage(nvtLANG_TIBETAN);
      a.setLetters(wxString(wxUniChar(static_cast<unsigned int>(c))));
      st->addTextAtom(a);
    }
    st->stack();
    atoms.assign(tm.getText()->begin(), tm.getText()->end());
  }
  nvtTextManager tm(nullptr);
  for (auto _ : state) {
    for (nvtTextAtom& a : atoms) tm.addTextAtom(a);
    state.PauseTiming();
    tm.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text().size()));
}
BENCHMARK(BM_TextManagerOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Keep freed memory in the heap: each iteration frees the atoms of the
  // last one, and handing those pages back to the system only to fault them
  // in again would measure the kernel rather than the stacker.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 256 << 20);
  return nvtBenchMain(argc, argv);
}
