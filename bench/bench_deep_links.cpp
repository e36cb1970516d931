// Documents of deeply nested links, in a real text window, after "<e>": N
// links over distinct ranges ("<0 a" N times, then ">b" N times), over one
// letter ("<0 " N times, "a", ">" N times), sharing their first atom ("<0 "
// N - 1 times, "<0 a", then ">b" N times) and sharing their last atom ("<0 a"
// N times, ">" N times, "b"); numbered outermost first as the writer numbers
// them, two blocks a link ("<1 a<2 a ... >b>b ... <1 c<2 c ... >d>d ...") or
// one ("<1 a<2 a ... >b>b ..."); after "<t>", Tibetan ("<0 KA " N times,
// ">KHA " N times); and two blocks a link numbered innermost first, one in
// English with a line break at each level, one in Tibetan with a note.
// Opening one (read, layout, first paint), also when the caller did not mark
// the window for layout, and saving it; with 1,000 levels, a repaint and a
// click in link edit mode. Opening reports the process's peak memory so far
// (run one row alone to read a row's own).
// Run under a display (xvfb-run -a ./bench_deep_links).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include "nvtBenchNests.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <wx/event.h>
#include <wx/log.h>
#include <wx/utils.h>
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtLinkManager.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextWindow.h"

namespace {

using nvtBench::NestShape;
using Shape = NestShape;
using nvtBench::kDistinct;
using nvtBench::kOneLetter;
using nvtBench::kSharedStart;
using nvtBench::kSharedEnd;
using nvtBench::kTwoBlocksNumbered;
using nvtBench::kOneBlockNumbered;
using nvtBench::kTibetan;
using nvtBench::kMixed;

int paints = 0;

std::string document(Shape shape, int levels) { return nvtBench::nestDocument(shape, levels); }

// The document as a file, written once per shape and depth.
std::string file(Shape shape, int levels) {
  static std::map<std::pair<int, int>, std::string> files;
  static const std::filesystem::path dir = nvtBench::scratchFolder("nvt-deep-links");
  std::string& f = files[{shape, levels}];
  if (f.empty()) {
    f = (dir / ("deep-" + std::to_string(shape) + "-" + std::to_string(levels) + ".zyl")).string();
    std::ofstream(f, std::ios::binary) << document(shape, levels);
  }
  return f;
}

// As the root window does (clear, mark for update, read), or, unmarked, as a
// caller that only clears.
bool read(nvtTextWindow& win, Shape shape, int levels, bool marked = true) {
  win.clear();
  if (marked) win.setNeedsUpdate();
  nvtParseZyl reader;
  return reader.parse(wxString(file(shape, levels)), win);
}

void describe(benchmark::State& state, nvtTextWindow& win) {
  state.counters["atoms"] = static_cast<double>(win.getText()->size());
  state.counters["links"] = static_cast<double>(win.getLinkManager()->getHyperlinks().size());
}


// Reading the document, its layout and its first paint: the time until the
// window first answers. Arguments: the shape, the number of links, whether
// the caller marked the window for layout before the read.
void BM_OpenNested(benchmark::State& state) {
  wxLog::SetActiveTarget(new wxLogStderr);
  nvtTextWindow* win = nvtBench::openTextWindow();
  const Shape shape = Shape(state.range(0));
  const int levels = static_cast<int>(state.range(1));
  const bool marked = state.range(2) != 0;
  file(shape, levels);
  for (auto _ : state) {
    if (!read(*win, shape, levels, marked)) state.SkipWithError("the document did not read");
    win->update();
    win->Update();
  }
  describe(state, *win);
  state.counters["peakMB"] = nvtBench::peakMegabytes();
  if (win->getLinkManager()->getHyperlinks().size() != static_cast<size_t>(levels))
    state.SkipWithError("links were lost");
  nvtBench::closeTextWindow(win);
}
BENCHMARK(BM_OpenNested)
    ->ArgsProduct({{kDistinct, kOneLetter, kSharedStart, kSharedEnd, kTwoBlocksNumbered, kOneBlockNumbered, kTibetan,
                    kMixed},
                   {1000, 10000},
                   {1}})
    ->Args({kDistinct, 10000, 0})
    ->Unit(benchmark::kMillisecond);
// 100,000 levels, once each.
BENCHMARK(BM_OpenNested)
    ->ArgsProduct({{kDistinct, kOneLetter, kSharedStart, kSharedEnd, kTwoBlocksNumbered, kOneBlockNumbered, kTibetan,
                    kMixed},
                   {100000},
                   {1}})
    ->Args({kDistinct, 100000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Writing the document back: the brackets of every level.
void BM_SaveNested(benchmark::State& state) {
  wxLog::SetActiveTarget(new wxLogStderr);
  nvtTextWindow* win = nvtBench::openTextWindow();
  const Shape shape = Shape(state.range(0));
  const int levels = static_cast<int>(state.range(1));
  if (!read(*win, shape, levels)) state.SkipWithError("the document did not read");
  std::string written;
  for (auto _ : state) written = nvtSaveZyl().write(*win);
  if (written != document(shape, levels)) state.SkipWithError("the document was written otherwise");
  describe(state, *win);
  nvtBench::closeTextWindow(win);
}
BENCHMARK(BM_SaveNested)
    ->ArgsProduct({{kDistinct, kOneLetter, kSharedStart, kSharedEnd}, {10000}})
    ->Unit(benchmark::kMillisecond);

// One window per shape at 1,000 levels, the pointer over the middle of the
// first row (the link under it focused), loaded on first use and kept.
nvtTextWindow& window(Shape shape) {
  static nvtTextWindow* wins[2] = {nullptr, nullptr};
  if (!wins[shape]) {
    nvtTextWindow* win = wins[shape] = nvtBench::openTextWindow();
    win->Bind(wxEVT_PAINT, [](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    read(*win, shape, 1000);
    win->update();
    nvtBench::mouse(*win, wxEVT_MOTION, wxPoint(shape == kDistinct ? win->GetClientSize().x / 2 : 24, 20));
    // Until the window is on the screen and has painted once.
    paints = 0;
    for (int i = 0; i < 2000 && paints == 0; ++i) {
      wxYield();
      win->Update();
      wxMilliSleep(1);
    }
  }
  wxTheApp->SetTopWindow(wins[shape]->GetParent());
  return *wins[shape];
}

// A repaint of the whole window.
void BM_RepaintNested1000(benchmark::State& state) {
  nvtTextWindow& win = window(Shape(state.range(0)));
  paints = 0;
  for (auto _ : state) {
    win.Refresh();
    win.Update();
  }
  describe(state, win);
  state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RepaintNested1000)->Arg(kDistinct)->Arg(kOneLetter)->Unit(benchmark::kMillisecond);

// A click in link edit mode on the linked word, with the repaint it asks
// for; the selection it makes is removed (untimed) before the next.
void BM_ClickNested1000(benchmark::State& state) {
  const Shape shape = Shape(state.range(0));
  nvtTextWindow& win = window(shape);
  const wxPoint p(shape == kDistinct ? win.GetClientSize().x / 2 : 24, 20);
  paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int timed = paints;
    win.getSelectionManager()->clear();
    win.Update();
    paints = timed;
    state.ResumeTiming();
    nvtBench::click(win, p);
    win.Update();
  }
  if (win.getSelectionManager()->getNumSelectors() != 1) state.SkipWithError("nothing was selected");
  win.getSelectionManager()->clear();
  describe(state, win);
  state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClickNested1000)->Arg(kDistinct)->Arg(kOneLetter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
