// Reading and laying out a 2 MB ACIP text in a real text window: the time
// from opening the file to the first complete layout.
// Run under a display (xvfb-run -a ./bench_acip_load).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include "nvtBenchACIPText.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/init.h>
#include <wx/log.h>
#include "app/nvtApp.h"
#include "files/nvtParseACIP.h"
#include "script/nvtFontManager.h"
#include "view/nvtTextWindow.h"

namespace {

void BM_LoadAndLayoutACIP(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  const wxString file = nvtBench::makeText(bytes);
  bool haveTable = false;
  nvtTextWindow* win = nvtBench::openTextWindow(&haveTable);

  for (auto _ : state) {
    state.PauseTiming();
    win->clear();
    state.ResumeTiming();
    nvtParseACIP reader;
    if (!reader.parse(file, *win)) state.SkipWithError("the text did not read");
    win->update();
  }
  state.counters["atoms"] = static_cast<double>(win->getText()->size());
  state.counters["rows"] = static_cast<double>(win->getTextManager()->getRows()->size());
  state.counters["kerned"] = haveTable ? 1 : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  nvtBench::closeTextWindow(win);
  wxRemoveFile(file);
}
BENCHMARK(BM_LoadAndLayoutACIP)->Arg(2 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
