// Reading and laying out a 2 MB ACIP text in a real text window: the time
// from opening the file to the first complete layout.
// Run under a display (xvfb-run -a ./bench_acip_load).
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include "app/nvtApp.h"
#include "files/nvtParseACIP.h"
#include "script/nvtFontManager.h"
#include "view/nvtTextWindow.h"

namespace {

// A page of ACIP text with the usual furniture: folio markers, comments,
// section marks and ordinary line ends.
const char* kSample =
    "@001B [TITLE PAGE] *,,BCOM LDAN 'DAS MA SHES RAB KYI PHA ROL TU PHYIN PA'I SNYING PO,\n"
    "RGYA GAR SKAD DU, BHA GA BA TI PRADZNYA PA RA MI TA HRI DA YA, BOD SKAD DU,\n"
    "'DI SKAD BDAG GIS THOS PA'I DUS GCIG NA, BCOM LDAN 'DAS RGYAL PO'I KHAB NA BYA RGOD\n"
    "PHUNG PO'I RI LA DGE SLONG GI DGE 'DUN CHEN PO DANG, BYANG CHUB SEMS DPA'I DGE 'DUN\n"
    "CHEN PO DANG THABS GCIG TU BZHUGS TE, DE'I TSHE BCOM LDAN 'DAS ZAB MO SNANG BA ZHES\n"
    "BYA BA'I CHOS KYI RNAM GRANGS KYI TING NGE 'DZIN LA SNYOMS PAR ZHUGS SO, @002A\n"
    "YANG DE'I TSHE BYANG CHUB SEMS DPA' SEMS DPA' CHEN PO 'PHAGS PA SPYAN RAS GZIGS DBANG\n"
    "PHYUG SHES RAB KYI PHA ROL TU PHYIN PA ZAB MO'I SPYOD PA NYID LA RNAM PAR BLTA ZHING,\n"
    "PHUNG PO LNGA PO DE DAG LA YANG RANG BZHIN GYIS STONG PAR RNAM PAR BLTA'O, [NOTE: 12]\n"
    "*DE NAS SANGS RGYAS KYI MTHUS, TSHE DANG LDAN PA SHA RI'I BU DANG 1234 BRGYAD GSUM,\n";

wxString makeText(size_t bytes) {
  const wxString name = wxFileName::CreateTempFileName("nvt-acip");
  std::string page(kSample);
  FILE* f = std::fopen(name.fn_str(), "wb");
  if (!f) return wxString();
  for (size_t written = 0; written < bytes; written += page.size())
    std::fwrite(page.data(), 1, page.size(), f);
  std::fclose(f);
  return name;
}

void BM_LoadAndLayoutACIP(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  const wxString file = makeText(bytes);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  wxYield();
  const bool haveTable =
      win->getGlyphStacker()->loadKerningTable(wxString(NVT_BENCH_DATA_DIR) + "/ACIP.kt");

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
  frame->Destroy();
  wxYield();
  wxRemoveFile(file);
}
BENCHMARK(BM_LoadAndLayoutACIP)->Arg(2 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
