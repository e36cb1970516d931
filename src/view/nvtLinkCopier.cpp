#include "view/nvtLinkCopier.h"

#include <iterator>
#include <unordered_set>
#include <wx/string.h>
#include "model/nvtHyperlink.h"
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

void nvtLinkCopier::collectLinks(txtitr_t begin, txtitr_t end,
                                 std::vector<nvtHyperlink*>& links) const {
  // Chains share their outer part: a walk ends at a block met before, since
  // the blocks around it were met with it.
  std::unordered_set<const nvtTextBlock_link*> met;
  std::unordered_set<const nvtHyperlink*> listed(links.begin(), links.end());
  for (txtitr_t a = begin; a != end; ++a) {
    nvtTextBlock_link* b = a->getLinkBlock();
    for (int steps = 0; b && steps <= nvtTextBlock_link::chainBound() && met.insert(b).second;
         b = b->getNext(), ++steps) {
      nvtHyperlink* link = b->getLink();
      if (link && listed.insert(link).second) links.push_back(link);
    }
  }
}

int nvtLinkCopier::copy(txtitr_t begin, txtitr_t end) {
  const txtitr_t none = _text->end();
  if (begin == none || begin == end) return 0;
  // Distances are read from the running indices. Number the atoms here, so
  // that text typed since the last layout cannot shift the copies.
  int count = 0;
  for (nvtTextAtom& a : *_text) a.setIndex(count++);
  const txtitr_t lastAtom = std::prev(none);

  // The template: its letters whatever their language, and its links.
  wxString tibetan;
  txtitr_t templateLast = begin;
  for (txtitr_t a = begin; a != end && a != none; ++a) {
    tibetan += a->getLetters();
    templateLast = a;
  }
  std::vector<nvtHyperlink*> links;
  collectLinks(begin, std::next(templateLast), links);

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
      blocks.push_back({english, first - from, last - from});
    }
    if (!blocks.empty()) copies.push_back(blocks);
  }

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
    placeCopies(copies, tibetanBegin, englishFound);
  }
  return pairs;
}

void nvtLinkCopier::placeCopies(const std::vector<LinkCopy>& copies, txtitr_t tibetan,
                                txtitr_t english) {
  const int lastIndex = static_cast<int>(_text->size()) - 1;
  for (const LinkCopy& blocks : copies) {
    nvtHyperlink* link = nullptr;
    for (const BlockCopy& b : blocks) {
      const txtitr_t target = b.english ? english : tibetan;
      if (target->getIndex() + b.last > lastIndex) continue;
      nvtTempLink rec;
      // Counted from the atom before the target, as the reader counts.
      rec.search_from = target == _text->begin() ? _text->end() : std::prev(target);
      rec.offset = target->getIndex() - 1;
      rec.start = rec.offset + b.first;
      rec.end = rec.offset + b.last;
      rec.index = -1;
      rec.isInfreq = rec.isSyn = rec.isCont = false;
      if (nvtHyperlink* got = _linkManager->addLink(link, rec)) link = got;
    }
  }
}
