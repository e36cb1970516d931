// The link manager: blocks from counted records, registering, the Tibetan
// search index, stepping through hits, focus, unlinking and deleting.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include "model/nvtHyperlink.h"
#include "model/nvtLetterKeys.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextBlock_select.h"
#include "nvtBlockTestUtil.h"
#include "view/nvtSelectionManager.h"

using namespace nvtTest;

namespace {

// Atoms 0..9 English "abcdefghij", 10..21 Tibetan "KAKAKAKHAKAX" one letter each.
class LinkManager : public ::testing::Test {
protected:
  LinkManager() : doc("abcdefghij") { doc.append("KAKAKAKHAKAX", nvtLANG_TIBETAN); }

  // A record counted from atom `from` (-1: the list's end), positions plus 100.
  nvtTempLink record(int from, int first, int last) {
    nvtTempLink r;
    r.search_from = from < 0 ? doc.text()->end() : doc.at(from);
    r.offset = 100;
    r.start = 100 + first;
    r.end = 100 + last;
    return r;
  }
  // A one-block link over atoms first..last, by a record counted from the list's end.
  nvtTextBlock_link* addBlock(int first, int last, nvtHyperlink* h = nullptr) {
    nvtTempLink r = record(-1, first, last);
    nvtHyperlink* got = lm.addLink(h, r);
    return got ? got->getBlock(got->getNumBlocks() - 1) : nullptr;
  }
  BlockDoc doc;
  nvtLinkManager lm{doc.text()};
};

}  // namespace

TEST_F(LinkManager, BlocksFromRecords) {
  nvtTempLink r1 = record(4, 0, 2);
  r1.isCont = true;
  r1.isSyn = true;
  nvtHyperlink* h = lm.addLink(nullptr, r1);
  ASSERT_NE(nullptr, h);
  nvtTempLink r2 = record(-1, -1, -1);  // counted from the list's end: atom 0 is position 0
  r2.search_from = doc.at(0);
  r2.start = 100 - 1;
  EXPECT_EQ(h, lm.addLink(h, r2));
  EXPECT_EQ(1u, lm.getHyperlinks().size());
  ASSERT_EQ(2, h->getNumBlocks());
  nvtTextBlock_link* b = h->getBlock(0);
  EXPECT_EQ(doc.at(5), b->getStart());
  EXPECT_EQ(doc.at(7), b->getEnd());
  EXPECT_TRUE(b->_wordCont);
  EXPECT_TRUE(b->_wordSyn);
  EXPECT_FALSE(b->_wordInfreq);
  EXPECT_EQ(doc.at(0), h->getBlock(1)->getStart());
  EXPECT_EQ(doc.at(0), h->getBlock(1)->getEnd());
  // from the list's end the first atom is position 0
  nvtTextBlock_link* c = addBlock(0, 1);
  EXPECT_EQ(doc.at(0), c->getStart());
  EXPECT_EQ(doc.at(1), c->getEnd());
  EXPECT_EQ(2u, lm.getHyperlinks().size());
  EXPECT_EQ(-1, h->getIndex());
}

TEST_F(LinkManager, RecordsOutsideTheListAreRefused) {
  struct Case {
    const char* what;
    int from, first, last;
  };
  const Case cases[] = {
      {"first below -1", 3, -2, 1},
      {"first after last", 3, 2, 1},
      {"last past the list", 3, 0, 18},
      {"first past the list", 18, 5, 6},
      {"position -1 of the list's end", -1, -1, 0},
  };
  nvtHyperlink* held = lm.addLink(nullptr, *std::make_unique<nvtTempLink>(record(-1, 2, 2)));
  for (const Case& c : cases) {
    nvtTempLink r = record(c.from, c.first, c.last);
    EXPECT_EQ(nullptr, lm.addLink(held, r)) << c.what;
    EXPECT_EQ(1, held->getNumBlocks()) << c.what;
  }
  EXPECT_EQ(1u, lm.getHyperlinks().size());
  for (int i = 0; i < 22; ++i) {
    if (i != 2) {
      EXPECT_EQ(nullptr, doc.at(i)->getLinkBlock()) << i;
    }
  }
  // a record overflowing int arithmetic is refused too
  nvtTempLink r = record(3, 0, 1);
  r.offset = -2147483647 - 1;
  r.start = 2147483647;
  EXPECT_EQ(nullptr, lm.addLink(nullptr, r));
}

