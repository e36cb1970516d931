// Memory of a whole volume: reading and laying out a 2 MB ACIP text in a real
// text window, reported per atom above the program's empty start (the window
// shown, the kerning table loaded, no document). Runs once per process, since
// the peak is the process's own high-water mark.
// Run under a display (xvfb-run -a ./bench_memory).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include "nvtBenchACIPText.h"
#include <fstream>
#include <malloc.h>
#include <string>
#include "files/nvtParseACIP.h"
#include "view/nvtTextWindow.h"

namespace {

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS"), 0 when unknown.
double statusBytes(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, field.size() + 1, field + ":") == 0) return 1024.0 * std::stod(line.substr(field.size() + 1));
  return 0;
}

// Starts a new high-water mark at the present resident size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double heapInUse() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_PeakMemoryPerAtom(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  const wxString file = nvtBench::makeText(bytes);
  nvtTextWindow* win = nvtBench::openTextWindow();
  win->update();
  wxYield();

  double peak = 0, heap = 0, atoms = 0;
  for (auto _ : state) {
    malloc_trim(0);
    resetPeak();
    const double rssEmpty = statusBytes("VmRSS");
    const double heapEmpty = heapInUse();
    nvtParseACIP reader;
    if (!reader.parse(file, *win)) state.SkipWithError("the text did not read");
    win->update();
    peak = statusBytes("VmHWM") - rssEmpty;
    heap = heapInUse() - heapEmpty;
    atoms = static_cast<double>(win->getText()->size());
    state.PauseTiming();
    win->clear();
    state.ResumeTiming();
  }
  state.counters["atoms"] = atoms;
  state.counters["peakMB"] = peak / (1 << 20);
  state.counters["peakPerAtom"] = peak / atoms;
  state.counters["heapPerAtom"] = heap / atoms;
  state.counters["atomBytes"] = sizeof(nvtTextAtom);
  nvtBench::closeTextWindow(win);
  wxRemoveFile(file);
}
BENCHMARK(BM_PeakMemoryPerAtom)->Arg(2 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
