// A click's whole word selection in the program's window: hit test, word
// bounds, dictionary layers and the definition shown in the pane, on a
// document of 1,000,000 atoms with a dictionary of 200,000 entries.
// Run under a display (xvfb-run -a ./bench_word_selection).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <wx/app.h>
#include <wx/utils.h>
#include "app/nvtApp.h"
#include "app/nvtRootWindow.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_select.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextSelector.h"
#include "view/nvtTextWindow.h"

namespace fs = std::filesystem;

namespace {

const char* const kSyllables[] = {
    "ka", "kha", "ga", "nga", "bla", "ma", "sangs", "rgyas", "byang", "chub", "sems", "dpa'", "chos",
    "kyi", "sku", "dge", "ba", "'dun", "bde", "gshegs", "pa", "thams", "cad", "mkhyen", "rin", "po",
    "che", "'jig", "rten", "snying", "rje", "shes", "rab", "stong", "nyid", "rdo", "lam", "rim"};
const std::size_t kEntries = 200000;
const int kAtoms = 1000000;
// The document repeats this line; its first word is four dictionary words long.
const char* const kLine = "BYANG CHUB SEMS DPA' RNAMS DANG BLA MA, SANGS RGYAS CHOS ";

// A generated dictionary in a scratch folder, loaded into the root window.
void loadDictionary(nvtRootWindow* root) {
  const fs::path dir = nvtBench::scratchFolder("nvtselbench");
  nvtBench::writeDictionary(dir, "bench",
                            nvtBench::randomWords({"byang", "byang chub", "byang chub sems", "byang chub sems dpa'",
                                                   "byang chub sems dpa' chen po", "sangs rgyas", "chos"},
                                                  kSyllables, kEntries));
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  root->getDictionary()->load("bench");
  fs::current_path(old);
  fs::remove_all(dir);  // the definitions file stays open
}

// The program's window with the document laid out and scrolled to its middle.
nvtTextWindow* window() {
  static nvtTextWindow* win = [] {
    // The document is built after the deferred start-up.
    nvtRootWindow* root = nvtBench::startProgram();
    loadDictionary(root);
    nvtTextWindow* w = root->getTextWindow();
    nvtGlyphStackerACIP* stacker = w->getGlyphStacker();
    for (int i = 0; static_cast<int>(w->getText()->size()) < kAtoms; ++i) {
      for (const char* p = kLine; *p; ++p) {
        nvtTextAtom a;
        a.setLetters(wxString(wxUniChar(*p)));
        a.setLanguage(nvtLANG_TIBETAN);
        stacker->addTextAtom(a);
      }
      stacker->stack();
    }
    w->setEditMode(nvtEM_LINK);
    w->update();
    w->Scroll(0, w->GetVirtualSize().y / 2 / 20);
    w->getTextManager()->calcVisibleTextRange(w->getViewRect());
    return w;
  }();
  return win;
}

// Document points on the first syllable of two lines in view.
std::vector<wxPoint> wordStarts(nvtTextWindow* w) {
  std::vector<wxPoint> points;
  const wxRect view = w->getViewRect();
  for (txtitr_t a = w->getTextManager()->getVisTxtRangeStart(); a != w->getText()->end() && points.size() < 2; ++a) {
    const wxRect r = a->getRect();
    if (a->getLetters() == "BYA" || a->getLetters() == "BYANG") {
      if (view.Contains(r.GetTopLeft()) && view.Contains(r.GetBottomRight()))
        points.push_back(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    }
  }
  return points;
}

void BM_ClickSelectsWord1M(benchmark::State& state) {
  nvtTextWindow* w = window();
  nvtSelectionManager* sel = w->getSelectionManager();
  const std::vector<wxPoint> points = wordStarts(w);
  if (points.size() < 2) {
    state.SkipWithError("no word in view");
    return;
  }
  int i = 0;
  std::size_t selected = 0;
  for (auto _ : state) {
    // Two words in turn, so that every click selects afresh.
    txtitr_t atom = w->getTextManager()->findTextAt(points[i++ % 2]);
    sel->begin(atom, false);
    sel->end();
    selected = sel->getSelector(0)->getText().length();
  }
  state.counters["atoms"] = static_cast<double>(w->getText()->size());
  state.counters["letters"] = static_cast<double>(selected);
  state.counters["layers"] = sel->getSelection(0) ? sel->getSelection(0)->getNumLayers() : 0;
}
BENCHMARK(BM_ClickSelectsWord1M)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
