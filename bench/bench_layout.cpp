// Layout and hit-test speed on a document of 1,000,000 atoms of mixed languages.
// Run under a display (xvfb-run -a ./bench_layout): fonts are measured for real.
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <cstdlib>
#include <memory>
#include <wx/app.h>
#include <wx/init.h>
#include "app/nvtApp.h"
#include "model/nvtTextManager.h"
#include "script/nvtFontManager.h"

namespace {

std::unique_ptr<nvtTextManager> makeDocument(int atoms) {
  auto tm = std::make_unique<nvtTextManager>(nullptr);
  const char* english = "Translators work through long texts, line by line. ";
  const unsigned short tibetanCodes[][5] = {{0x41, 0, 0, 0, 0}, {0x52, 0x7A, 0, 0, 0},
                                            {0x63, 0, 0, 0, 0}, {0xA0, 0, 0, 0, 0}};
  const char* tibetanLetters[] = {"BSGRU", "B", "S", " "};
  int n = 0, e = 0, t = 0;
  while (n < atoms) {
    // a sentence of English, then a few Tibetan syllables, paragraph ends now and then
    for (int i = 0; english[i] && n < atoms; ++i, ++n) {
      nvtTextAtom a;
      a.setLetters(wxString(english[i]));
      a.setLanguage(nvtLANG_ENGLISH);
      tm->addTextAtom(a);
    }
    for (int i = 0; i < 24 && n < atoms; ++i, ++n, ++t) {
      nvtTextAtom a;
      a.setLetters(tibetanLetters[t % 4]);
      a.setLanguage(nvtLANG_TIBETAN);
      // as the glyph stacker leaves a stack it found
      a.setTibetanGlyphs(tibetanCodes[t % 4]);
      a.setUnstackable(false);
      a.setRenderWylie(false);
      tm->addTextAtom(a);
    }
    if (++e % 10 == 0 && n < atoms) {
      nvtTextAtom p;
      p.setLetters(" ");
      p.setCtrlChar(nvtCTRL_PARAGRAPH);
      tm->addTextAtom(p);
      ++n;
    }
  }
  return tm;
}

nvtTextManager& document() {
  static std::unique_ptr<nvtTextManager> doc = makeDocument(1000000);
  return *doc;
}

void BM_Layout1M(benchmark::State& state) {
  nvtTextManager& tm = document();
  tm.arrangeText(800);
  for (auto _ : state) benchmark::DoNotOptimize(tm.arrangeText(800));
  state.counters["atoms"] = static_cast<double>(tm.getText()->size());
  state.counters["rows"] = static_cast<double>(tm.getRows()->size());
}
BENCHMARK(BM_Layout1M)->Unit(benchmark::kMillisecond);

void BM_LayoutAfterWylieToggle1M(benchmark::State& state) {
  nvtTextManager& tm = document();
  for (auto _ : state) {
    tm.toggleWylieMode();
    benchmark::DoNotOptimize(tm.arrangeText(800));
  }
}
BENCHMARK(BM_LayoutAfterWylieToggle1M)->Unit(benchmark::kMillisecond);

void BM_HitTest1M(benchmark::State& state) {
  nvtTextManager& tm = document();
  int height = tm.arrangeText(800);
  // a view in the middle of the document
  wxRect view(0, height / 2, 801, 601);
  tm.calcVisibleTextRange(view);
  int i = 0;
  for (auto _ : state) {
    wxPoint p(21 + (i * 37) % 760, view.y + (i * 53) % 600);
    benchmark::DoNotOptimize(tm.findTextAt(p));
    ++i;
  }
}
BENCHMARK(BM_HitTest1M);

void BM_VisibleRange1M(benchmark::State& state) {
  nvtTextManager& tm = document();
  int height = tm.arrangeText(800);
  for (auto _ : state) tm.calcVisibleTextRange(wxRect(0, height / 2, 801, 601));
}
BENCHMARK(BM_VisibleRange1M)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