TEST_F(LinkManager, AnUnknownHyperlinkStartsANewOne) {
  nvtHyperlink stranger;
  nvtTempLink r = record(-1, 3, 4);
  nvtHyperlink* h = lm.addLink(&stranger, r);
  EXPECT_NE(&stranger, h);
  EXPECT_EQ(0, stranger.getNumBlocks());
  EXPECT_EQ(1, h->getNumBlocks());
}

TEST_F(LinkManager, ATwentySecondRecordYieldsNoBlock) {
  nvtHyperlink* h = nullptr;
  for (int i = 0; i < 21; ++i) {
    nvtTempLink r = record(-1, 10, 11);
    h = lm.addLink(h, r);
  }
  EXPECT_EQ(21u, lm.getSearchMapSize());
  nvtTempLink r = record(-1, 12, 13);
  EXPECT_EQ(h, lm.addLink(h, r));
  EXPECT_EQ(21, h->getNumBlocks());
  EXPECT_EQ(21u, lm.getSearchMapSize());
  EXPECT_EQ(nullptr, doc.at(12)->getLinkBlock());
}

TEST_F(LinkManager, SearchAndSteppingWrapAround) {
  nvtTextBlock_link* b1 = addBlock(10, 11);
  nvtTextBlock_link* b2 = addBlock(14, 15);
  nvtTextBlock_link* b3 = addBlock(12, 13);
  nvtTextBlock_link* kha = addBlock(16, 18);
  addBlock(0, 1);  // English: never indexed
  EXPECT_EQ(4u, lm.getSearchMapSize());
  EXPECT_EQ(3, lm.searchLinks("KA", nvtLANG_TIBETAN));
  for (auto* b : {b1, b2, b3}) EXPECT_TRUE(b->getStyleSelect());
  EXPECT_FALSE(kha->getStyleSelect());
  EXPECT_EQ(b1, lm.getCurFound());
  // hits follow the order of entering, not the document
  EXPECT_EQ(b2, lm.getNextFound());
  EXPECT_EQ(b3, lm.getNextFound());
  EXPECT_EQ(b1, lm.getNextFound());
  EXPECT_EQ(b3, lm.getPrevFound());
  EXPECT_EQ(b2, lm.getPrevFound());
  // another language clears the hits
  EXPECT_EQ(0, lm.searchLinks("ab", nvtLANG_ENGLISH));
  for (auto* b : {b1, b2, b3}) EXPECT_FALSE(b->getStyleSelect());
  EXPECT_EQ(nullptr, lm.getNextFound());
  EXPECT_EQ(nullptr, lm.getPrevFound());
}

TEST_F(LinkManager, ASingleHitStepsToItself) {
  nvtTextBlock_link* kha = addBlock(16, 18);
  EXPECT_EQ(1, lm.searchLinks("KHA", nvtLANG_TIBETAN));
  EXPECT_EQ(kha, lm.getNextFound());
  EXPECT_EQ(kha, lm.getPrevFound());
  lm.clearMarked();
  EXPECT_FALSE(kha->getStyleSelect());
  EXPECT_EQ(nullptr, lm.getNextFound());
}

TEST_F(LinkManager, TheIndexKeepsTheTextABlockHadWhenEntered) {
  nvtTextBlock_link* b = addBlock(10, 11);
  doc.at(10)->setLetters("G");
  EXPECT_EQ(1, lm.searchLinks("KA", nvtLANG_TIBETAN));
  EXPECT_EQ(0, lm.searchLinks("GA", nvtLANG_TIBETAN));
  // cleaned by block even when its language has changed since
  doc.at(10)->setLanguage(nvtLANG_ENGLISH);
  lm.removeFromSearchMap(b);
  EXPECT_FALSE(lm.isIndexed(b));
  EXPECT_EQ(0u, lm.getSearchMapSize());
}

