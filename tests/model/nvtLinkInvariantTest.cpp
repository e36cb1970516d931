// Thousands of random operations on one document (atoms added and removed,
// selections, links, unlinking, deleting, searching, painting), checking after
// each one that every chain is ordered and nested, that every block's atoms
// point back to it and that the index holds only live blocks.
#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <wx/dcmemory.h>
#include "model/nvtAtomWindow.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkBlockTaker.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select_layered.h"
#include "nvtModelTestUtil.h"

using namespace nvtTest;

namespace {

// The window and the selections of the document, as the text window keeps them.
class World : public nvtAtomWindow, public nvtLinkBlockTaker {
public:
  // Each seed fixes the whole run of operations, so a failing seed can be replayed exactly.
  explicit World(unsigned seed) : rng(seed) {}

  void clearSelections() override { selections.clear(); }
  void paintSelections() override {
    // Painting starts each selection's layer count from zero again.
    for (auto& s : selections) s->resetNumLayersPainted();
  }
  void update() override {
    tm.arrangeText(400);
    // The clip rectangle is much taller than any laid-out text of these sizes, so the visible
    // range covers the whole document.
    tm.calcVisibleTextRange(wxRect(0, 0, 400, 100000));
  }
  void onAtomRefresh(const wxRect&) override { tm.onAtomRefresh(); }
  nvtTextManager* getTextManager() override { return &tm; }
  // The block is deleted on every path. When 21 selections are already held, or the block is
  // empty, nothing is kept. Otherwise its range becomes a new plain selection.
  void addSelector(nvtTextBlock_link* block) override {
    if (static_cast<int>(selections.size()) >= 21 || block->isEmpty()) {
      delete block;
      return;
    }
    // The ends are read before the block is deleted, because the iterators come from it.
    txtitr_t s = block->getStart(), e = block->getEnd();
    delete block;
    auto sel = std::make_unique<nvtTextBlock_select>(text());
    sel->setRange(s, e);
    selections.push_back(std::move(sel));
  }

  nvtAtomList* text() { return tm.getText(); }
  int size() { return static_cast<int>(text()->size()); }
  txtitr_t at(int i) { return std::next(text()->begin(), i); }
  // Returns a uniform value in 0..n-1; n must be at least 1, so callers check size() first.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(int percent) { return pick(100) < percent; }

  // Each of the three kinds is equally likely. The space atom keeps the language a default atom
  // has.
  nvtTextAtom randomAtom() {
    static const char* tibetan[] = {"KA", "KHA", "GA", "NGA"};
    nvtTextAtom a;
    switch (pick(3)) {
      case 0:
        a.setLetters(tibetan[pick(4)]);
        a.setLanguage(nvtLANG_TIBETAN);
        break;
      case 1:
        a.setLetters(wxString(wxUniChar('a' + pick(3))));
        a.setLanguage(nvtLANG_ENGLISH);
        break;
      default:
        a.setLetters(" ");
        break;
    }
    return a;
  }

  // Typing inside links: the new atom lies in every link that goes on past the
  // atom before it. Typing clears the selections first.
  void insertAtom() {
    clearSelections();
    // i runs over 0..size(); i == size() appends after the last atom.
    const int i = pick(size() + 1);
    txtitr_t pos = i == size() ? text()->end() : at(i);
    nvtTextAtom a = randomAtom();
    nvtTextBlock_link* head = nullptr;
    if (i > 0) {
      txtitr_t before = std::prev(pos);
      // Blocks that end at the atom before are skipped, since the new atom lies past them.
      // Example: before is atom 5 under blocks 4..5 and 2..8; the head becomes 2..8, so the new
      // atom joins only that block.
      head = before->getLinkBlock();
      while (head && head->getEnd() == before) head = head->getNext();
    }
    a.setLinkBlock(head);
    tm.addTextAtomAt(pos, a);
  }

  void deleteAtom() {
    // With an empty list nothing happens.
    if (size() > 0) tm.deleteTextAtomAt(at(pick(size())));
  }

  // Positions of the atoms, for ordering.
  std::map<const nvtTextAtom*, int> positions() {
    // Rebuilt on each call, because inserting and deleting atoms shifts every position.
    std::map<const nvtTextAtom*, int> out;
    int i = 0;
    for (nvtTextAtom& a : *text()) out[&a] = i++;
    return out;
  }

  std::vector<nvtTextBlock_link*> liveBlocks() {
    std::vector<nvtTextBlock_link*> out;
    // Empty blocks are included, since hyperlinks still hold them.
    for (nvtHyperlink* h : lm.getHyperlinks())
      for (int i = 0; i < h->getNumBlocks(); ++i) out.push_back(h->getBlock(i));
    return out;
  }

