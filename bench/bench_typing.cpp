// Typing one character in the middle of a document of 1,000,000 atoms: the
// insert at the text cursor plus the layout that the next idle event runs.
// Run under a display (xvfb-run -a ./bench_typing). One frame is 16 ms.
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include <iterator>
#include <wx/frame.h>
#include "view/nvtTextWindow.h"

namespace {

void BM_TypeOneCharacterMid1M(benchmark::State& state) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  nvtBench::fillMixed(*win->getTextManager(), 1000000, nvtCTRL_BREAK);
  win->setEditMode(nvtEM_TEXT);
  win->update();
  nvtEditManager& em = *win->getEditManager();
  em.setCursor(std::next(win->getText()->begin(), 500000), true, true, true);
  for (auto _ : state) {
    em.insertChar('x');
    win->setNeedsUpdate();
    win->update();  // what the next idle event does
  }
  state.counters["atoms"] = static_cast<double>(win->getText()->size());
  frame->Destroy();
  wxTheApp->ProcessIdle();
}
BENCHMARK(BM_TypeOneCharacterMid1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
