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

namespace fs = std::filesystem;

namespace {

const char* const kSyllables[] = {
    "ka", "kha", "ga", "nga", "bla", "ma", "sangs", "rgyas", "byang", "chub", "sems",
    "dpa'", "chos", "kyi", "sku", "dge", "ba", "'dun", "bde", "gshegs", "pa", "thams",
    "cad", "mkhyen", "rin", "po", "che", "'jig", "rten", "snying", "rje", "shes", "rab",
    "stong", "nyid", "rdo", "lam", "rim", "bstan", "bcos", "mdo", "sde", "rgyud", "dbang",
    "lung", "khrid", "'od", "gsal", "zla", "nyi", "skar", "mtsho", "ri", "gangs", "bod",
    "yig", "dpe", "tshig", "don", "ming", "ngag", "yid", "lus", "g.yag"};
const int kNumSyllables = sizeof(kSyllables) / sizeof(kSyllables[0]);
const std::size_t kEntries = 200000;
const std::vector<std::string> kSixSyllables = {"byang", "chub", "sems", "dpa'", "chen", "po"};

void putU16(std::string& s, unsigned v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void putU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

std::string join(const std::vector<std::string>& syl, std::size_t n) {
  std::string w;
  for (std::size_t i = 0; i < n; ++i) w += (i ? " " : "") + syl[i];
  return w;
}

// Writes bench/bench.wrd and .def into a scratch folder, once per run, and
// makes that folder the working directory.
class Generated {
public:
  Generated() {
    std::string tmpl = (fs::temp_directory_path() / "nvtdictbench-XXXXXX").string();
    _dir = mkdtemp(tmpl.data());
    std::set<std::string> words;
    for (std::size_t n = 1; n <= kSixSyllables.size(); ++n) words.insert(join(kSixSyllables, n));
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> syl(0, kNumSyllables - 1), len(1, 6);
    while (words.size() < kEntries) {
      std::string w;
      for (int i = 0, n = len(rng); i < n; ++i) w += (i ? " " : "") + std::string(kSyllables[syl(rng)]);
      words.insert(w);
    }
    std::string wrd, def;
    putU32(wrd, static_cast<std::uint32_t>(words.size()));
    for (const std::string& w : words) {
      std::string d = "definition of " + w;
      putU16(wrd, static_cast<unsigned>(w.size()));
      wrd += w;
      putU16(wrd, static_cast<unsigned>(d.size()));
      putU32(wrd, static_cast<std::uint32_t>(def.size()));
      def += d;
    }
    fs::create_directories(_dir / "bench");
    std::ofstream(_dir / "bench" / "bench.wrd", std::ios::binary) << wrd;
    std::ofstream(_dir / "bench" / "bench.def", std::ios::binary) << def;
    _words.assign(words.begin(), words.end());
    fs::current_path(_dir);
  }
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
  std::mt19937 rng(777);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::vector<std::string> keys;
  for (int i = 0; i < 4096; ++i) {
    std::string w = words[pick(rng)];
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
