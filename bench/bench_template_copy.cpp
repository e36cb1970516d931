// Copying the links of a ten-word template over a 1 MB document that holds
// 1,000 more places where the same Tibetan is followed by the same English;
// and copying a template of deeply nested links (over distinct ranges, one
// atom, a shared first atom, a shared last atom) onto three later places,
// the links' Tibetan blocks over one word or nested alike. Nested copies
// report the process's peak memory so far (run one row alone for its own).
// Run under a display (xvfb-run -a ./bench_template_copy).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include <memory>
#include <utility>
#include <vector>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextManager.h"
#include "view/nvtLinkCopier.h"
#include "view/nvtSearchManager.h"

namespace {

const int kAtoms = 1000000;
const int kRepetitions = 1000;
const char* const kWords[] = {"BYANG", "CHUB", "SEMS", "DPA'", "CHEN", "PO", "SNYING", "RJE", "CHOS", "SKU"};
const char* const kEnglish[] = {"awakening ", "mind ", "hero ", "great ", "compassionate ",
                                "one ", "dharma ", "body ", "of ", "light"};
const int kWordCount = 10;

struct Document {
  std::unique_ptr<nvtTextManager> tm = std::make_unique<nvtTextManager>(nullptr);
  std::unique_ptr<nvtLinkManager> links;
  std::unique_ptr<nvtSearchManager> search;
  std::vector<txtitr_t> tibetanWords;  // first atom of each template word
  std::vector<txtitr_t> englishWords;  // first and last atom of each English word
  std::vector<txtitr_t> englishEnds;

  void add(const wxString& letters, nvtLanguage_t language) {
    nvtTextAtom a;
    a.setLetters(letters);
    a.setLanguage(language);
    tm->addTextAtom(a);
  }
  // The Tibetan words and their English; the first pair's word positions are kept.
  void addPair(bool keep) {
    for (int w = 0; w < kWordCount; ++w) {
      add(kWords[w], nvtLANG_TIBETAN);
      if (keep) tibetanWords.push_back(std::prev(tm->getText()->end()));
      add(" ", nvtLANG_TIBETAN);
    }
    add(" ", nvtLANG_ENGLISH);
    for (int w = 0; w < kWordCount; ++w) {
      const wxString word(kEnglish[w]);
      const size_t letters = word.EndsWith(" ") ? word.length() - 1 : word.length();
      for (size_t i = 0; i < word.length(); ++i) {
        add(wxString(word[i]), nvtLANG_ENGLISH);
        if (keep && i == 0) englishWords.push_back(std::prev(tm->getText()->end()));
        if (keep && i + 1 == letters) englishEnds.push_back(std::prev(tm->getText()->end()));
      }
    }
    add(".", nvtLANG_ENGLISH);
    add(" ", nvtLANG_ENGLISH);
  }
  void addFiller(int atoms) {
    const char* english = "Translators work through long texts, line by line. ";
    const char* tibetan[] = {"BSGRUBS", " ", "KHA", " ", "GA", " ", "NGA", " "};
    for (int n = 0, i = 0; n < atoms; ++n, ++i) {
      if (i % 80 < 56)
        add(wxString(english[i % 52]), nvtLANG_ENGLISH);
      else
        add(tibetan[i % 8], nvtLANG_TIBETAN);
    }
  }
  Document() {
    addPair(true);
    const int pairAtoms = static_cast<int>(tm->getText()->size());
    const int filler = (kAtoms - (kRepetitions + 1) * pairAtoms) / (kRepetitions + 1);
    for (int r = 0; r < kRepetitions; ++r) {
      addFiller(filler);
      addPair(false);
    }
    addFiller(filler);
    links = std::make_unique<nvtLinkManager>(tm->getText());
    search = std::make_unique<nvtSearchManager>(tm->getText());
  }
  nvtHyperlink* link(txtitr_t tibFirst, txtitr_t tibLast, txtitr_t engFirst, txtitr_t engLast) {
    auto* h = new nvtHyperlink;
    auto* t = new nvtTextBlock_link(tm->getText());
    t->setRange(tibFirst, tibLast);
    h->pushBlock(t);
    auto* e = new nvtTextBlock_link(tm->getText());
    e->setRange(engFirst, engLast);
    h->pushBlock(e);
    links->addLink(h);
    return h;
  }
  // The whole passage and each of its words, linked to their English.
  void linkTemplate() {
    link(tibetanWords.front(), tibetanWords.back(), englishWords.front(), englishEnds.back());
    for (int w = 0; w < kWordCount; ++w)
      link(tibetanWords[w], tibetanWords[w], englishWords[w], englishEnds[w]);
  }
};

// Times copying the links of the template from first to before end, the
// template linked afresh (untimed) before each copy; the pairs copied.
template <class Doc>
int timeCopies(benchmark::State& state, Doc& doc, txtitr_t first, txtitr_t end) {
  int pairs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    doc.links->deleteAllLinks();
    doc.linkTemplate();
    state.ResumeTiming();
    pairs = nvtLinkCopier(doc.tm->getText(), doc.links.get(), doc.search.get()).copy(first, end);
  }
  return pairs;
}