TEST_F(LinkManager, RefocusAndClick) {
  nvtTextBlock_link* outer = addBlock(10, 19);
  nvtTextBlock_link* word = addBlock(12, 13);
  lm.searchLinks("KA", nvtLANG_TIBETAN);
  EXPECT_TRUE(lm.refocus(doc.at(12), false));
  EXPECT_EQ(word, lm.getFocusedBlock());
  EXPECT_TRUE(word->getStyleFocus());
  EXPECT_TRUE(outer->getStyleFocus());
  EXPECT_FALSE(lm.refocus(doc.at(13), true));  // the same innermost block
  // onto an atom outside any link: unfocused, hits cleared
  EXPECT_TRUE(lm.refocus(doc.at(3), true));
  EXPECT_EQ(nullptr, lm.getFocusedBlock());
  EXPECT_FALSE(word->getStyleFocus());
  EXPECT_FALSE(outer->getStyleFocus());
  EXPECT_FALSE(word->getStyleSelect());
  EXPECT_FALSE(lm.refocus(doc.at(3), true));
  EXPECT_FALSE(lm.refocus(doc.text()->end(), true));
  EXPECT_TRUE(lm.refocus(doc.at(11), false));
  EXPECT_EQ(outer, lm.getFocusedBlock());
  lm.click(doc.at(0));
  EXPECT_EQ(nullptr, lm.getFocusedBlock());
  EXPECT_FALSE(outer->getStyleFocus());
}

TEST_F(LinkManager, RegisteringAHyperlinkBuiltElsewhere) {
  auto* h = new nvtHyperlink;
  auto* b = new nvtTextBlock_link(doc.text());
  b->setRange(doc.at(10), doc.at(11));
  h->pushBlock(b);
  lm.addLink(h);
  lm.addLink(h);  // already held: nothing indexed twice
  EXPECT_EQ(1u, lm.getHyperlinks().size());
  EXPECT_EQ(1u, lm.getSearchMapSize());
  lm.addLink(new nvtHyperlink);  // without blocks: held, nothing indexed
  EXPECT_EQ(2u, lm.getHyperlinks().size());
  EXPECT_EQ(1u, lm.getSearchMapSize());
}

TEST_F(LinkManager, ResetLinksNumbersAtomsAndUnnumbersEveryHyperlink) {
  nvtTextBlock_link* outer = addBlock(2, 3);
  addBlock(2, 3);  // the same atoms: this one is never the innermost
  for (nvtHyperlink* h : lm.getHyperlinks()) h->setIndex(7);
  lm.resetLinks();
  for (nvtHyperlink* h : lm.getHyperlinks()) EXPECT_EQ(-1, h->getIndex());
  for (int i = 0; i < 22; ++i) EXPECT_EQ(i, doc.at(i)->getIndex());
  EXPECT_EQ(-1, outer->getLink()->getIndex());
}

TEST_F(LinkManager, UnlinkHandsTheBlocksOverLastFirst) {
  nvtTextBlock_link* outer = addBlock(0, 21);
  nvtTempLink r1 = record(-1, 10, 11), r2 = record(-1, 2, 4);
  nvtHyperlink* h = lm.addLink(nullptr, r1);
  lm.addLink(h, r2);
  nvtSelectionManager selMan(doc.text());
  lm.searchLinks("KA", nvtLANG_TIBETAN);
  lm.refocus(doc.at(3), true);
  ASSERT_TRUE(outer->getStyleFocus());
  lm.unlink(selMan);
  EXPECT_EQ(nullptr, lm.getFocusedBlock());
  EXPECT_EQ(1u, lm.getHyperlinks().size());
  EXPECT_EQ(0u, lm.getSearchMapSize());
  EXPECT_FALSE(outer->getStyleFocus());  // no focus background stays
  ASSERT_EQ(2, selMan.getNumSelectors());
  EXPECT_EQ(span(2, 4), doc.heldBy(selMan.getSelection(0)));
  EXPECT_EQ(span(10, 11), doc.heldBy(selMan.getSelection(1)));
  for (int i = 0; i < 22; ++i) EXPECT_EQ((std::vector<nvtTextBlock_link*>{outer}), doc.chain(i)) << i;
  // nothing focused: nothing happens
  lm.unlink(selMan);
  EXPECT_EQ(2, selMan.getNumSelectors());
}

