#include "view/nvtLinkCopier.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <unordered_set>
#include <wx/string.h>
#include "model/nvtHyperlink.h"
#include "model/nvtLetterKeys.h"
#include "model/nvtLinkManager.h"
#include "model/nvtShell.h"
#include "model/nvtTempLink.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "view/nvtSearchManager.h"

namespace {

bool anyLinked(txtitr_t begin, txtitr_t end) {
  for (txtitr_t a = begin; a != end; ++a)
    if (a->getLinkBlock()) return true;
  return false;
}

wxString lettersOf(txtitr_t begin, txtitr_t end) {
  wxString s;
  for (txtitr_t a = begin; a != end; ++a) s += a->getLetters();
  return s;
}

}  // namespace

nvtLinkCopier::nvtLinkCopier(nvtAtomList* text, nvtLinkManager* linkManager,
                             nvtSearchManager* searchManager)
    : _text(text), _linkManager(linkManager), _searchManager(searchManager) {}

std::vector<nvtTextBlock_link*> nvtLinkCopier::rankBlocks(txtitr_t begin, txtitr_t end,
                                                           BlockRanks& ranks) const {
  // Chains share their outer part: a walk ends at a block met before, since
  // the blocks around it were met with it.
  std::vector<nvtTextBlock_link*> met;
  for (txtitr_t a = begin; a != end; ++a) {
    nvtTextBlock_link* b = a->getLinkBlock();
    for (int steps = 0; b && steps <= nvtTextBlock_link::chainBound(); b = b->getNext(), ++steps) {
      if (!ranks.emplace(b, static_cast<int>(ranks.size())).second) break;
      met.push_back(b);
    }
  }
  return met;
}

int nvtLinkCopier::copy(txtitr_t begin, txtitr_t end) {
  const txtitr_t none = _text->end();
  if (begin == none || begin == end) return 0;
  // Distances are read from the running indices. The keys number the atoms
  // here, so that text typed since the last layout cannot shift the copies.
  const nvtLetterKeys keys(_text);
  const txtitr_t lastAtom = std::prev(none);

  // The template: its letters whatever their language, and its links.
  wxString tibetan;
  txtitr_t templateLast = begin;
  for (txtitr_t a = begin; a != end && a != none; ++a) {
    tibetan += a->getLetters();
    templateLast = a;
  }
  BlockRanks ranks;
  std::vector<nvtHyperlink*> links;
  std::unordered_set<const nvtHyperlink*> listed;
  for (nvtTextBlock_link* b : rankBlocks(begin, std::next(templateLast), ranks)) {
    nvtHyperlink* link = b->getLink();
    if (link && listed.insert(link).second) links.push_back(link);
  }

  // The English extent [englishBegin, after) over every English block of those links.
  txtitr_t englishBegin = begin, englishLast = lastAtom;
  int minIndex = lastAtom->getIndex(), maxIndex = 0;
  for (nvtHyperlink* link : links) {
    for (int i = 0; i < link->getNumBlocks(); ++i) {
      nvtTextBlock_link* b = link->getBlock(i);
      if (!b || b->isEmpty() || b->getLanguage() != nvtLANG_ENGLISH) continue;
      if (b->getStart()->getIndex() < minIndex) {
        minIndex = b->getStart()->getIndex();
        englishBegin = b->getStart();
      }
      if (b->getEnd()->getIndex() > maxIndex) {
        maxIndex = b->getEnd()->getIndex();
        englishLast = b->getEnd();
      }
    }
  }
  const txtitr_t after = std::next(englishLast);
  if (after == none) return 0;
  rankBlocks(englishBegin, after, ranks);

  // What each link repeats: the blocks inside the passage they are measured
  // from. A block before it, or reaching past it, would land on unrelated text.
  std::vector<LinkCopy> copies;
  for (nvtHyperlink* link : links) {
    LinkCopy blocks;
    for (int i = 0; i < link->getNumBlocks(); ++i) {
      nvtTextBlock_link* b = link->getBlock(i);
      if (!b || b->isEmpty()) continue;
      const bool english = b->getLanguage() == nvtLANG_ENGLISH;
      const int from = (english ? englishBegin : begin)->getIndex();
      const int to = (english ? englishLast : templateLast)->getIndex();
      const int first = b->getStart()->getIndex(), last = b->getEnd()->getIndex();
      if (first < from || last > to) continue;
      const auto rank = ranks.find(b);
      blocks.push_back({english, first - from, last - from, rank == ranks.end() ? INT_MAX : rank->second});
    }
    if (!blocks.empty()) copies.push_back(blocks);
  }
  const std::vector<std::vector<size_t>> order = attachingOrder(copies);

  const wxString english = lettersOf(englishBegin, after);
  int pairs = 0;
  for (txtitr_t next = after;;) {
    _searchManager->setText(tibetan);
    _searchManager->setLanguage(nvtLANG_TIBETAN);
    _searchManager->setRange(next, none);
    if (!_searchManager->find()) break;
    const txtitr_t tibetanBegin = _searchManager->getFoundBegin();
    const txtitr_t tibetanEnd = _searchManager->getFoundEnd();
    if (anyLinked(tibetanBegin, tibetanEnd)) break;

    _searchManager->setText(english);
    _searchManager->setLanguage(nvtLANG_ENGLISH);
    _searchManager->setRange(tibetanEnd, none);
    if (!_searchManager->find()) break;
    const txtitr_t englishFound = _searchManager->getFoundBegin();
    if (anyLinked(englishFound, _searchManager->getFoundEnd())) break;

    next = _searchManager->getFoundEnd();
    if (pairs++ == 0) nvtShell::get()->markEdited();
    placeCopies(copies, order, tibetanBegin, englishFound, keys);
  }
  return pairs;
}

