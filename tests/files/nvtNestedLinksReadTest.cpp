// Random documents of nested links (any shape, any numbering order, one to
// three blocks a link, English or Tibetan, notes and line breaks between)
// read into exactly the blocks, hyperlinks, chains and search hits that the
// document says, and read back over the same atoms once written.
#include <algorithm>
#include <random>
#include "nvtZylTestUtil.h"

using namespace nvtZylTest;

namespace {

typedef std::pair<int, int> Range;  // first and last atom, counted from 0

// One link block of the document as written: its atoms, number and the
// order in which its bracket closed.
struct WrittenBlock {
  Range range;
  int number;
  int closed;
};

enum class Shape { Distinct, SharedStart, SharedEnd, OneUnit, Mixed };

// Writes a random document and keeps what it says of its links.
class NestWriter {
public:
  explicit NestWriter(unsigned seed) : _rng(seed) {}

  std::string doc;
  std::vector<WrittenBlock> blocks;
  bool hasEmptyBlock = false;

  // Nests of links: each of the links has one block in each nest, at the
  // same depth; numbered from base by the given order.
  void nests(int links, int perLink, Shape shape, int order, int base) {
    std::vector<int> numbers(links);
    for (int level = 0; level < links; ++level) {
      switch (order) {
        case 0: numbers[level] = base + level; break;              // outermost first
        case 1: numbers[level] = base + links - 1 - level; break;  // innermost first
        default: numbers[level] = base + level; break;
      }
    }
    if (order == 2) std::shuffle(numbers.begin(), numbers.end(), _rng);
    // One block a link may be written as the one-block number.
    if (perLink == 1 && order == 3) std::fill(numbers.begin(), numbers.end(), 0);
    for (int n = 0; n < perLink; ++n) {
      language(chance(2));
      filler();
      nest(numbers, 0, shape);
      filler();
    }
  }

  // Sometimes an empty block, which the reader leaves out.
  void maybeEmptyBlock(int number) {
    if (!chance(5)) return;
    doc += "<" + std::to_string(number) + " >";
    hasEmptyBlock = true;
  }

private:
  bool chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(_rng) == 0; }

  void language(bool tibetan) {
    _tibetan = tibetan;
    doc += tibetan ? "<t>" : "<e>";
  }
  // A little text: English letters are one atom each, a Tibetan syllable
  // and its space two.
  void text() {
    const int n = std::uniform_int_distribution<int>(1, 2)(_rng);
    for (int i = 0; i < n; ++i) {
      if (_tibetan) {
        const char* const syllables[] = {"KA ", "KHA ", "GA "};
        doc += syllables[std::uniform_int_distribution<int>(0, 2)(_rng)];
        _atoms += 2;
      } else {
        doc += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 3)(_rng));
        _atoms += 1;
      }
    }
  }
  // Nothing, a line break or a note, each one atom.
  void filler() {
    switch (std::uniform_int_distribution<int>(0, 5)(_rng)) {
      case 0: doc += "\n"; ++_atoms; break;
      case 1: doc += "<!a note>"; ++_atoms; break;
      default: break;
    }
  }
  // Text or filler around a level, unless the shape shares that end.
  void around(Shape shape, bool before) {
    if (shape == Shape::OneUnit) return;
    if (shape == Shape::SharedStart && before) return;
    if (shape == Shape::SharedEnd && !before) return;
    if (shape == Shape::Mixed && chance(2)) return;
    filler();
    text();
    filler();
  }
  void nest(const std::vector<int>& numbers, size_t level, Shape shape) {
    if (level == numbers.size()) {
      text();
      return;
    }
    around(shape, true);
    doc += "<" + std::to_string(numbers[level]) + " ";
    const int first = _atoms;
    nest(numbers, level + 1, shape);
    doc += ">";
    blocks.push_back({{first, _atoms - 1}, numbers[level], static_cast<int>(blocks.size())});
    around(shape, false);
  }

  std::mt19937 _rng;
  bool _tibetan = false;
  int _atoms = 0;
};

// The hyperlinks as the reader joins them: blocks by number, then in the
// order they closed; one number runs one hyperlink, 0 a hyperlink each.
std::vector<std::vector<WrittenBlock>> joined(std::vector<WrittenBlock> blocks) {
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const WrittenBlock& a, const WrittenBlock& b) { return a.number < b.number; });
  std::vector<std::vector<WrittenBlock>> links;
  for (const WrittenBlock& b : blocks) {
    if (links.empty() || b.number == 0 || b.number != links.back().back().number) links.emplace_back();
    links.back().push_back(b);
  }
  return links;
}

// What a window holds of its links: each hyperlink as the ranges of its
// blocks in order, and each atom's chain as the hyperlinks and ranges of its
// blocks, innermost first.
struct LinksRead {
  std::vector<std::vector<Range>> links;
  std::vector<std::vector<std::pair<std::vector<Range>, Range>>> chains;
};

// The ranges of each chain's blocks.
std::vector<std::vector<Range>> rangesOf(const decltype(LinksRead::chains)& chains) {
  std::vector<std::vector<Range>> ranges;
  for (const auto& chain : chains) {
    ranges.emplace_back();
    for (const auto& block : chain) ranges.back().push_back(block.second);
  }
  return ranges;
}