TEST_F(LinkManager, UnlinkWithTwentyOneSelectionsHeldDestroysTheBlock) {
  nvtSelectionManager selMan(doc.text());
  for (int i = 0; i < 21; ++i) {
    auto* b = new nvtTextBlock_link(doc.text());
    b->setRange(doc.at(i), doc.at(i));
    selMan.addSelector(b);
  }
  ASSERT_EQ(21, selMan.getNumSelectors());
  addBlock(21, 21);
  lm.refocus(doc.at(21), false);
  lm.unlink(selMan);
  EXPECT_EQ(21, selMan.getNumSelectors());
  EXPECT_EQ(nullptr, doc.at(21)->getLinkBlock());
  EXPECT_TRUE(lm.getHyperlinks().empty());
}

TEST_F(LinkManager, DeleteFocusedLinkDuringASearch) {
  nvtTextBlock_link* outer = addBlock(0, 21);
  nvtTextBlock_link* b1 = addBlock(10, 11);
  addBlock(12, 13);
  EXPECT_EQ(2, lm.searchLinks("KA", nvtLANG_TIBETAN));
  lm.refocus(doc.at(10), false);
  lm.deleteFocusedLink();
  EXPECT_EQ(nullptr, lm.getFocusedBlock());
  EXPECT_EQ(nullptr, lm.getNextFound());
  EXPECT_EQ(2u, lm.getHyperlinks().size());
  EXPECT_EQ(1u, lm.getSearchMapSize());
  EXPECT_FALSE(lm.isIndexed(b1));
  EXPECT_FALSE(outer->getStyleFocus());
  EXPECT_EQ(outer, doc.at(10)->getLinkBlock());
  lm.deleteFocusedLink();  // nothing focused
  EXPECT_EQ(2u, lm.getHyperlinks().size());
}

TEST_F(LinkManager, DeleteAllLinks) {
  addBlock(0, 21);
  addBlock(10, 11);
  lm.searchLinks("KA", nvtLANG_TIBETAN);
  lm.refocus(doc.at(10), false);
  lm.deleteAllLinks();
  EXPECT_TRUE(lm.getHyperlinks().empty());
  EXPECT_EQ(0u, lm.getSearchMapSize());
  EXPECT_EQ(nullptr, lm.getFocusedBlock());
  EXPECT_EQ(nullptr, lm.getNextFound());
  for (int i = 0; i < 22; ++i) EXPECT_EQ(nullptr, doc.at(i)->getLinkBlock()) << i;
}

