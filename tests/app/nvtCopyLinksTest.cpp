// Edit > Copy Links From Template through the real program: the template
// selected by a click, the command picked from the menu.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include "app/nvtRootFrame.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "nvtSelectionTestUtil.h"

using namespace nvtSelectionTest;

namespace {

const char* const kTibetan = "SANGS RGYAS CHOS";

class CopyLinks : public ProgramWithDictionary {
protected:
  void SetUp() override {
    ProgramWithDictionary::SetUp();
    startWith({{"sangs rgyas", "buddha"},
               {"chos", "dharma"},
               {"sangs rgyas chos", "the teaching of the buddha"}});
  }

  // The last atom of the nth run of atoms that spells word.
  txtitr_t lastOf(const wxString& word, int nth = 0) {
    txtitr_t a = find(word, nth);
    for (wxString letters = a->getLetters(); letters.length() < word.length();) letters += (++a)->getLetters();
    return a;
  }
  // Joins the ranges into one hyperlink, as linking selections does.
  void link(const std::vector<std::pair<txtitr_t, txtitr_t>>& blocks, bool flags = false) {
    nvtHyperlink* h = new nvtHyperlink;
    for (const auto& r : blocks) {
      auto* b = new nvtTextBlock_link(_win->getText());
      b->setRange(r.first, r.second);
      b->_wordCont = b->_wordInfreq = b->_wordSyn = flags;
      h->pushBlock(b);
    }
    _win->getLinkManager()->addLink(h);
  }
  // The template, "SANGS RGYAS CHOS" and " buddha dharma", linked as a whole
  // and word by word (every block with document flags); then the same
  // Tibetan and English once for each English text given.
  void build(const std::vector<const char*>& later, bool withEnglish = true) {
    addTibetan(kTibetan);
    addText(" buddha dharma. ");
    for (const char* english : later) {
      addTibetan(kTibetan);
      addText(english);
    }
    const txtitr_t t = find("SANGS"), c = find("CHOS"), e = find("buddha"), d = find("dharma");
    if (withEnglish) {
      link({{t, lastOf("CHOS")}, {e, lastOf("dharma")}}, true);
      link({{t, lastOf("RGYAS")}, {e, lastOf("buddha")}}, true);
      link({{c, lastOf("CHOS")}, {d, lastOf("dharma")}}, true);
    } else {
      link({{t, lastOf("CHOS")}});
      link({{t, lastOf("RGYAS")}, {c, lastOf("CHOS")}});
    }
    _root->setHasBeenEdited(false);
    show();
  }

  // Edit > Copy Links From Template, picked with the keyboard.
  void copyFromMenu() {
    wxFrame* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
    ASSERT_TRUE(frame);
    frame->Raise();
    _win->SetFocus();
    nvtTest::flushEvents();
    wxUIActionSimulator sim;
    sim.Char('e', wxMOD_ALT);
    nvtTest::flushEvents();
    for (int i = 0; i < 5; ++i) {
      sim.Char(WXK_DOWN);
      nvtTest::flushEvents();
    }
    sim.Char(WXK_RETURN);
    nvtTest::flushEvents();
    settle();
  }

  wxString title() { return wxTheApp->GetTopWindow()->GetLabel(); }

  // Pixels drawn in the colour of a link's letters over an atom, as the screen shows it.
  int linkInkAt(txtitr_t atom) {
    wxRect r = atom->getRect();
    r.SetPosition(_win->CalcScrolledPosition(r.GetPosition()));
    return nvtTest::countColour(nvtTest::grabClient(_win), r, nvtTextBlock_link::kLinkColour);
  }