  // A range that nests with every link block there is (no partial overlap).
  bool nestingRange(int& s, int& e, const std::vector<nvtTextBlock_link*>& pending = {}) {
    s = pick(size());
    // The range usually ends at most 5 atoms past s, and 20% of the time at most 39 past it,
    // clipped to the last atom.
    e = std::min(size() - 1, s + pick(chance(20) ? 40 : 6));
    auto pos = positions();
    std::vector<nvtTextBlock_link*> blocks = liveBlocks();
    // Blocks built but not yet registered must nest too, or one hyperlink could hold crossing
    // blocks.
    blocks.insert(blocks.end(), pending.begin(), pending.end());
    for (nvtTextBlock_link* b : blocks) {
      if (b->isEmpty()) continue;
      const int bs = pos[&*b->getStart()], be = pos[&*b->getEnd()];
      const bool disjoint = be < s || e < bs;
      const bool inside = bs <= s && e <= be;
      const bool around = s <= bs && be <= e;
      // Example: against block 4..6, range 5..8 is neither apart from it, inside it nor around it,
      // so it is refused.
      if (!disjoint && !inside && !around) return false;
    }
    return true;
  }

  void linkFromRecord() {
    int s, e;
    if (size() == 0 || !nestingRange(s, e)) return;
    nvtTempLink r;
    // from lies in -1..s-1, so the counting always starts before the range.
    const int from = pick(s + 1) - 1;  // -1: counted from the list's end
    r.search_from = from < 0 ? text()->end() : at(from);
    const int origin = from < 0 ? 0 : from + 1;
    r.offset = pick(1000);
    // Worked: from = 2 gives origin 3; with s = 5 and offset 100, start = 102, which is 2 atoms
    // past the origin, that is atom 5.
    r.start = r.offset + s - origin;
    r.end = r.offset + e - origin;
    r.isSyn = chance(50);
    nvtHyperlink* join = nullptr;
    // 40% of the records join a hyperlink already held, chosen at random.
    if (!lm.getHyperlinks().empty() && chance(40)) {
      auto it = lm.getHyperlinks().begin();
      std::advance(it, pick(static_cast<int>(lm.getHyperlinks().size())));
      join = *it;
    }
    nvtHyperlink* got = lm.addLink(join, r);
    // The range always lies in the list and nests, so the record must be accepted.
    ASSERT_NE(nullptr, got);
  }

  void linkSelected() {
    int s, e;
    if (size() == 0 || !nestingRange(s, e)) return;
    auto* h = new nvtHyperlink;
    std::vector<nvtTextBlock_link*> pending;
    // The bound 1 + pick(2) is drawn again on each test of the condition.
    for (int k = 0; k < 1 + pick(2); ++k) {
      auto* b = new nvtTextBlock_link(text());
      b->setRange(at(s), at(e));
      h->pushBlock(b);
      pending.push_back(b);
      // Each further block takes a new range that nests with the live blocks and with those
      // already in h; the loop stops at the first range that does not.
      if (!nestingRange(s, e, pending)) break;
    }
    lm.addLink(h);
  }

  // As the text selector does after a collision: the range ends before the
  // atom of the other selection (false: nothing is left).
  bool cutBack(nvtTextBlock_select& sel, bool ok) {
    // A successful setRange leaves the selection as it is.
    if (ok) return true;
    txtitr_t c = sel.getCollision();
    // The collision is the first atom already held by another selection. If it is the start,
    // nothing can be kept. Example: start 3, collision at 6, so the end becomes 5.
    if (c == sel.getStart()) return false;
    sel.setEnd(std::prev(c));
    return true;
  }

  void select() {
    if (size() == 0) return;
    const int s = pick(size());
    const int e = std::min(size() - 1, s + pick(8));
    if (!selections.empty() && chance(50)) {
      // move one end, or both
      const int k = pick(static_cast<int>(selections.size()));
      nvtTextBlock_select& sel = *selections[k];
      // Layers are dropped before the range changes, as a drag does.
      sel.unlayer();  // as a drag does first
      // A selection with nothing left is dropped from the list.
      if (!cutBack(sel, sel.setRange(at(s), at(e)))) selections.erase(selections.begin() + k);
      return;
    }
    // The oldest selection goes, so the count stays at 21 or fewer.
    if (selections.size() >= 21) selections.erase(selections.begin());
    if (chance(50)) {
      auto sel = std::make_unique<nvtTextBlock_select_layered>(text());
      // The first range covers one atom; if even that is refused, the selection is discarded.
      if (!sel->setRange(at(s), at(s))) return;
      sel->addLayer(at(s));
      cutBack(*sel, sel->setRange(at(s), at(e)));
      // The qualified call reads the block's own end, not the end that the layered selection
      // reports.
      sel->addLayer(sel->nvtTextBlock::getEnd());
      if (chance(50)) sel->cycleLayers();
      if (chance(30)) sel->unlayer();
      selections.push_back(std::move(sel));
    } else {
      auto sel = std::make_unique<nvtTextBlock_select>(text());
      if (cutBack(*sel, sel->setRange(at(s), at(e)))) selections.push_back(std::move(sel));
    }
  }

