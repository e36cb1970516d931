// Dictionary speed on a generated word list of 200,000 entries: one prefix
// look-up, the longest-word search of a six-syllable word, loading, defining.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dictionary/nvtDictTibEng.h"
#include "nvtBenchBuilders.h"

namespace fs = std::filesystem;

namespace {

// The syllables nvtBench::randomWords draws on, with the seeds below, to build the generated word
// list.
const char* const kSyllables[] = {
    "ka", "kha", "ga", "nga", "bla", "ma", "sangs", "rgyas", "byang", "chub", "sems",
    "dpa'", "chos", "kyi", "sku", "dge", "ba", "'dun", "bde", "gshegs", "pa", "thams",
    "cad", "mkhyen", "rin", "po", "che", "'jig", "rten", "snying", "rje", "shes", "rab",
    "stong", "nyid", "rdo", "lam", "rim", "bstan", "bcos", "mdo", "sde", "rgyud", "dbang",
    "lung", "khrid", "'od", "gsal", "zla", "nyi", "skar", "mtsho", "ri", "gangs", "bod",
    "yig", "dpe", "tshig", "don", "ming", "ngag", "yid", "lus", "g.yag"};
// The entry count handed to randomWords; BM_Load200k also reports it as its "entries" counter.
const std::size_t kEntries = 200000;
// Each of its six growing prefixes becomes a seed, so every one of them is an entry in the
// generated list.
const std::vector<std::string> kSixSyllables = {"byang", "chub", "sems", "dpa'", "chen", "po"};

// Joins the first n syllables with single spaces: n = 2 gives "byang chub", n = 0 an empty string;
// n must not exceed syl.size().
std::string join(const std::vector<std::string>& syl, std::size_t n) {
  std::string w;
  for (std::size_t i = 0; i < n; ++i) w += (i ? " " : "") + syl[i];
  return w;
}

// Writes bench/bench.wrd and .def into a scratch folder, once per run, and
// makes that folder the working directory.
class Generated {
public:
  // The folder is made the working directory only after the files are written, so that a later
  // load("bench") finds them by a relative name.
  Generated() {
    _dir = nvtBench::scratchFolder("nvtdictbench");
    std::set<std::string> seeds;
    for (std::size_t n = 1; n <= kSixSyllables.size(); ++n) seeds.insert(join(kSixSyllables, n));
    const std::set<std::string> words = nvtBench::randomWords(seeds, kSyllables, kEntries);
    nvtBench::writeDictionary(_dir, "bench", words);
    _words.assign(words.begin(), words.end());
    fs::current_path(_dir);
  }
  // The error_code form keeps a failed removal from throwing while the static instance is
  // destroyed at exit.
  ~Generated() {
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  const std::vector<std::string>& words() const { return _words; }

private:
  fs::path _dir;
  std::vector<std::string> _words;
};

Generated& generated() {
  static Generated g;
  return g;
}

nvtDictTibEng& loaded() {
  // Called first so that the working directory is set before load("bench") runs.
  generated();
  static nvtDictTibEng* d = [] {
    auto* x = new nvtDictTibEng;
    x->load("bench");
    return x;
  }();
  return *d;
}

// Keys as the word selection sends them: whole words and their syllable prefixes.
std::vector<std::string> sampleKeys() {
  const auto& words = generated().words();
  // The fixed seed 777 gives the same keys on every run.
  std::mt19937 rng(777);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::vector<std::string> keys;
  // A power of two, so the benchmarks' i++ & 4095 wraps around the keys without a modulo.
  for (int i = 0; i < 4096; ++i) {
    std::string w = words[pick(rng)];
    // If the word has no space, find returns npos and substr keeps the whole word.
    if (i % 2) w = w.substr(0, w.find(' '));  // first syllable only
    keys.push_back(w);
  }
  return keys;
}

void BM_Find(benchmark::State& state) {
  nvtDictTibEng& dict = loaded();
  const std::vector<std::string> keys = sampleKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dict.find(keys[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Find);

// One look-up per syllable while the word grows, as the text selector does.
void BM_LongestWordSixSyllables(benchmark::State& state) {
  nvtDictTibEng& dict = loaded();
  std::vector<std::string> keys;
  for (std::size_t n = 1; n <= kSixSyllables.size(); ++n) keys.push_back(join(kSixSyllables, n));
  for (auto _ : state) {
    // It stays -1 unless some prefix matches exactly; the loop stops at the first prefix not found
    // at all, and the sixth prefix, at index 5, must match exactly.
    int longest = -1;
    for (std::size_t n = 0; n < keys.size(); ++n) {
      nvtDictFindInfo r = dict.find(keys[n]);
      if (!r.found) break;
      if (r.exact) longest = static_cast<int>(n);
    }
    if (longest != 5) state.SkipWithError("the six-syllable word was not found");
    benchmark::DoNotOptimize(longest);
  }
}
BENCHMARK(BM_LongestWordSixSyllables);

void BM_Define(benchmark::State& state) {
  nvtDictTibEng& dict = loaded();
  const std::vector<std::string> keys = sampleKeys();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(dict.define(keys[i++ & 4095]));
}
BENCHMARK(BM_Define);

void BM_Load200k(benchmark::State& state) {
  // Only the word list and working directory are needed; each iteration loads a fresh dictionary,
  // and find("ka") uses what was loaded.
  generated();
  for (auto _ : state) {
    auto dict = std::make_unique<nvtDictTibEng>();
    dict->load("bench");
    benchmark::DoNotOptimize(dict->find("ka"));
  }
  state.counters["entries"] = static_cast<double>(kEntries);
}
BENCHMARK(BM_Load200k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
