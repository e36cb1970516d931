// Reading and writing a 2 MB hypertext document with 20,000 hyperlinks
// (nested Tibetan and English blocks and linked notes) in a real text window.
// Run under a display (xvfb-run -a ./bench_zyl).
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <cstdio>
#include <string>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtLinkManager.h"
#include "view/nvtTextWindow.h"

namespace {

const size_t kBytes = 2 << 20;
const int kLinks = 20000;

// One verse with three hyperlinks: the Tibetan line, two words inside it, their
// English, and a note on the verse; padded so that the whole document has
// kLinks links in kBytes bytes.
std::string makeDocument(bool withLinks) {
  const int verses = (kLinks + 2) / 3;
  const size_t each = kBytes / verses;
  std::string doc;
  for (int v = 0; v < verses; ++v) {
    const std::string a = std::to_string(3 * v + 1), b = std::to_string(3 * v + 2),
                      c = std::to_string(3 * v + 3);
    const size_t before = doc.size();
    if (withLinks) {
      doc += "<t><" + a + " <" + b + " SANGS RGYAS> <" + c + " CHOS>> DANG DGE 'DUN LA PHYAG 'TSHAL LO,\n";
      doc += "<e><" + a + " to the <" + b + " Buddha>, the <" + c + " Dharma> and the Sangha I bow>";
      doc += "<!" + a + " a note on the verse>";
    } else {
      doc += "<t>SANGS RGYAS CHOS DANG DGE 'DUN LA PHYAG 'TSHAL LO,\n";
      doc += "<e>to the Buddha, the Dharma and the Sangha I bow<!a note on the verse>";
    }
    while (doc.size() - before + 2 < each) doc += " again";
    doc += "\n\n";
  }
  return doc;
}

// One window for every benchmark: the program ends when its last frame goes.
nvtTextWindow* textWindow() {
  static nvtTextWindow* win = nullptr;
  if (!win) {
    // Messages of the toolkit go to the terminal, not to a dialog.
    wxLog::SetActiveTarget(new wxLogStderr);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
    win = new nvtTextWindow(frame, wxID_ANY);
    frame->Show();
    wxYield();
    win->getGlyphStacker()->loadKerningTable(wxString(NVT_BENCH_DATA_DIR) + "/ACIP.kt");
  }
  return win;
}

struct fixture {
  explicit fixture(bool withLinks = true) : win(textWindow()) {
    doc = wxFileName::CreateTempFileName("nvt-zyl");
    const std::string text = makeDocument(withLinks);
    bytes = text.size();
    FILE* f = std::fopen(doc.fn_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    copy = doc + ".saved.zyl";
    win->clear();
  }
  ~fixture() {
    win->clear();
    wxRemoveFile(doc);
    wxRemoveFile(copy);
  }
  wxString doc, copy;
  size_t bytes = 0;
  nvtTextWindow* win;
};

void BM_ReadZyl(benchmark::State& state) {
  fixture fx(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    // As the root window does before it reads.
    fx.win->clear();
    fx.win->setNeedsUpdate();
    state.ResumeTiming();
    nvtParseZyl reader;
    if (!reader.parse(fx.doc, *fx.win)) state.SkipWithError("the document did not read");
  }
  state.counters["atoms"] = static_cast<double>(fx.win->getText()->size());
  state.counters["links"] = static_cast<double>(fx.win->getLinkManager()->getHyperlinks().size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.bytes));
}
// Argument 1: with the links; 0: the same text without them, for comparison.
BENCHMARK(BM_ReadZyl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteZyl(benchmark::State& state) {
  fixture fx;
  nvtParseZyl reader;
  if (!reader.parse(fx.doc, *fx.win)) state.SkipWithError("the document did not read");
  for (auto _ : state) {
    if (!nvtSaveZyl().save(fx.copy, *fx.win)) state.SkipWithError("the document was not saved");
  }
  state.counters["links"] = static_cast<double>(fx.win->getLinkManager()->getHyperlinks().size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.bytes));
}
BENCHMARK(BM_WriteZyl)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
