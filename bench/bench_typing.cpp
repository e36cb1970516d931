// Typing one character in the middle of a document of 1,000,000 atoms: the
// insert at the text cursor plus the layout that the next idle event runs.
// Run under a display (xvfb-run -a ./bench_typing). One frame is 16 ms.
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <iterator>
#include <wx/frame.h>
#include "view/nvtTextWindow.h"

namespace {

void fill(nvtTextWindow& win, int atoms) {
  nvtTextManager& tm = *win.getTextManager();
  const char* english = "Translators work through long texts, line by line. ";
  const unsigned short tibetanCodes[][5] = {{0x41, 0, 0, 0, 0}, {0x52, 0x7A, 0, 0, 0},
                                            {0x63, 0, 0, 0, 0}, {0xA0, 0, 0, 0, 0}};
  const char* tibetanLetters[] = {"BSGRU", "B", "S", " "};
  int n = 0, t = 0, sentences = 0;
  while (n < atoms) {
    for (int i = 0; english[i] && n < atoms; ++i, ++n) {
      nvtTextAtom a;
      a.setLetters(wxString(english[i]));
      a.setLanguage(nvtLANG_ENGLISH);
      tm.addTextAtom(a);
    }
    for (int i = 0; i < 24 && n < atoms; ++i, ++n, ++t) {
      nvtTextAtom a;
      a.setLetters(tibetanLetters[t % 4]);
      a.setLanguage(nvtLANG_TIBETAN);
      a.setTibetanGlyphs(tibetanCodes[t % 4]);
      a.setUnstackable(false);
      a.setRenderWylie(false);
      tm.addTextAtom(a);
    }
    if (++sentences % 10 == 0 && n < atoms) {
      nvtTextAtom br;
      br.setLetters(" ");
      br.setCtrlChar(nvtCTRL_BREAK);
      tm.addTextAtom(br);
      ++n;
    }
  }
}

void BM_TypeOneCharacterMid1M(benchmark::State& state) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  fill(*win, 1000000);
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