namespace {

// Links over a document of 150 atoms, each with the order it was attached in.
class Nest {
public:
  explicit Nest(unsigned seed) : doc(wxString(std::string(150, 'a'))), rng(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  int size() { return static_cast<int>(doc.text()->size()); }

  // A link over first..last from a record counted from a random atom before
  // it; false when it was refused (left on no atom).
  bool offer(int first, int last) {
    const int from = pick(first + 1) - 1;  // -1: counted from the list's end
    nvtTempLink r;
    r.search_from = from < 0 ? doc.text()->end() : doc.at(from);
    const int origin = from < 0 ? 0 : from + 1;
    r.offset = pick(50);
    r.start = r.offset + first - origin;
    r.end = r.offset + last - origin;
    nvtHyperlink* h = lm.addLink(nullptr, r);
    EXPECT_TRUE(h);
    if (!h || h->getBlock(0)->isEmpty()) return false;
    attached[h->getBlock(0)] = ++count;
    last_ = h->getBlock(0);
    return true;
  }
  void add(int first, int last) { ASSERT_TRUE(offer(first, last)) << first << ".." << last; }
  // Whether first..last nests with every link there is.
  bool nests(int first, int last) {
    const auto pos = positions();
    for (auto& [b, seq] : attached) {
      const int s = pos.at(&*b->getStart()), e = pos.at(&*b->getEnd());
      if (!(e < first || last < s || (s <= first && last <= e) || (first <= s && e <= last))) return false;
    }
    return true;
  }
  std::map<const nvtTextAtom*, int> positions() {
    std::map<const nvtTextAtom*, int> out;
    int i = 0;
    for (nvtTextAtom& a : *doc.text()) out[&a] = i++;
    return out;
  }
  // Every atom's chain: the links over it from the smallest, those of one
  // size in the order they were attached.
  ::testing::AssertionResult chainsInOrder() {
    const auto pos = positions();
    using Key = std::tuple<int, int, nvtTextBlock_link*>;  // size, order, block
    std::vector<std::vector<Key>> expected(size());
    for (auto& [b, seq] : attached) {
      const int s = pos.at(&*b->getStart()), e = pos.at(&*b->getEnd());
      for (int i = s; i <= e; ++i) expected[i].emplace_back(e - s, seq, b);
    }
    int i = 0;
    for (nvtTextAtom& a : *doc.text()) {
      std::sort(expected[i].begin(), expected[i].end());
      size_t k = 0;
      for (nvtTextBlock_link* b = a.getLinkBlock(); b; b = b->getNext(), ++k) {
        if (k >= expected[i].size() || std::get<2>(expected[i][k]) != b)
          return ::testing::AssertionFailure() << "atom " << i << ": link " << k << " of its chain";
      }
      if (k != expected[i].size()) return ::testing::AssertionFailure() << "atom " << i << ": a chain too short";
      ++i;
    }
    return ::testing::AssertionSuccess();
  }

  BlockDoc doc;
  nvtLinkManager lm{doc.text()};
  std::mt19937 rng;
  std::map<nvtTextBlock_link*, int> attached;
  int count = 0;
  nvtTextBlock_link* last_ = nullptr;  // the link kept last
};

}  // namespace

// Deep nests of links (distinct ranges, a staircase from one atom, a pile over
// one atom, a staircase to one atom, and nested links at random) attached
// inner link first as a document is read, outer link first, or in any order:
// every chain is ordered by size and then by attaching; a link offered
// afterwards is kept exactly when it nests with all the others, also when it
// shares an end with the link kept last; the chains stay so as links go, as
// letters are typed inside links and more links come; deleting all frees
// every atom.
TEST(LinkNesting, DeepNestsChainInOrderWhateverTheOrderOfAttaching) {
  enum Order { kInnerFirst, kOuterFirst, kAnyOrder };
  for (const Order order : {kInnerFirst, kOuterFirst, kAnyOrder}) {
    SCOPED_TRACE(order);
    Nest n(11 + order);
    std::vector<std::pair<int, int>> ranges;
    for (int k = 0; k < 40; ++k) ranges.emplace_back(10 + k, 90 - k);
    for (int k = 0; k < 25; ++k) ranges.emplace_back(100, 100 + k);
    for (int k = 0; k < 30; ++k) ranges.emplace_back(130, 130);
    for (int k = 0; k < 30; ++k) ranges.emplace_back(100, 124);
    for (int k = 0; k < 24; ++k) ranges.emplace_back(149 - k, 149);
    std::vector<std::pair<int, int>> kept;
    for (const auto& r : ranges) kept.push_back(r);
    // And nested links at random where they nest with all the others.
    auto nestsWithKept = [&](int s, int e) {
      for (const auto& [ks, ke] : kept)
        if (!(ke < s || e < ks || (ks <= s && e <= ke) || (s <= ks && ke <= e))) return false;
      return true;
    };
    for (int tries = 0; tries < 2000 && kept.size() < 260; ++tries) {
      const int s = n.pick(150), e = std::min(149, s + n.pick(n.pick(4) == 0 ? 60 : 6));
      if (nestsWithKept(s, e)) kept.emplace_back(s, e);
    }
    if (order == kInnerFirst)
      std::stable_sort(kept.begin(), kept.end(),
                       [](auto& a, auto& b) { return a.second - a.first < b.second - b.first; });
    else if (order == kOuterFirst)
      std::stable_sort(kept.begin(), kept.end(),
                       [](auto& a, auto& b) { return a.second - a.first > b.second - b.first; });
    else
      std::shuffle(kept.begin(), kept.end(), n.rng);
    for (const auto& [s, e] : kept) ASSERT_NO_FATAL_FAILURE(n.add(s, e));
    ASSERT_TRUE(n.chainsInOrder());

    // Links offered at random, every other one from an end of the link kept
    // last: those that would cross a link are refused, the others kept.
    for (int k = 0; k < 300; ++k) {
      int s = n.pick(150), e = std::min(149, s + n.pick(70));
      if (k % 2 && n.last_) {
        const auto pos = n.positions();
        const int ls = pos.at(&*n.last_->getStart()), le = pos.at(&*n.last_->getEnd());
        if (n.pick(2)) {
          s = ls;
          e = std::min(149, ls + n.pick(70));
        } else {
          e = le;
          s = std::max(0, le - n.pick(70));
        }
      }
      const bool nests = n.nests(s, e);
      ASSERT_EQ(nests, n.offer(s, e)) << "link " << k << " over " << s << ".." << e;
      ASSERT_TRUE(n.chainsInOrder()) << "after offering link " << k;
    }

    // Links go, the innermost one under an atom at a time.
    for (int k = 0; k < 80; ++k) {
      txtitr_t a = n.doc.at(n.pick(n.size()));
      nvtTextBlock_link* b = a->getLinkBlock();
      if (!b) continue;
      n.lm.refocus(a, false);
      n.lm.deleteFocusedLink();
      n.attached.erase(b);
      ASSERT_TRUE(n.chainsInOrder()) << "after deleting link " << k;
    }
    // Letters typed inside links lie in them; the links grow, and new ones
    // around and inside them take their places by their sizes now.
    for (int k = 0; k < 60; ++k) {
      const int at = 1 + n.pick(n.size() - 1);
      nvtTextAtom typed = makeAtom('t');
      typed.setLinkBlock(nvtTextBlock_link::across(n.doc.at(at - 1)));
      n.doc.tm.addTextAtomAt(n.doc.at(at), typed);
      const int s = n.pick(n.size()), e = std::min(n.size() - 1, s + n.pick(30));
      if (n.nests(s, e)) {
        ASSERT_NO_FATAL_FAILURE(n.add(s, e));
      }
      ASSERT_TRUE(n.chainsInOrder()) << "after typing " << k;
    }
    n.lm.deleteAllLinks();
    for (nvtTextAtom& a : *n.doc.text()) EXPECT_EQ(nullptr, a.getLinkBlock());
    EXPECT_EQ(0, nvtTextBlock_link::liveBlocks());
  }
}

namespace {

// Two copies of one document, Tibetan and English atoms mixed, some atoms
// linked beforehand; records made one at a time in one and as a batch in the other.
class LinkBatch {
public:
  explicit LinkBatch(unsigned seed) : rng(seed) {
    const wxString letters[] = {"KA", "KHA", "a", "b"};
    for (int i = 0; i < 60; ++i) {
      const int k = pick(4);
      const bool tibetan = k < 2;
      for (BlockDoc* d : {&one, &batch}) {
        d->append(tibetan ? wxString("X") : letters[k], tibetan ? nvtLANG_TIBETAN : nvtLANG_ENGLISH);
        if (tibetan) d->at(i)->setLetters(letters[k]);
      }
    }
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // A record over atoms first..last, counted from the atom before the first
  // or, now and then, from the list's end.
  nvtTempLink record(BlockDoc& d, int first, int last) {
    nvtTempLink r;
    const bool fromEnd = first == 0 || pick(4) == 0;
    r.search_from = fromEnd ? d.text()->end() : d.at(first - 1);
    r.offset = 7;
    r.start = 7 + (fromEnd ? first : 0);
    r.end = 7 + (fromEnd ? last : last - first);
    return r;
  }

  std::mt19937 rng;
  BlockDoc one{""};
  BlockDoc batch{""};
  nvtLinkManager oneLinks{one.text()};
  nvtLinkManager batchLinks{batch.text()};
};

// Each hyperlink as the atoms of its blocks, and each atom's chain as the
// atoms of its blocks and of their hyperlink's first block.
typedef std::pair<int, int> AtomRange;
std::tuple<std::vector<std::vector<AtomRange>>, std::vector<std::vector<std::pair<AtomRange, AtomRange>>>> linksOf(
    BlockDoc& d, nvtLinkManager& lm) {
  auto rangeOf = [&](nvtTextBlock_link* b) {
    return b->isEmpty() ? AtomRange(-1, -1) : AtomRange(d.indexOf(b->getStart()), d.indexOf(b->getEnd()));
  };
  std::vector<std::vector<AtomRange>> links;
  for (nvtHyperlink* h : lm.getHyperlinks()) {
    links.emplace_back();
    for (int i = 0; i < h->getNumBlocks(); ++i) links.back().push_back(rangeOf(h->getBlock(i)));
  }
  std::sort(links.begin(), links.end());
  std::vector<std::vector<std::pair<AtomRange, AtomRange>>> chains;
  for (int i = 0; i < static_cast<int>(d.text()->size()); ++i) {
    chains.emplace_back();
    for (nvtTextBlock_link* b : d.chain(i)) chains.back().emplace_back(rangeOf(b), rangeOf(b->getLink()->getBlock(0)));
  }
  return {links, chains};
}

}  // namespace

TEST(LinkManagerBatch, MakesWhatRecordsOneAtATimeMake) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    LinkBatch t(seed);
    // Links already there, now and then.
    for (int k = t.pick(3) == 0 ? 2 : 0; k > 0; --k) {
      const int first = t.pick(60), last = std::min(59, first + t.pick(4));
      nvtTempLink inOne = t.record(t.one, first, last);
      nvtTempLink inBatch = inOne;
      inBatch.search_from = inOne.search_from == t.one.text()->end() ? t.batch.text()->end()
                                                                     : t.batch.at(first - 1);
      t.oneLinks.addLink(nullptr, inOne);
      t.batchLinks.addLink(nullptr, inBatch);
    }
    // Nested ranges, equal ones among them; now and then one that crosses
    // the others or lies past the list.
    std::vector<AtomRange> ranges;
    for (int n = 1 + t.pick(25); n > 0; --n) {
      if (ranges.empty() || t.pick(3) == 0) {
        const int first = t.pick(60);
        ranges.emplace_back(first, std::min(59, first + t.pick(10)));
      } else if (t.pick(4) == 0) {
        ranges.push_back(ranges[t.pick(static_cast<int>(ranges.size()))]);
      } else {
        const AtomRange around = ranges[t.pick(static_cast<int>(ranges.size()))];
        const int first = around.first + t.pick(around.second - around.first + 1);
        ranges.emplace_back(first, first + t.pick(around.second - first + 1));
      }
      if (t.pick(12) == 0) ranges.back().second = t.pick(8) == 0 ? 60 : std::min(59, ranges.back().second + 3);
    }
    std::shuffle(ranges.begin(), ranges.end(), t.rng);
    std::vector<nvtTempLink> records;
    std::vector<int> joins;
    std::vector<nvtHyperlink*> made;
    for (size_t i = 0; i < ranges.size(); ++i) {
      const int join = i > 0 && t.pick(2) == 0 ? t.pick(static_cast<int>(i)) : -1;
      nvtTempLink r = t.record(t.one, ranges[i].first, ranges[i].second);
      made.push_back(t.oneLinks.addLink(join < 0 ? nullptr : made[join], r));
      if (!made.back() && join >= 0) made.back() = made[join];
      records.push_back(r);
      records.back().search_from = r.search_from == t.one.text()->end() ? t.batch.text()->end()
                                                                         : t.batch.at(t.one.indexOf(r.search_from));
      joins.push_back(join);
    }
    t.batchLinks.addLinks(records, joins, nvtLetterKeys(t.batch.text()));
    EXPECT_EQ(linksOf(t.one, t.oneLinks), linksOf(t.batch, t.batchLinks));
    for (const char* text : {"KA", "KAKHA", "KHAKA", "KAKA", "KAKHAKA"}) {
      EXPECT_EQ(t.oneLinks.searchLinks(text, nvtLANG_TIBETAN), t.batchLinks.searchLinks(text, nvtLANG_TIBETAN));
      nvtTextBlock_link* a = t.oneLinks.getCurFound();
      nvtTextBlock_link* b = t.batchLinks.getCurFound();
      ASSERT_EQ(!a, !b);
      if (a) {
        EXPECT_EQ(t.one.indexOf(a->getStart()), t.batch.indexOf(b->getStart()));
      }
    }
  }
}