  void search() {
    std::vector<nvtTextBlock_link*> blocks = liveBlocks();
    wxString word = "KA";
    // 70% of the time, when blocks exist, the word is the text of a live block, so searches often
    // hit.
    if (!blocks.empty() && chance(70)) word = blocks[pick(static_cast<int>(blocks.size()))]->getText();
    lm.searchLinks(word, chance(90) ? nvtLANG_TIBETAN : nvtLANG_ENGLISH);
    // The conditional expression is used only for its calls; each step goes forward or back at
    // random.
    for (int k = pick(4); k > 0; --k) chance(50) ? lm.getNextFound() : lm.getPrevFound();
  }

  void focusSomewhere() {
    // Refocusing at end() tests the position past every atom.
    if (size() > 0) lm.refocus(chance(10) ? text()->end() : at(pick(size())), chance(50));
  }

  void paint() {
    update();
    // The picture is thrown away; painting runs so the invariants are checked after it.
    wxBitmap bmp(400, 200, 24);
    wxMemoryDC dc(bmp);
    tm.paint(dc);
  }

  void step() {
    const int op = pick(100);
    // Kept for the failure message, which names the kind of the last operation.
    lastOp = op;
    // The ranges of op give the weights: inserting 20%, deleting 12%, selecting 12%, records 16%,
    // and so on.
    if (op < 20) insertAtom();
    else if (op < 32) deleteAtom();
    else if (op < 44) select();
    else if (op < 60) linkFromRecord();
    else if (op < 66) linkSelected();
    else if (op < 72) { focusSomewhere(); lm.unlink(*this); }
    else if (op < 78) { focusSomewhere(); lm.deleteFocusedLink(); }
    else if (op < 79) lm.deleteAllLinks();
    else if (op < 88) search();
    else if (op < 94) focusSomewhere();
    else if (op < 96) lm.click(text()->end());
    else if (op < 98) paint();
    else lm.resetLinks();
  }

  // Every invariant, with a message naming the first one broken.
  ::testing::AssertionResult check() {
    auto pos = positions();
    std::vector<nvtTextBlock_link*> blocks = liveBlocks();
    std::set<nvtTextBlock_link*> live(blocks.begin(), blocks.end());
    std::map<nvtTextBlock_link*, std::pair<int, int>> range;
    for (nvtTextBlock_link* b : blocks) {
      // An empty block is left out of range, so any atom whose chain still names it fails below.
      if (b->isEmpty()) {
        if (b->getNext()) return ::testing::AssertionFailure() << "an empty block keeps its chain";
        continue;
      }
      if (!pos.count(&*b->getStart()) || !pos.count(&*b->getEnd()))
        return ::testing::AssertionFailure() << "a block names an atom not in the list";
      range[b] = {pos[&*b->getStart()], pos[&*b->getEnd()]};
      // Positions are in list order, so a start after its end means a reversed block.
      if (range[b].first > range[b].second) return ::testing::AssertionFailure() << "a reversed block";
    }
    // the atoms of the layered selections, up to their longest layer
    std::set<const nvtTextAtom*> layerEnds;
    // Each layered selection contributes the atoms from its start through the end of its last
    // layer, or to the list's end if that end is never reached. A layer flag outside these atoms
    // is stale.
    for (auto& sel : selections) {
      if (sel->getNumLayers() == 0) continue;
      txtitr_t last = sel->getEnd(sel->getNumLayers() - 1);
      for (txtitr_t a = sel->getStart(); a != text()->end(); ++a) {
        layerEnds.insert(&*a);
        if (a == last) break;
      }
    }
    int i = 0;
    for (nvtTextAtom& a : *text()) {
      std::set<nvtTextBlock_link*> seen;
      nvtTextBlock_link* prev = nullptr;
      // The set seen stops the walk on a cycle, before it could loop for ever.
      for (nvtTextBlock_link* b = a.getLinkBlock(); b; b = b->getNext()) {
        if (!live.count(b)) return ::testing::AssertionFailure() << "atom " << i << " names a dead block";
        if (!seen.insert(b).second) return ::testing::AssertionFailure() << "a circular chain at " << i;
        if (!range.count(b)) return ::testing::AssertionFailure() << "atom " << i << " names an empty block";
        auto r = range[b];
        if (r.first > i || i > r.second)
          return ::testing::AssertionFailure() << "atom " << i << " is outside a block of its chain";
        if (prev) {
          auto p = range[prev];
          // Size is end minus start; equal sizes may follow each other in either order.
          if (r.second - r.first < p.second - p.first)
            return ::testing::AssertionFailure() << "chain at " << i << " not ordered by size";
          // Each later block must contain the previous one.
          if (r.first > p.first || p.second > r.second)
            return ::testing::AssertionFailure() << "chain at " << i << " not nested";
        }
        prev = b;
      }
      // every block that covers the atom is in its chain
      for (auto& [b, r] : range)
        if (r.first <= i && i <= r.second && !seen.count(b))
          return ::testing::AssertionFailure() << "atom " << i << " does not point back to a block over it";
      // selections
      if (nvtTextBlock_select* s = a.getSelectBlock()) {
        bool found = false;
        // The atom's selection must be one the world still owns.
        for (auto& sel : selections) found = found || sel.get() == s;
        if (!found) return ::testing::AssertionFailure() << "atom " << i << " names a dead selection";
      }
      if (a.getStartsLayer() && !layerEnds.count(&a))
        return ::testing::AssertionFailure() << "atom " << i << " keeps a layer flag";
      ++i;
    }
    for (nvtHyperlink* h : lm.getHyperlinks())
      for (int k = 0; k < h->getNumBlocks(); ++k)
        if (h->getBlock(k)->getLink() != h) return ::testing::AssertionFailure() << "a block names another hyperlink";
    // Only blocks of held hyperlinks are counted, so any extra entry in the search map belongs to
    // a block that is gone.
    size_t indexed = 0;
    for (nvtTextBlock_link* b : blocks) indexed += lm.isIndexed(b) ? 1 : 0;
    if (indexed != lm.getSearchMapSize())
      return ::testing::AssertionFailure() << "the index names a block that is gone";
    // Both the focus and the current hit may be null, but if set they must name live blocks.
    if (lm.getFocusedBlock() && !live.count(lm.getFocusedBlock()))
      return ::testing::AssertionFailure() << "the focus names a dead block";
    if (lm.getCurFound() && !live.count(lm.getCurFound()))
      return ::testing::AssertionFailure() << "the current hit names a dead block";
    return ::testing::AssertionSuccess();
  }

