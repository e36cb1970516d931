// A small document for the block and link tests, with helpers to name atoms by
// number and to read chains and repaint marks.
#pragma once

#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <vector>
#include "model/nvtHyperlink.h"
#include "model/nvtTextBlock_link.h"
#include "nvtModelTestUtil.h"

namespace nvtTest {

class BlockDoc {
public:
  // One atom per letter of s, in language lang.
  explicit BlockDoc(const wxString& s = "abcdefghijklmnopqrst", nvtLanguage_t lang = nvtLANG_ENGLISH) {
    append(s, lang);
  }
  void append(const wxString& s, nvtLanguage_t lang) {
    for (wxUniChar c : s) {
      nvtTextAtom a = makeAtom(c, lang);
      tm.addTextAtom(a);
    }
  }
  nvtAtomList* text() { return tm.getText(); }
  txtitr_t at(int i) { return std::next(text()->begin(), i); }
  int indexOf(txtitr_t a) {
    return a == text()->end() ? -1 : static_cast<int>(std::distance(text()->begin(), a));
  }
  // The link chain at atom i, innermost first (bounded).
  std::vector<nvtTextBlock_link*> chain(int i) {
    std::vector<nvtTextBlock_link*> out;
    for (nvtTextBlock_link* b = at(i)->getLinkBlock(); b && out.size() < 50; b = b->getNext())
      out.push_back(b);
    return out;
  }
  void clearRefresh() {
    for (nvtTextAtom& a : *text()) a.setNeedsRefresh(false);
  }
  // Numbers of the atoms marked for repaint since clearRefresh().
  std::set<int> refreshed() {
    std::set<int> out;
    int i = 0;
    for (nvtTextAtom& a : *text()) {
      if (a.getNeedsRefresh()) out.insert(i);
      ++i;
    }
    return out;
  }
  // Numbers of the atoms whose selection is b.
  std::set<int> heldBy(const nvtTextBlock_select* b) {
    std::set<int> out;
    int i = 0;
    for (nvtTextAtom& a : *text()) {
      if (a.getSelectBlock() == b) out.insert(i);
      ++i;
    }
    return out;
  }
  bool erase(int i) { return tm.deleteTextAtomAt(at(i)); }

  nvtTextManager tm{nullptr};
};

// Test fixture: a BlockDoc and the hyperlinks made over it.
class LinkedDocTest : public ::testing::Test {
protected:
  LinkedDocTest() = default;
  explicit LinkedDocTest(const wxString& s) : doc(s) {}
  // A block over first..last, joined to h or else to a new hyperlink of the fixture.
  nvtTextBlock_link* link(int first, int last, nvtHyperlink* h = nullptr) {
    auto* b = new nvtTextBlock_link(doc.text());
    b->setRange(doc.at(first), doc.at(last));
    if (!h) {
      links.push_back(std::make_unique<nvtHyperlink>());
      h = links.back().get();
    }
    h->pushBlock(b);
    return b;
  }
  BlockDoc doc;
  std::vector<std::unique_ptr<nvtHyperlink>> links;
};

inline std::set<int> span(int first, int last) {
  std::set<int> out;
  for (int i = first; i <= last; ++i) out.insert(i);
  return out;
}

}  // namespace nvtTest