std::vector<std::vector<size_t>> nvtLinkCopier::attachingOrder(const std::vector<LinkCopy>& copies) {
  // Where the copies cannot take their chains in one sweep, a block is laid
  // around the ones inside it, which cost nothing to step over; laid inside
  // them it would be the first block of each of its atoms.
  // Blocks of one size are attached as the template's chains list them, so
  // that the copies' chains list them alike. Each link's blocks are added in
  // their order, one place in the link at a time.
  std::vector<std::vector<size_t>> order;
  for (size_t place = 0;; ++place) {
    std::vector<size_t> links;
    for (size_t i = 0; i < copies.size(); ++i)
      if (place < copies[i].size()) links.push_back(i);
    if (links.empty()) break;
    std::stable_sort(links.begin(), links.end(), [&](size_t x, size_t y) {
      const BlockCopy& a = copies[x][place];
      const BlockCopy& b = copies[y][place];
      if (a.last - a.first != b.last - b.first) return a.last - a.first < b.last - b.first;
      return a.rank < b.rank;
    });
    order.push_back(links);
  }
  return order;
}

void nvtLinkCopier::placeCopies(const std::vector<LinkCopy>& copies,
                                const std::vector<std::vector<size_t>>& order, txtitr_t tibetan,
                                txtitr_t english, const nvtLetterKeys& keys) {
  // The atoms at each distance from the two places, as far as the copies reach.
  auto atomsFrom = [this](txtitr_t target, int reach) {
    std::vector<txtitr_t> atoms;
    for (txtitr_t a = target; a != _text->end() && static_cast<int>(atoms.size()) <= reach; ++a)
      atoms.push_back(a);
    return atoms;
  };
  int reach[2] = {-1, -1};  // Tibetan, English
  for (const LinkCopy& blocks : copies)
    for (const BlockCopy& b : blocks) reach[b.english] = std::max(reach[b.english], b.last);
  const std::vector<txtitr_t> tibetanAt = atomsFrom(tibetan, reach[0]);
  const std::vector<txtitr_t> englishAt = atomsFrom(english, reach[1]);

  // Each link's blocks join the record of its block before.
  std::vector<nvtTempLink> records;
  std::vector<int> joins;
  std::vector<int> lastOf(copies.size(), -1);
  for (size_t place = 0; place < order.size(); ++place) {
    for (size_t i : order[place]) {
      const BlockCopy& b = copies[i][place];
      const std::vector<txtitr_t>& at = b.english ? englishAt : tibetanAt;
      if (b.last >= static_cast<int>(at.size())) continue;  // past the document's last atom
      nvtTempLink rec;
      // Counted from the atom before the block's first atom.
      const txtitr_t first = at[b.first];
      rec.search_from = first == _text->begin() ? _text->end() : std::prev(first);
      rec.offset = first->getIndex() - 1;
      rec.start = rec.offset;
      rec.end = rec.offset + (b.last - b.first);
      rec.index = -1;
      rec.isInfreq = rec.isSyn = rec.isCont = false;
      joins.push_back(lastOf[i]);
      lastOf[i] = static_cast<int>(records.size());
      records.push_back(rec);
    }
  }
  _linkManager->addLinks(records, joins, keys);
}