  // Lists each selection's range, layer count and current end, then every atom holding a layer
  // flag and its selection.
  std::string dump() {
    auto pos = positions();
    std::string out;
    for (auto& sel : selections)
      out += wxString::Format("\nsel %p [%d..%d] layers %d curEnd %d", (void*)sel.get(), pos[&*sel->getStart()],
             pos[&*sel->nvtTextBlock::getEnd()], sel->getNumLayers(), pos[&*sel->getEnd()]).ToStdString();
    int i = 0;
    for (nvtTextAtom& a : *text()) {
      if (a.getStartsLayer()) out += wxString::Format("\nflag %d held by %p", i, (void*)a.getSelectBlock()).ToStdString();
      ++i;
    }
    return out;
  }
  int lastOp = -1;
  std::mt19937 rng;
  // Members are built in declaration order, so tm exists before lm asks it for its text.
  nvtTextManager tm{this};
  nvtLinkManager lm{tm.getText()};
  std::vector<std::unique_ptr<nvtTextBlock_select>> selections;
};

}  // namespace

// NVT_LINK_SEEDS=n runs n seeds instead of six, for a longer soak.
TEST(LinkInvariants, RandomOperationsKeepEveryInvariant) {
  const char* env = std::getenv("NVT_LINK_SEEDS");
  // A value that atoi cannot read gives 0 seeds, and no run.
  const unsigned seeds = env ? static_cast<unsigned>(std::atoi(env)) : 6;
  const char* first = std::getenv("NVT_LINK_FIRST");
  // Seeds run from NVT_LINK_FIRST, or 1, up to the count inclusive; a first seed above the count
  // runs nothing.
  for (unsigned seed = first ? std::atoi(first) : 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(seed);
    World w(seed);
    // No links exist yet, so these 120 atoms start on no chain.
    for (int k = 0; k < 120; ++k) w.insertAtom();
    for (int k = 0; k < 1500; ++k) {
      // The state before the step is dumped only when NVT_LINK_DUMP is set, and printed with the
      // state after it.
      std::string before = std::getenv("NVT_LINK_DUMP") ? w.dump() : "";
      w.step();
      ASSERT_TRUE(w.check()) << "after operation " << k << " (kind " << w.lastOp << ")" << before << "\nafter:\n" << (before.empty() ? "" : w.dump());
    }
    // A final check that the run ended with atoms or links left.
    EXPECT_GT(w.lm.getHyperlinks().size() + w.size(), 0u);
  }
}