class NestedLinksReadTest : public WindowTest {
protected:
  std::map<const nvtTextAtom*, int> numbered() {
    std::map<const nvtTextAtom*, int> at;
    for (const nvtTextAtom& a : *_win->getText()) at.emplace(&a, static_cast<int>(at.size()));
    return at;
  }
  LinksRead linksRead() {
    const std::map<const nvtTextAtom*, int> at = numbered();
    auto rangeOf = [&](nvtTextBlock_link* b) { return Range(at.at(&*b->getStart()), at.at(&*b->getEnd())); };
    auto blocksOf = [&](nvtHyperlink* h) {
      std::vector<Range> r;
      for (int i = 0; i < h->getNumBlocks(); ++i) r.push_back(rangeOf(h->getBlock(i)));
      return r;
    };
    LinksRead read;
    for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks()) read.links.push_back(blocksOf(h));
    std::sort(read.links.begin(), read.links.end());
    for (const nvtTextAtom& a : *_win->getText()) {
      read.chains.emplace_back();
      for (nvtTextBlock_link* b = a.getLinkBlock(); b && read.chains.back().size() < 1000; b = b->getNext())
        read.chains.back().emplace_back(blocksOf(b->getLink()), rangeOf(b));
    }
    return read;
  }
  // The same, as the document says.
  LinksRead linksWritten(const std::vector<WrittenBlock>& blocks) {
    LinksRead expected;
    struct Placed {
      Range range;
      int order;
      std::vector<Range> link;
    };
    std::vector<Placed> placed;
    for (const std::vector<WrittenBlock>& link : joined(blocks)) {
      std::vector<Range> ranges;
      for (const WrittenBlock& b : link) ranges.push_back(b.range);
      for (const WrittenBlock& b : link) placed.push_back({b.range, static_cast<int>(placed.size()), ranges});
      expected.links.push_back(ranges);
    }
    std::sort(expected.links.begin(), expected.links.end());
    // A chain lists its blocks by size, those of one size in the order they were joined.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
      return a.range.second - a.range.first < b.range.second - b.range.first;
    });
    const int atoms = static_cast<int>(_win->getText()->size());
    expected.chains.resize(atoms);
    for (const Placed& p : placed)
      for (int k = p.range.first; k <= p.range.second && k < atoms; ++k)
        expected.chains[k].emplace_back(p.link, p.range);
    return expected;
  }
  // Every Tibetan block is found by its letters, with every other block of
  // the same letters; the first hit is the first of them joined.
  void expectSearchFinds(const std::vector<WrittenBlock>& blocks) {
    std::vector<txtitr_t> atoms;
    for (txtitr_t a = _win->getText()->begin(); a != _win->getText()->end(); ++a) atoms.push_back(a);
    auto lettersOf = [&](const Range& r) {
      wxString s;
      for (int k = r.first; k <= r.second; ++k) s += atoms[k]->getLetters();
      return s;
    };
    std::vector<Range> tibetan;
    for (const std::vector<WrittenBlock>& link : joined(blocks))
      for (const WrittenBlock& b : link)
        if (atoms[b.range.first]->getLanguage() == nvtLANG_TIBETAN) tibetan.push_back(b.range);
    const std::map<const nvtTextAtom*, int> at = numbered();
    nvtLinkManager& lm = *_win->getLinkManager();
    for (const Range& r : tibetan) {
      const wxString letters = lettersOf(r);
      int same = 0;
      Range firstSame(-1, -1);
      for (const Range& o : tibetan) {
        if (lettersOf(o) != letters) continue;
        if (same++ == 0) firstSame = o;
      }
      ASSERT_EQ(same, lm.searchLinks(letters, nvtLANG_TIBETAN)) << letters;
      nvtTextBlock_link* hit = lm.getCurFound();
      ASSERT_TRUE(hit);
      EXPECT_EQ(firstSame, Range(at.at(&*hit->getStart()), at.at(&*hit->getEnd()))) << letters;
    }
    lm.clearMarked();
  }
};

TEST_F(NestedLinksReadTest, RandomNestsReadAsWritten) {
  loadKerningTable();
  const Shape shapes[] = {Shape::Distinct, Shape::SharedStart, Shape::SharedEnd, Shape::OneUnit, Shape::Mixed};
  for (unsigned seed = 1; seed <= 160; ++seed) {
    std::mt19937 pick(seed);
    NestWriter w(seed);
    const int groups = std::uniform_int_distribution<int>(1, 3)(pick);
    int base = 1;
    for (int g = 0; g < groups; ++g) {
      const int links = std::uniform_int_distribution<int>(1, seed % 20 == 0 ? 120 : 25)(pick);
      const int perLink = std::uniform_int_distribution<int>(1, 3)(pick);
      w.nests(links, perLink, shapes[pick() % 5], static_cast<int>(pick() % 4), base);
      base += links;
      w.maybeEmptyBlock(base++);
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + w.doc.substr(0, 300));
    EXPECT_EQ(!w.hasEmptyBlock, load(w.doc));
    EXPECT_EQ(w.hasEmptyBlock, _lastError.Contains("Bad Link")) << _lastError;
    const LinksRead read = linksRead();
    const LinksRead expected = linksWritten(w.blocks);
    ASSERT_EQ(expected.links, read.links);
    ASSERT_EQ(expected.chains, read.chains);
    expectSearchFinds(w.blocks);

    // Written and read again, the document holds the same links over the
    // same atoms (blocks over the same atoms may change places in a chain).
    ASSERT_TRUE(load(save())) << _lastError;
    const LinksRead again = linksRead();
    EXPECT_EQ(read.links, again.links);
    EXPECT_EQ(rangesOf(read.chains), rangesOf(again.chains));
  }
}

}  // namespace
