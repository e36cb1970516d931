// Layout and hit-test speed on a document of 1,000,000 atoms of mixed languages.
// Run under a display (xvfb-run -a ./bench_layout): fonts are measured for real.
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include <cstdlib>
#include <memory>
#include <wx/app.h>
#include <wx/init.h>
#include "app/nvtApp.h"
#include "model/nvtTextManager.h"
#include "script/nvtFontManager.h"

namespace {

// Builds the text manager with a null argument and fills it through fillMixed with the given
// number of atoms of mixed languages, passing nvtCTRL_PARAGRAPH.
std::unique_ptr<nvtTextManager> makeDocument(int atoms) {
  auto tm = std::make_unique<nvtTextManager>(nullptr);
  nvtBench::fillMixed(*tm, atoms, nvtCTRL_PARAGRAPH);
  return tm;
}

nvtTextManager& document() {
  // Built once and shared by all four benchmarks, so a Wylie toggle left by one benchmark stays in
  // place for those that run after it.
  static std::unique_ptr<nvtTextManager> doc = makeDocument(1000000);
  return *doc;
}

void BM_Layout1M(benchmark::State& state) {
  nvtTextManager& tm = document();
  // An untimed first layout at width 800, so the loop times the layout of a document already
  // arranged once.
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
    // x runs from 21 to 780 and y over the 600 pixels below view.y; the steps 37 and 53 scatter
    // the points, e.g. i = 1 gives (58, view.y + 53).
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
