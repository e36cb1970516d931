// Copying the links of a template passage onto its later occurrences.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "nvtViewTestUtil.h"
#include "view/nvtLinkCopier.h"

using nvtViewTest::WindowTest;

namespace {

const char* const kTibetan = "SANGS RGYAS CHOS";  // five atoms: three syllables, two spaces
const char* const kEnglish = " buddha dharma. ";  // "buddha dharma" at +1 to +13

class LinkCopier : public WindowTest {
protected:
  nvtAtomList& text() { return *_win->getText(); }
  txtitr_t at(int i) { return std::next(text().begin(), i); }
  int size() { return static_cast<int>(text().size()); }

  void add(const wxString& letters, nvtLanguage_t language) {
    nvtTextAtom a;
    a.setLetters(letters);
    a.setLanguage(language);
    _win->getTextManager()->addTextAtom(a);
  }
  // A Tibetan passage, one atom per syllable and per space; returns its first position.
  int tib(const wxString& acip) {
    const int first = size();
    wxString rest = acip;
    while (!rest.empty()) {
      add(rest.BeforeFirst(' '), nvtLANG_TIBETAN);
      if (rest.Find(' ') == wxNOT_FOUND) break;
      add(" ", nvtLANG_TIBETAN);
      rest = rest.AfterFirst(' ');
    }
    return first;
  }
  // English, one atom per character; returns its first position.
  int eng(const wxString& s) {
    const int first = size();
    for (wxUniChar c : s) add(wxString(c), nvtLANG_ENGLISH);
    return first;
  }

  // Joins the ranges [first, last] into one hyperlink, as linking selections does.
  nvtHyperlink* link(const std::vector<std::pair<int, int>>& blocks, bool flags = false) {
    nvtHyperlink* h = new nvtHyperlink;
    for (const auto& r : blocks) {
      auto* b = new nvtTextBlock_link(&text());
      b->setRange(at(r.first), at(r.second));
      b->_wordCont = b->_wordInfreq = b->_wordSyn = flags;
      h->pushBlock(b);
    }
    _win->getLinkManager()->addLink(h);
    return h;
  }
  // The two-word template's three links, for a pair at Tibetan t and English e
  // (the first letter of "buddha").
  std::vector<std::pair<int, int>> whole(int t, int e) { return {{t, t + 4}, {e, e + 12}}; }
  std::vector<std::pair<int, int>> word1(int t, int e) { return {{t, t + 2}, {e, e + 5}}; }
  std::vector<std::pair<int, int>> word2(int t, int e) { return {{t + 4, t + 4}, {e + 7, e + 12}}; }
  void linkTemplate(int t, int e, bool flags = false) {
    link(whole(t, e), flags);
    link(word1(t, e), flags);
    link(word2(t, e), flags);
  }

  // Lays the document out, as the window does at idle.
  void layout() {
    _win->setNeedsUpdate();
    settle();
  }
  // Copies from the template [first, last].
  int copy(int first, int last) {
    return nvtLinkCopier(&text(), _win->getLinkManager(), _win->getSearchManager())
        .copy(at(first), std::next(at(last)));
  }

