// A document whose only line is 1,000,000 atoms long (shads without a space,
// so the layout cannot wrap it), in a real text window: one full repaint of
// the visible part, and a hit test at the right edge of the view.
// Run under a display (xvfb-run -a ./bench_repaint).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include "model/nvtTextManager.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace {

int paints = 0;

nvtTextWindow& longLine() {
  static nvtTextWindow* win = [] {
    nvtTextWindow* w = nvtBench::openTextWindow();
    nvtGlyphStackerACIP* stacker = w->getGlyphStacker();
    nvtTextAtom shad;
    shad.setLanguage(nvtLANG_TIBETAN);
    shad.setLetters(",");
    for (int i = 0; i < 1000000; ++i) stacker->addTextAtom(shad);
    stacker->stack();
    w->update();
    w->Bind(wxEVT_PAINT, [](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    return w;
  }();
  return *win;
}

void BM_RepaintOneLineOfAMillionAtoms(benchmark::State& state) {
  nvtTextWindow& win = longLine();
  paints = 0;
  for (auto _ : state) {
    win.Refresh();
    win.Update();
  }
  state.counters["atoms"] = static_cast<double>(win.getText()->size());
  state.counters["rows"] = static_cast<double>(win.getTextManager()->getRows()->size());
  state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RepaintOneLineOfAMillionAtoms)->Unit(benchmark::kMillisecond);

void BM_HitTestOnALineOfAMillionAtoms(benchmark::State& state) {
  nvtTextWindow& win = longLine();
  nvtTextManager& tm = *win.getTextManager();
  const wxRect view = win.getViewRect();
  const wxPoint p(view.GetRight() - 5, view.y + 20);
  for (auto _ : state) benchmark::DoNotOptimize(tm.findTextAt(p));
}
BENCHMARK(BM_HitTestOnALineOfAMillionAtoms)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
