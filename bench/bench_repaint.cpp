// One full repaint of the visible part of a document whose only line is
// 1,000,000 atoms long (shads without a space, so the layout cannot wrap it),
// in a real text window. Run under a display (xvfb-run -a ./bench_repaint).
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <wx/frame.h>
#include "model/nvtTextManager.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace {

void BM_RepaintOneLineOfAMillionAtoms(benchmark::State& state) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  wxYield();
  nvtGlyphStackerACIP* stacker = win->getGlyphStacker();
  stacker->loadKerningTable(wxString(NVT_BENCH_DATA_DIR) + "/ACIP.kt");
  nvtTextAtom shad;
  shad.setLanguage(nvtLANG_TIBETAN);
  shad.setLetters(",");
  for (int i = 0; i < 1000000; ++i) stacker->addTextAtom(shad);
  stacker->stack();
  win->update();

  int paints = 0;
  win->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    ++paints;
    e.Skip();
  });
  for (auto _ : state) {
    win->Refresh();
    win->Update();
  }
  state.counters["atoms"] = static_cast<double>(win->getText()->size());
  state.counters["rows"] = static_cast<double>(win->getTextManager()->getRows()->size());
  state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
  frame->Destroy();
  wxYield();
}
BENCHMARK(BM_RepaintOneLineOfAMillionAtoms)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