  static std::string describe(const std::vector<std::pair<int, int>>& blocks) {
    std::string s;
    for (const auto& r : blocks)
      s += (s.empty() ? "" : ",") + std::to_string(r.first) + "-" + std::to_string(r.second);
    return s;
  }
  // Every hyperlink of the document as its blocks "first-last" in the order
  // added, with "+", "=" and "&" for the flags; sorted.
  std::vector<std::string> links() {
    std::map<const nvtTextAtom*, int> pos;
    int i = 0;
    for (nvtTextAtom& a : text()) pos[&a] = i++;
    std::vector<std::string> out;
    for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks()) {
      std::string s;
      for (int k = 0; k < h->getNumBlocks(); ++k) {
        nvtTextBlock_link* b = h->getBlock(k);
        s += (k ? "," : "") + std::to_string(pos[&*b->getStart()]) + "-" +
             std::to_string(pos[&*b->getEnd()]);
        if (b->_wordCont) s += "+";
        if (b->_wordInfreq) s += "=";
        if (b->_wordSyn) s += "&";
      }
      out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // Every atom's chain lists only blocks that cover it, innermost first.
  void expectChainsSound() {
    int i = 0;
    std::map<const nvtTextBlock_link*, std::pair<int, int>> range;
    std::map<const nvtTextAtom*, int> pos;
    for (nvtTextAtom& a : text()) pos[&a] = i++;
    for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks())
      for (int k = 0; k < h->getNumBlocks(); ++k)
        range[h->getBlock(k)] = {pos[&*h->getBlock(k)->getStart()], pos[&*h->getBlock(k)->getEnd()]};
    i = 0;
    for (nvtTextAtom& a : text()) {
      int prevSize = -1;
      for (nvtTextBlock_link* b = a.getLinkBlock(); b; b = b->getNext()) {
        ASSERT_TRUE(range.count(b));
        EXPECT_LE(range[b].first, i);
        EXPECT_GE(range[b].second, i);
        EXPECT_GE(b->getSize(), prevSize);
        prevSize = b->getSize();
      }
      ++i;
    }
  }
};

TEST_F(LinkCopier, RepeatsEveryLinkOnEveryLaterPair) {
  const int t1 = tib(kTibetan), e1 = eng(kEnglish) + 1;
  eng("Then again: ");
  tib("KA KHA GA");
  const int t2 = tib(kTibetan), e2 = eng(kEnglish) + 1;
  eng("And once more, ");
  const int t3 = tib(kTibetan);
  eng(" (here with a remark) ");
  const int e3 = eng(kEnglish) + 1;
  eng("The end.");
  linkTemplate(t1, e1);
  layout();

  EXPECT_EQ(2, copy(t1, t1 + 4));
  std::vector<std::string> expected;
  for (auto te : {std::make_pair(t1, e1), std::make_pair(t2, e2), std::make_pair(t3, e3)})
    for (const auto& blocks : {whole(te.first, te.second), word1(te.first, te.second),
                               word2(te.first, te.second)})
      expected.push_back(describe(blocks));
  EXPECT_EQ(sorted(expected), links());
  expectChainsSound();
  // The new Tibetan blocks are found by the link search.
  nvtLinkManager* lm = _win->getLinkManager();
  EXPECT_EQ(3, lm->searchLinks("SANGS RGYAS CHOS", nvtLANG_TIBETAN));
  EXPECT_EQ(3, lm->searchLinks("SANGS RGYAS", nvtLANG_TIBETAN));
  EXPECT_EQ(3, lm->searchLinks("CHOS", nvtLANG_TIBETAN));
  // The innermost block at a copied word is the word's own.
  ASSERT_TRUE(at(t3 + 4)->getLinkBlock());
  EXPECT_EQ(0, at(t3 + 4)->getLinkBlock()->getSize());
  ASSERT_TRUE(at(e2 + 7)->getLinkBlock() && at(e2 + 7)->getLinkBlock()->getNext());
  EXPECT_EQ(12, at(e2 + 7)->getLinkBlock()->getNext()->getSize());
}

TEST_F(LinkCopier, EnglishRightAfterTheTibetanIsFound) {
  const int t1 = tib(kTibetan), e1 = eng("buddha dharma");
  eng(" and ");
  const int t2 = tib(kTibetan), e2 = eng("buddha dharma");
  linkTemplate(t1, e1);
  layout();
  EXPECT_EQ(1, copy(t1, t1 + 4));
  EXPECT_EQ(sorted({describe(whole(t1, e1)), describe(word1(t1, e1)), describe(word2(t1, e1)),
                    describe(whole(t2, e2)), describe(word1(t2, e2)), describe(word2(t2, e2))}),
            links());
}

// The first pair that holds a linked atom ends the copy; pairs after it stay free.
TEST_F(LinkCopier, StopsAtTheFirstPairAlreadyLinked) {
  struct Case {
    const char* what;
    bool tibetan;  // link an atom of the second later pair's Tibetan, else of its English
  };
  for (const Case& c : {Case{"Tibetan part linked", true}, Case{"English part linked", false}}) {
    SCOPED_TRACE(c.what);
    _win->clear();
    const int t1 = tib(kTibetan), e1 = eng(kEnglish) + 1;
    const int t2 = tib(kTibetan), e2 = eng(kEnglish) + 1;
    const int t3 = tib(kTibetan), e3 = eng(kEnglish) + 1;
    const int t4 = tib(kTibetan), e4 = eng(kEnglish) + 1;
    (void)t4;
    (void)e4;
    linkTemplate(t1, e1);
    const int held = c.tibetan ? t3 + 2 : e3 + 3;
    link({{held, held}});
    layout();

    EXPECT_EQ(1, copy(t1, t1 + 4));
    EXPECT_EQ(sorted({describe(whole(t1, e1)), describe(word1(t1, e1)), describe(word2(t1, e1)),
                      describe(whole(t2, e2)), describe(word1(t2, e2)), describe(word2(t2, e2)),
                      describe({{held, held}})}),
              links());
  }
}

TEST_F(LinkCopier, NothingHappensWithoutAPlaceToCopyTo) {
  struct Case {
    const char* what;
    // Builds the document and its links; returns the template [first, last].
    std::function<std::pair<int, int>()> build;
  };
  const Case cases[] = {
      {"template without links",
       [&] {
         const int t = tib(kTibetan);
         eng(kEnglish);
         tib(kTibetan);
         eng(kEnglish);
         return std::make_pair(t, t + 4);
       }},
      {"links without an English block",
       [&] {
         const int t = tib(kTibetan);
         eng(kEnglish);
         link({{t, t + 4}});
         link({{t, t}, {t + 4, t + 4}});
         tib(kTibetan);
         eng(kEnglish);
         return std::make_pair(t, t + 4);
       }},
      {"English counterpart before the template",
       [&] {
         const int e = eng(kEnglish) + 1;
         const int t = tib(kTibetan);
         linkTemplate(t, e);
         eng(kEnglish);
         tib(kTibetan);
         eng(kEnglish);
         return std::make_pair(t, t + 4);
       }},
      {"template holding a non-Tibetan atom",
       [&] {
         const int t = tib(kTibetan), e = eng(kEnglish) + 1;
         linkTemplate(t, e);
         tib(kTibetan);
         eng(kEnglish);
         return std::make_pair(t, t + 5);
       }},
      {"Tibetan occurrence without English after it",
       [&] {
         const int t = tib(kTibetan), e = eng(kEnglish) + 1;
         linkTemplate(t, e);
         tib(kTibetan);
         eng(" buddha only");
         return std::make_pair(t, t + 4);
       }},
      {"no later Tibetan occurrence",
       [&] {
         const int t = tib(kTibetan), e = eng(kEnglish) + 1;
         linkTemplate(t, e);
         tib("SANGS RGYAS");
         eng(kEnglish);
         return std::make_pair(t, t + 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _win->clear();
    const std::pair<int, int> range = c.build();
    layout();
    const std::vector<std::string> before = links();
    EXPECT_EQ(0, copy(range.first, range.second));
    EXPECT_EQ(before, links());
  }
  // An empty range, and one at the list's end.
  nvtLinkCopier copier(&text(), _win->getLinkManager(), _win->getSearchManager());
  const std::vector<std::string> before = links();
  EXPECT_EQ(0, copier.copy(at(0), at(0)));
  EXPECT_EQ(0, copier.copy(text().end(), text().end()));
  EXPECT_EQ(before, links());
}

TEST_F(LinkCopier, CopiedBlocksCarryNoFlags) {
  const int t1 = tib(kTibetan), e1 = eng(kEnglish) + 1;
  const int t2 = tib(kTibetan), e2 = eng(kEnglish) + 1;
  linkTemplate(t1, e1, true);
  layout();
  EXPECT_EQ(1, copy(t1, t1 + 4));
  auto flagged = [](const std::vector<std::pair<int, int>>& blocks) {
    std::string s = describe(blocks);
    std::string out;
    for (char ch : s) {
      out += ch;
      if (ch == ',') out.insert(out.size() - 1, "+=&");
    }
    return out + "+=&";
  };
  EXPECT_EQ(sorted({flagged(whole(t1, e1)), flagged(word1(t1, e1)), flagged(word2(t1, e1)),
                    describe(whole(t2, e2)), describe(word1(t2, e2)), describe(word2(t2, e2))}),
            links());
}

// Blocks of a template link that do not lie in the passage they are measured
// from are left out; the link's other blocks are repeated.
TEST_F(LinkCopier, RepeatsOnlyBlocksInsideTheTemplateAndItsEnglish) {
  const int before = tib("CHOS");
  eng(" first; ");
  const int t1 = tib(kTibetan), e1 = eng(kEnglish) + 1;
  const int t2 = tib(kTibetan), e2 = eng(kEnglish) + 1;
  const int later = tib("RGYAS");
  // Text enough after it for a repeated copy to land on.
  eng(" and the commentary goes on at some length. ");
  tib("KA KHA GA NGA CA CHA JA NYA TA THA DA NA PA PHA BA MA");
  link({{before, before}, {t1 + 4, t1 + 4}, {e1 + 7, e1 + 12}});
  link({{t1, t1 + 2}, {e1, e1 + 5}, {later, later}});
  // A link enclosing the template reaches back before it.
  link({{before, t1 + 4}});
  layout();
  EXPECT_EQ(1, copy(t1, t1 + 4));
  EXPECT_EQ(sorted({describe({{before, before}, {t1 + 4, t1 + 4}, {e1 + 7, e1 + 12}}),
                    describe({{t1, t1 + 2}, {e1, e1 + 5}, {later, later}}),
                    describe({{before, t1 + 4}}), describe({{t2 + 4, t2 + 4}, {e2 + 7, e2 + 12}}),
                    describe({{t2, t2 + 2}, {e2, e2 + 5}})}),
            links());
}

// A copy that would reach past the document's last atom is left out.
TEST_F(LinkCopier, LeavesOutABlockThatWouldPassTheEnd) {
  const int t1 = tib(kTibetan);
  const int e1 = eng("a");
  add("", nvtLANG_ENGLISH);  // spells nothing, so "ab" below matches the template's English
  eng("b. ");
  const int t2 = tib(kTibetan), e2 = eng("ab");
  link({{t1, t1 + 4}, {e1, e1 + 2}});
  layout();
  EXPECT_EQ(1, copy(t1, t1 + 4));
  EXPECT_EQ(size() - 1, e2 + 1);
  EXPECT_EQ(sorted({describe({{t1, t1 + 4}, {e1, e1 + 2}}), describe({{t2, t2 + 4}})}), links());
}

// Distances come from the atoms' order now, not from a layout that text typed
// since has made stale.
TEST_F(LinkCopier, AtomsAddedSinceTheLastLayoutDoNotShiftTheCopies) {
  const int t1 = tib(kTibetan), e1 = eng(kEnglish) + 1;
  const int t2 = tib(kTibetan) + 3, e2 = eng(" buddhaxxx dharma. ") + 1 + 3;
  linkTemplate(t1, e1);
  layout();
  // The template's English becomes "buddhaxxx dharma"; no layout follows.
  nvtTextAtom typed;
  typed.setLetters("x");
  typed.setLanguage(nvtLANG_ENGLISH);
  for (int i = 0; i < 3; ++i) _win->getTextManager()->addTextAtomAt(at(e1 + 6), typed);
  ASSERT_EQ(t2 - 3, at(t2)->getIndex());  // numbered by the last layout
  EXPECT_EQ(1, copy(t1, t1 + 4));
  const auto whole = [](int t, int e) { return describe({{t, t + 4}, {e, e + 15}}); };
  const auto word1 = [](int t, int e) { return describe({{t, t + 2}, {e, e + 5}}); };
  const auto word2 = [](int t, int e) { return describe({{t + 4, t + 4}, {e + 10, e + 15}}); };
  EXPECT_EQ(sorted({whole(t1, e1), word1(t1, e1), word2(t1, e1), whole(t2, e2), word1(t2, e2),
                    word2(t2, e2)}),
            links());
}

}  // namespace

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Ranges over a passage of n atoms that all nest: a staircase from its
// first atom, one to its last atom, a pile over one atom, a staircase around
// that atom with three links over one of its steps, the whole passage twice,
// and nested ranges at random.
Ranges nestedRanges(int n, std::mt19937& rng) {
  Ranges out;
  const int quarter = n / 4, middle = n / 2;
  for (int k = 0; k < quarter; ++k) out.emplace_back(0, k);
  for (int k = 0; k < quarter; ++k) out.emplace_back(n - 1 - k, n - 1);
  for (int k = 0; k < 6; ++k) out.emplace_back(middle, middle);
  for (int k = 1; middle - k > quarter; ++k) out.emplace_back(middle - k, middle + k);
  for (int k = 0; k < 3; ++k) out.emplace_back(middle - 2, middle + 2);
  out.emplace_back(0, n - 1);
  out.emplace_back(0, n - 1);
  auto nests = [&](int s, int e) {
    for (const auto& [os, oe] : out)
      if (!(oe < s || e < os || (os <= s && e <= oe) || (s <= os && oe <= e))) return false;
    return true;
  };
  for (int tries = 0; tries < 400; ++tries) {
    const int s = std::uniform_int_distribution<int>(0, n - 1)(rng);
    const int e = std::min(n - 1, s + std::uniform_int_distribution<int>(0, 5)(rng));
    if (nests(s, e)) out.emplace_back(s, e);
  }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

}  // namespace

// Deep nests of every shape in a template, its links attached inner link
// first, outer link first or in any order: every later pair gets each link
// once more, and its chains list the copies as the template's chains list
// the links they repeat, atom for atom, links over the same atoms included.
TEST_F(LinkCopier, NestedLinksAreRepeatedWithTheTemplatesChains) {
  const int tibetanAtoms = 40, englishAtoms = 56;
  enum Order { kInnerFirst, kOuterFirst, kAnyOrder };
  for (const Order order : {kInnerFirst, kOuterFirst, kAnyOrder}) {
    SCOPED_TRACE(order);
    _win->clear();
    std::mt19937 rng(7 + order);
    const char* const syllables[] = {"KA", "KHA", "GA", "NGA", "CA"};
    std::vector<std::pair<int, int>> pairs;  // first Tibetan and first English atom of each place
    for (int place = 0; place < 3; ++place) {
      eng(" Then: ");
      const int t = size();
      for (int i = 0; i < tibetanAtoms; ++i) add(syllables[i % 5], nvtLANG_TIBETAN);
      const int e = size();
      for (int i = 0; i < englishAtoms; ++i) add(wxString(wxUniChar('a' + i % 7)), nvtLANG_ENGLISH);
      pairs.emplace_back(t, e);
    }
    eng(" The end.");
    const auto [t1, e1] = pairs[0];
    // Each link a Tibetan block and an English block, the nests of both sides
    // paired at random; Tibetan blocks left over make links of their own.
    const Ranges tibetan = nestedRanges(tibetanAtoms, rng), english = nestedRanges(englishAtoms, rng);
    std::vector<Ranges> links(tibetan.size());
    for (size_t i = 0; i < links.size(); ++i) {
      if (i < tibetan.size()) links[i].emplace_back(t1 + tibetan[i].first, t1 + tibetan[i].second);
      if (i < english.size()) links[i].emplace_back(e1 + english[i].first, e1 + english[i].second);
    }
    auto span = [](const Ranges& blocks) { return blocks.front().second - blocks.front().first; };
    if (order == kInnerFirst)
      std::stable_sort(links.begin(), links.end(), [&](auto& a, auto& b) { return span(a) < span(b); });
    else if (order == kOuterFirst)
      std::stable_sort(links.begin(), links.end(), [&](auto& a, auto& b) { return span(a) > span(b); });
    for (const Ranges& blocks : links) link(blocks);
    layout();

    EXPECT_EQ(2, copy(t1, t1 + tibetanAtoms - 1));
    EXPECT_EQ(3 * links.size(), _win->getLinkManager()->getHyperlinks().size());
    expectChainsSound();
    // The chain at an atom, each block named by its place in its link and
    // the link by its blocks, counted from the Tibetan and English of a place.
    std::map<const nvtTextAtom*, int> pos;
    int i = 0;
    for (nvtTextAtom& a : text()) pos[&a] = i++;
    auto chainAt = [&](int atom, int t, int e) {
      std::vector<std::string> chain;
      for (nvtTextBlock_link* b = at(atom)->getLinkBlock(); b; b = b->getNext()) {
        nvtHyperlink* h = b->getLink();
        std::string name;
        for (int k = 0; k < h->getNumBlocks(); ++k) {
          nvtTextBlock_link* x = h->getBlock(k);
          const int from = x->getLanguage() == nvtLANG_ENGLISH ? e : t;
          name += (x == b ? "*" : " ") + std::to_string(pos[&*x->getStart()] - from) + "-" +
                  std::to_string(pos[&*x->getEnd()] - from);
        }
        chain.push_back(name);
      }
      return chain;
    };
    for (int place = 1; place < 3; ++place) {
      const auto [t, e] = pairs[place];
      for (int d = 0; d < tibetanAtoms; ++d)
        ASSERT_EQ(chainAt(t1 + d, t1, e1), chainAt(t + d, t, e)) << "place " << place << ", Tibetan atom " << d;
      for (int d = 0; d < englishAtoms; ++d)
        ASSERT_EQ(chainAt(e1 + d, t1, e1), chainAt(e + d, t, e)) << "place " << place << ", English atom " << d;
    }
  }
}