void BM_CopyLinksFromTemplate1MB(benchmark::State& state) {
  static Document doc;
  const int pairs = timeCopies(state, doc, doc.tibetanWords.front(), std::next(doc.tibetanWords.back()));
  state.counters["atoms"] = static_cast<double>(doc.tm->getText()->size());
  state.counters["pairs"] = pairs;
  state.counters["links"] = static_cast<double>(doc.links->getHyperlinks().size());
}
BENCHMARK(BM_CopyLinksFromTemplate1MB)->Unit(benchmark::kMillisecond)->Iterations(10);

enum Shape { kDistinct = 0, kOneAtom = 1, kSharedStart = 2, kSharedEnd = 3 };

// A Tibetan passage and its English counterpart carrying N nested links,
// each an English block over distinct ranges, one atom, from one first atom
// or to one last atom, and a Tibetan block: the passage's one word, or
// nested as the English blocks are over a passage as long. Three more places
// hold the same Tibetan and English, English filler between.
struct NestedDocument {
  std::unique_ptr<nvtTextManager> tm = std::make_unique<nvtTextManager>(nullptr);
  std::unique_ptr<nvtLinkManager> links;
  std::unique_ptr<nvtSearchManager> search;
  std::vector<txtitr_t> tibetan, english;  // the template's atoms
  std::vector<std::pair<int, int>> ranges;  // each link's English block, innermost first
  bool tibetanNested;

  void add(const wxString& letters, nvtLanguage_t language) {
    nvtTextAtom a;
    a.setLetters(letters);
    a.setLanguage(language);
    tm->addTextAtom(a);
  }
  void addPassages(int atoms, bool keep) {
    const char* const words[] = {"BYANG", "CHUB", "SEMS"};
    for (int i = 0; i < (tibetanNested ? atoms : 1); ++i) {
      add(words[i % 3], nvtLANG_TIBETAN);
      if (keep) tibetan.push_back(std::prev(tm->getText()->end()));
    }
    for (int i = 0; i < atoms; ++i) {
      add(wxString(wxUniChar('a' + i % 26)), nvtLANG_ENGLISH);
      if (keep) english.push_back(std::prev(tm->getText()->end()));
    }
  }
  void addFiller() {
    const char* filler = "Translators work through long texts, line by line. ";
    for (int i = 0; filler[i]; ++i) add(wxString(filler[i]), nvtLANG_ENGLISH);
  }
  NestedDocument(Shape shape, int levels, bool nestedTibetan) : tibetanNested(nestedTibetan) {
    int atoms = levels;
    for (int k = 0; k < levels; ++k) {
      switch (shape) {
        case kDistinct:
          atoms = 2 * levels;
          ranges.emplace_back(levels - 1 - k, levels + k);
          break;
        case kOneAtom:
          atoms = 1;
          ranges.emplace_back(0, 0);
          break;
        case kSharedStart:
          ranges.emplace_back(0, k);
          break;
        case kSharedEnd:
          ranges.emplace_back(levels - 1 - k, levels - 1);
          break;
      }
    }
    addFiller();
    addPassages(atoms, true);
    for (int r = 0; r < 3; ++r) {
      addFiller();
      addPassages(atoms, false);
    }
    addFiller();
    links = std::make_unique<nvtLinkManager>(tm->getText());
    search = std::make_unique<nvtSearchManager>(tm->getText());
  }
  // A block over passage[first..last] of link h (a new one when null).
  nvtHyperlink* block(nvtHyperlink* h, const std::vector<txtitr_t>& passage, int first, int last) {
    nvtTempLink r;
    r.search_from = std::prev(passage[first]);
    r.offset = 0;
    r.start = 0;
    r.end = last - first;
    return links->addLink(h, r);
  }
  // Every link of the template, innermost first, as a document is read.
  void linkTemplate() {
    for (const auto& [first, last] : ranges)
      block(tibetanNested ? block(nullptr, tibetan, first, last) : block(nullptr, tibetan, 0, 0), english, first,
            last);
  }
};

// Copying N nested links of a template onto three later places. Arguments:
// the shape, the number of links, whether the Tibetan blocks nest too.
void BM_CopyNestedTemplate(benchmark::State& state) {
  NestedDocument doc(Shape(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  const int pairs = timeCopies(state, doc, doc.tibetan.front(), std::next(doc.tibetan.back()));
  const size_t expected = 4 * doc.ranges.size();
  if (pairs != 3 || doc.links->getHyperlinks().size() != expected) state.SkipWithError("links were not copied");
  state.counters["atoms"] = static_cast<double>(doc.tm->getText()->size());
  state.counters["links"] = static_cast<double>(doc.links->getHyperlinks().size());
  state.counters["peakMB"] = nvtBench::peakMegabytes();
}
BENCHMARK(BM_CopyNestedTemplate)
    ->ArgsProduct({{kDistinct, kOneAtom, kSharedStart, kSharedEnd}, {10000, 30000}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
