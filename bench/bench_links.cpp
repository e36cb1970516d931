// Link building and link search on a document of 1,000,000 atoms: 20,000 link
// blocks made from counted records through addLink (as the document reader
// makes them: phrase links with a word link nested inside, each joined to its
// English), and one search of the Tibetan index over them.
// Run under a display (xvfb-run -a ./bench_links).
#include <benchmark/benchmark.h>
#include "nvtBenchMain.h"
#include <memory>
#include <vector>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextManager.h"

namespace {

constexpr int kSegment = 200;  // atoms per linked passage and its English
constexpr int kAtoms = 1000000;
constexpr int kWords = 50;     // distinct Tibetan words linked

struct Document {
  std::unique_ptr<nvtTextManager> tm = std::make_unique<nvtTextManager>(nullptr);
  std::vector<txtitr_t> atoms;
  // Per hyperlink: the records of its Tibetan and its English block.
  std::vector<std::pair<nvtTempLink, nvtTempLink>> links;
};

// The record of a block over atoms first..last, counted from the atom before it.
nvtTempLink record(Document& d, int first, int last) {
  nvtTempLink r;
  r.search_from = d.atoms[first - 1];
  r.offset = first;
  r.start = first;
  r.end = last;
  return r;
}

Document& document() {
  static Document d = [] {
    Document d;
    const char* syllables[] = {"KA", "KHA", "GA", "NGA", "CA", "CHA", "JA", "NYA"};
    for (int n = 0; n < kAtoms; ++n) {
      nvtTextAtom a;
      const int at = n % kSegment;
      if (at < 100) {
        // Tibetan: a word every four atoms, its stacks drawn from the word's number
        const int word = (n / kSegment + at / 4) % kWords;
        a.setLetters(at % 4 == 3 ? wxString(" ") : wxString(syllables[(word + at % 4) % 8]));
        a.setLanguage(nvtLANG_TIBETAN);
      } else {
        a.setLetters(wxString(wxUniChar('a' + n % 26)));
        a.setLanguage(nvtLANG_ENGLISH);
      }
      d.tm->addTextAtom(a);
    }
    for (txtitr_t a = d.tm->getText()->begin(); a != d.tm->getText()->end(); ++a) d.atoms.push_back(a);
    // per passage: the phrase (atoms 4..59) with its English (110..189), and a
    // word nested in it (atoms 8..10) with its English word (120..125)
    for (int base = 0; base < kAtoms; base += kSegment) {
      d.links.push_back({record(d, base + 4, base + 59), record(d, base + 110, base + 189)});
      d.links.push_back({record(d, base + 8, base + 10), record(d, base + 120, base + 125)});
    }
    return d;
  }();
  return d;
}

void BM_AddLink20000Blocks(benchmark::State& state) {
  Document& d = document();
  nvtLinkManager lm(d.tm->getText());
  for (auto _ : state) {
    for (auto& [tibetan, english] : d.links) {
      nvtHyperlink* h = lm.addLink(nullptr, tibetan);
      lm.addLink(h, english);
    }
    state.PauseTiming();
    lm.deleteAllLinks();
    state.ResumeTiming();
  }
  state.counters["blocks"] = static_cast<double>(2 * d.links.size());
  state.counters["atoms"] = static_cast<double>(d.atoms.size());
}
BENCHMARK(BM_AddLink20000Blocks)->Unit(benchmark::kMillisecond);

void BM_SearchLinks(benchmark::State& state) {
  Document& d = document();
  nvtLinkManager lm(d.tm->getText());
  for (auto& [tibetan, english] : d.links) lm.addLink(lm.addLink(nullptr, tibetan), english);
  // the text of one nested word, and of one phrase
  const wxString word = d.atoms[8]->getLetters() + d.atoms[9]->getLetters() + d.atoms[10]->getLetters();
  int hits = 0;
  for (auto _ : state) {
    hits = lm.searchLinks(word, nvtLANG_TIBETAN);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
  state.counters["indexed"] = static_cast<double>(lm.getSearchMapSize());
}
BENCHMARK(BM_SearchLinks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