  int position(txtitr_t atom) { return static_cast<int>(std::distance(_win->getText()->begin(), atom)); }
  // Every hyperlink as its blocks "first-last", in the order added; sorted.
  std::vector<std::string> links() {
    std::vector<std::string> out;
    for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks()) {
      std::string s;
      for (int k = 0; k < h->getNumBlocks(); ++k) {
        nvtTextBlock_link* b = h->getBlock(k);
        s += (k ? "," : "") + std::to_string(position(b->getStart())) + "-" +
             std::to_string(position(b->getEnd()));
        if (b->_wordCont || b->_wordInfreq || b->_wordSyn) s += "!";
      }
      out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // The template's links moved to the pairs whose Tibetan starts at the
  // nth "SANGS" and whose English starts at the nth "buddha".
  std::vector<std::string> expectedFor(const std::vector<int>& pairs) {
    const int t0 = position(find("SANGS")), e0 = position(find("buddha"));
    std::vector<std::string> out;
    for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks()) {
      // Only the template's own links.
      if (position(h->getBlock(0)->getStart()) >= position(find("SANGS", 1))) continue;
      for (int n : pairs) {
        const int t = position(find("SANGS", n)), e = position(find("buddha", n));
        std::string s;
        for (int k = 0; k < h->getNumBlocks(); ++k) {
          nvtTextBlock_link* b = h->getBlock(k);
          const bool english = b->getLanguage() == nvtLANG_ENGLISH;
          const int shift = english ? e - e0 : t - t0;
          s += (k ? "," : "") + std::to_string(position(b->getStart()) + shift) + "-" +
               std::to_string(position(b->getEnd()) + shift);
          // Only the template's own blocks keep their flags.
          if (n == 0 && (b->_wordCont || b->_wordInfreq || b->_wordSyn)) s += "!";
        }
        out.push_back(s);
      }
    }
    return out;
  }
  std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(CopyLinks, BothLaterPairsGetTheThreeLinks) {
  build({" buddha dharma, again. ", " and once more: buddha dharma."});
  ASSERT_EQ(3u, links().size());
  click(find("SANGS"));
  ASSERT_EQ(kTibetan, selectedAt(find("SANGS")));
  const std::vector<std::string> expected = sorted(expectedFor({0, 1, 2}));
  ASSERT_EQ(9u, expected.size());
  EXPECT_EQ("Norvantis", title());
  EXPECT_EQ(0, linkInkAt(find("CHOS", 2)));

  copyFromMenu();
  EXPECT_EQ(expected, links());
  EXPECT_EQ("Norvantis *", title());
  EXPECT_GT(linkInkAt(find("CHOS", 2)), 0);
  // Each repeated link is a hyperlink of its own; the template's flags stay behind.
  EXPECT_EQ(9u, _win->getLinkManager()->getHyperlinks().size());
  EXPECT_EQ(3, std::count_if(expected.begin(), expected.end(),
                             [](const std::string& s) { return s.find('!') != std::string::npos; }));
}

TEST_F(CopyLinks, StopsAtThePairAlreadyLinked) {
  build({" buddha dharma. ", " buddha dharma. ", " buddha dharma."});
  // The second later pair holds a link of its own: it and the pair after it stay as they are.
  link({{find("RGYAS", 2), lastOf("RGYAS", 2)}});
  _root->setHasBeenEdited(false);
  std::vector<std::string> expected = expectedFor({0, 1});
  for (const std::string& s : links())
    if (s.find(',') == std::string::npos) expected.push_back(s);
  ASSERT_EQ(7u, expected.size());
  click(find("SANGS"));
  copyFromMenu();
  EXPECT_EQ(sorted(expected), links());
  EXPECT_EQ("Norvantis *", title());
}

TEST_F(CopyLinks, NothingHappensWithoutSelectionOrEnglish) {
  struct Case {
    const char* what;
    bool withEnglish;
    bool select;
  };
  const Case cases[] = {
      {"no selection", true, false},
      {"no English block", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _root->clear();
    build({" buddha dharma. "}, c.withEnglish);
    if (c.select) click(find("SANGS"));
    const std::vector<std::string> before = links();
    copyFromMenu();
    EXPECT_EQ(before, links());
    EXPECT_EQ("Norvantis", title());
  }
}

// What a reader gives back: every atom's letters and language.
std::vector<std::string> atomsOf(nvtTextWindow* win) {
  std::vector<std::string> out;
  for (const nvtTextAtom& a : *win->getText())
    out.push_back(a.getLetters().ToStdString() + "/" + std::to_string(a.getLanguage()));
  return out;
}

TEST_F(CopyLinks, ResultSavesAndReadsBackTheSame) {
  build({" buddha dharma, again. ", " and once more: buddha dharma."});
  click(find("SANGS"));
  copyFromMenu();
  const std::vector<std::string> copied = links();
  const std::vector<std::string> atoms = atomsOf(_win);
  ASSERT_EQ(9u, copied.size());
  const wxString path = tempDir() + "/copied.zyl";
  ASSERT_TRUE(_root->save(path));
  EXPECT_EQ(path + "  -  Norvantis", title());
  wxString first, second;
  ASSERT_TRUE(wxFFile(path, "rb").ReadAll(&first));

  _root->load(path);
  show();
  EXPECT_EQ(atoms, atomsOf(_win));
  EXPECT_EQ(copied, links());
  ASSERT_TRUE(_root->save(path));
  ASSERT_TRUE(wxFFile(path, "rb").ReadAll(&second));
  EXPECT_EQ(first, second);
}

}  // namespace
