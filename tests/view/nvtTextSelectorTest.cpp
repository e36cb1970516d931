// The text selector and the selection manager on laid-out documents, with a
// shell whose dictionary the test writes.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>
#include "model/nvtHyperlink.h"
#include "model/nvtShell.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "model/nvtTextManager.h"
#include "nvtTestSupport.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextSelector.h"

namespace {

// A dictionary of ACIP words answering as the real one does, or a scripted
// answer; records what was looked up and defined.
class DictShell : public nvtShell {
public:
  nvtDictFindInfo dictFind(const wxString& key) override {
    lookups.push_back(key);
    if (script) return script(key);
    nvtDictFindInfo fi;
    auto first = words.lower_bound(key);
    int count = 0;
    for (auto w = first; w != words.end() && w->StartsWith(key); ++w) ++count;
    if (count == 0) return fi;
    fi.found = true;
    fi.remainder = static_cast<int>(first->length() - key.length());
    fi.exact = fi.remainder == 0;
    fi.unique = count == 1;
    return fi;
  }
  void define(const wxString& word, bool) override { defined.push_back(word); }
  void clearDefText() override { ++cleared; }

  std::set<wxString> words;
  std::function<nvtDictFindInfo(const wxString&)> script;
  std::vector<wxString> lookups, defined;
  int cleared = 0;
};

class Selector : public ::testing::Test {
protected:
  void SetUp() override { _previous = nvtShell::install(&shell); }
  void TearDown() override {
    sel.clear();
    nvtShell::install(_previous);
  }

  // One atom per entry; "\n" a line break, "#note" a note.
  void add(const std::vector<const char*>& atoms, nvtLanguage_t language = nvtLANG_TIBETAN) {
    for (const char* s : atoms) {
      nvtTextAtom a;
      const wxString letters(s);
      if (letters == "\n") {
        a.setCtrlChar(nvtCTRL_BREAK);
        a.setLetters(" ");
      } else if (letters.StartsWith("#")) {
        a.setIsNote(true);
        a.setLetters(letters.Mid(1));
      } else {
        a.setLetters(letters);
        a.setLanguage(language);
      }
      tm.addTextAtom(a);
    }
    tm.arrangeText(2000);
  }
  // English text, one atom per character.
  void addEnglish(const char* text) {
    for (const char* p = text; *p; ++p) {
      nvtTextAtom a;
      a.setLetters(wxString(wxUniChar(*p)));
      a.setLanguage(nvtLANG_ENGLISH);
      tm.addTextAtom(a);
    }
    tm.arrangeText(2000);
  }
  txtitr_t at(int i) { return std::next(tm.getText()->begin(), i); }
  int indexOf(txtitr_t a) { return static_cast<int>(std::distance(tm.getText()->begin(), a)); }
  // The selection held by a selector as [first, last] atom numbers; {-1, -1} without one.
  std::pair<int, int> range(nvtTextSelector* s) {
    if (!s || s->isBlank()) return {-1, -1};
    return {indexOf(s->getSelectBlock()->getStart()), indexOf(s->getSelectBlock()->getEnd())};
  }
  std::pair<int, int> range(int slot) { return range(sel.getSelector(slot)); }
  // A point in atom i, on its left or right half.
  wxPoint left(int i) { return wxPoint(at(i)->getRect().x + 1, at(i)->getRect().y + 2); }
  wxPoint right(int i) { return wxPoint(at(i)->getRect().GetRight() - 1, at(i)->getRect().y + 2); }

  DictShell shell;
  nvtTextManager tm{nullptr};
  nvtSelectionManager sel{tm.getText()};

private:
  nvtShell* _previous = nullptr;
};

// Which first characters bound a word: ten of them, whatever the language.
TEST_F(Selector, BreakPointsAreTheTenCharacters) {
  const char* breaks = " \",.:;[]{}";
  const char* others = "-'()!?";
  for (const char* set : {breaks, others}) {
    for (const char* c = set; *c; ++c) {
      SCOPED_TRACE(std::string(1, *c));
      sel.clear();
      tm.clear();
      const char middle[] = {*c, 0};
      add({"KA", middle, "KHA"});
      sel.begin(at(0), false);
      EXPECT_EQ(std::make_pair(0, set == breaks ? 0 : 2), range(0));
    }
  }
}

// A press on a break point other than a space or a Tibetan shad selects it
// and the atom after it, without a definition; a note likewise.
TEST_F(Selector, PunctuationAndNotesSelectTwoAtoms) {
  addEnglish("a, \"word");
  add({"#a note", "x"}, nvtLANG_ENGLISH);
  sel.begin(at(1), false);
  EXPECT_EQ(std::make_pair(1, 2), range(0));
  sel.begin(at(3), false);
  EXPECT_EQ(std::make_pair(3, 4), range(0));
  sel.begin(at(8), true);
  EXPECT_EQ(std::make_pair(8, 9), range(1));
  EXPECT_TRUE(shell.defined.empty());
  // An English space selects nothing and clears every selection.
  sel.begin(at(2), false);
  EXPECT_EQ(0, sel.getNumSelectors());
}

// "S" standing alone is a word of its own; at the document's start a particle
// is never cut off; inside a word it is defined alone, one letter with "A".
TEST_F(Selector, Particles) {
  add({"KA", " ", "S", " ", "BA", "'I", " ", "'O", ","});
  // Even a dictionary with an empty headword gives no layer before the word.
  shell.words = {"", "SA"};
  sel.begin(at(2), false);
  EXPECT_EQ(std::make_pair(2, 2), range(0));
  EXPECT_EQ(shell.lookups.end(), std::find(shell.lookups.begin(), shell.lookups.end(), wxString()));
  EXPECT_EQ(wxString("S"), shell.defined.back());
  EXPECT_FALSE(shell.lookups.empty());
  shell.lookups.clear();
  sel.begin(at(5), false);
  EXPECT_EQ(std::make_pair(5, 5), range(0));
  EXPECT_EQ(wxString("'I"), shell.defined.back());
  EXPECT_TRUE(shell.lookups.empty());
  sel.begin(at(7), false);  // "'O" after a space: a word, looked up
  EXPECT_EQ(wxString("'O"), shell.defined.back());
  sel.clear();
  tm.clear();
  add({"R", "S", " "});
  shell.defined.clear();
  sel.begin(at(0), false);
  EXPECT_EQ(std::make_pair(0, 1), range(0));
  sel.clear();
  sel.begin(at(1), false);
  EXPECT_EQ(std::make_pair(1, 1), range(0));
  EXPECT_EQ(wxString("SA"), shell.defined.back());
}

// A dictionary that always answers "found, several entries" stops the
// search after 100 syllables, on the first syllable.
TEST_F(Selector, TheSearchStopsAfterAHundredSyllables) {
  std::vector<const char*> atoms;
  for (int i = 0; i < 150; ++i) {
    atoms.push_back("KA");
    atoms.push_back(" ");
  }
  add(atoms);
  shell.script = [](const wxString&) {
    nvtDictFindInfo fi;
    fi.found = true;
    fi.remainder = 3;
    return fi;
  };
  sel.begin(at(0), false);
  EXPECT_EQ(100u, shell.lookups.size());
  EXPECT_EQ(std::make_pair(0, 0), range(0));
  EXPECT_EQ(wxString("KA"), shell.defined.back());
  EXPECT_EQ(0, sel.getSelection(0)->getNumLayers());
}

// One entry left that is 5 letters longer: the search jumps ahead atom by
// atom until it has passed 5 letters, and looks up once more there.
TEST_F(Selector, AUniqueEntryIsReachedByItsRemainder) {
  add({"KA", " ", "CD", "EFG", "H", " ", "KA"});
  shell.script = [&](const wxString& key) {
    nvtDictFindInfo fi;
    if (key == "KA") {
      fi.found = fi.unique = true;
      fi.remainder = 5;
    } else if (key == "KA CDEFG") {
      fi.found = fi.exact = fi.unique = true;
    }
    return fi;
  };
  sel.begin(at(0), false);
  EXPECT_EQ((std::vector<wxString>{"KA", "KA CDEFG"}), shell.lookups);
  EXPECT_EQ(std::make_pair(0, 3), range(0));
  EXPECT_EQ(wxString("KA CDEFG"), shell.defined.back());
}

// Layers: each exact word on the way, and the word without its final particle.
TEST_F(Selector, LayersAndTheirDefinitions) {
  add({"RGYAL", " ", "PO", "R", " ", "KA"});
  shell.words = {"RGYAL", "RGYAL PO", "RGYAL PO CHEN PO"};
  sel.begin(at(0), false);
  EXPECT_EQ(std::make_pair(0, 2), range(0));
  EXPECT_EQ(2, sel.getSelection(0)->getNumLayers());
  EXPECT_EQ(wxString("RGYAL PO"), shell.defined.back());
  // Enter steps to the shorter layer and back; a press inside the first
  // layer does the same.
  sel.cycleLayers();
  EXPECT_EQ(std::make_pair(0, 0), range(0));
  EXPECT_EQ(wxString("RGYAL"), shell.defined.back());
  sel.begin(at(0), false);
  EXPECT_EQ(std::make_pair(0, 2), range(0));
  // A press past the first layer selects afresh.
  shell.lookups.clear();
  sel.begin(at(2), false);
  EXPECT_EQ(std::make_pair(2, 3), range(0));
  EXPECT_FALSE(shell.lookups.empty());
  // Without layers Enter repeats the search from the first atom.
  shell.lookups.clear();
  sel.cycleLayers();
  EXPECT_EQ(std::make_pair(2, 3), range(0));
  EXPECT_FALSE(shell.lookups.empty());
  // The layer bars go with the selection.
  sel.clear();
  for (txtitr_t a = tm.getText()->begin(); a != tm.getText()->end(); ++a) EXPECT_FALSE(a->getStartsLayer());
}

// Next and previous word skip break points, and stop at the ends.
TEST_F(Selector, NextAndPreviousWord) {
  add({"KA", " ", "KHA", ",", " ", "GA", " ", ","});
  sel.begin(at(0), false);
  sel.prevWord();
  EXPECT_EQ(std::make_pair(0, 0), range(0));
  sel.nextWord();
  EXPECT_EQ(std::make_pair(2, 2), range(0));
  sel.nextWord();
  EXPECT_EQ(std::make_pair(5, 5), range(0));
  sel.nextWord();  // only break points follow
  EXPECT_EQ(std::make_pair(5, 5), range(0));
  sel.prevWord();
  EXPECT_EQ(std::make_pair(2, 2), range(0));
}

// Text mode: the press anchors at the nearest boundary, the selection grows
// with the motions, and a drag back past the anchor removes it.
TEST_F(Selector, SimpleSelectionsFollowThePointer) {
  addEnglish("one two");
  sel.beginSimple();
  sel.drag(at(6), right(6));  // right half of the last atom: anchored there
  EXPECT_EQ(1, sel.getNumSelectors());
  EXPECT_TRUE(sel.getSelector(0)->isBlank());
  sel.drag(at(4), left(4));  // backward, left half: from that atom to before the anchor
  EXPECT_EQ(std::make_pair(4, 5), range(0));
  sel.drag(at(5), right(5));  // backward onto the right half of the atom before the anchor
  EXPECT_TRUE(sel.getSelector(0)->isBlank());
  sel.end();
  EXPECT_EQ(0, sel.getNumSelectors());

  sel.beginSimple();
  sel.drag(at(1), left(1));
  sel.drag(at(4), right(4));
  EXPECT_EQ(std::make_pair(1, 4), range(0));
  sel.drag(at(2), left(2));
  EXPECT_EQ(std::make_pair(1, 1), range(0));
  EXPECT_TRUE(shell.defined.empty());
  sel.end();
  EXPECT_EQ(1, sel.getNumSelectors());
  txtitr_t b, e;
  sel.getRange(b, e);
  EXPECT_EQ(at(1), b);
  EXPECT_EQ(at(2), e);
}

// The pointer is forward of the anchor below its row even left of it, and
// backward on its row left of it.
TEST_F(Selector, DragDirectionFollowsTheAnchorRow) {
  addEnglish("aa bb");
  add({"\n"}, nvtLANG_ENGLISH);
  addEnglish("cc dd");
  sel.begin(at(3), false);  // "bb"
  sel.drag(at(6), left(6));  // first motion out: anchor at "bb"'s first atom
  EXPECT_EQ(std::make_pair(3, 4), range(0));
  sel.drag(at(6), right(6));  // below the row, left of the anchor: forward
  EXPECT_EQ(std::make_pair(3, 6), range(0));
  sel.drag(at(0), left(0));  // same row, left: backward, to the anchor
  EXPECT_EQ(std::make_pair(0, 3), range(0));
}

// Over the margins the closest atom can lie on the far side of the anchor
// (below the last row to its left, above the first row to its right): such
// a motion changes nothing.
TEST_F(Selector, DragPastTheTextKeepsTheSelection) {
  addEnglish("aa bb cc dd");
  sel.begin(at(3), false);
  sel.drag(at(0), left(0));  // anchor: the end of "bb"
  const int below = at(0)->getRow()->getRect().GetBottom() + 40;
  sel.drag(at(0), wxPoint(left(0).x, below));
  EXPECT_EQ(std::make_pair(3, 4), range(0));
  sel.end();
  sel.begin(at(6), false);
  sel.drag(at(9), left(9));  // anchor: the start of "cc"
  sel.drag(at(9), wxPoint(right(9).x, -30));
  EXPECT_EQ(std::make_pair(6, 7), range(0));
  sel.drag(at(4), left(4));  // backward from the anchor
  EXPECT_EQ(std::make_pair(4, 6), range(0));
}

// A drag stops before another selection, growing either way, and the whole
// range it keeps is held.
TEST_F(Selector, DragStopsBeforeAnotherSelection) {
  addEnglish("aa bb cc dd ee");
  // Forward: "aa" dragged into "cc".
  sel.begin(at(6), true);
  sel.begin(at(0), true);
  sel.drag(at(3), left(3));
  sel.drag(at(7), right(7));
  EXPECT_EQ(std::make_pair(0, 5), range(1));
  EXPECT_EQ(std::make_pair(6, 7), range(0));
  sel.end();
  // Backward: "ee" dragged over "cc" to "aa" stops after "cc".
  sel.begin(at(12), true);
  sel.drag(at(10), left(10));
  sel.drag(at(0), left(0));
  EXPECT_EQ(std::make_pair(8, 13), range(sel.getCurSelector()));
  for (int i = 8; i <= 13; ++i) EXPECT_EQ(sel.getSelection(sel.getCurSelector()), at(i)->getSelectBlock()) << i;
  EXPECT_EQ(sel.getSelection(0), at(6)->getSelectBlock());
}

// Selections left empty by a drag go at the release, all of them; blocks
// handed over from a dissolved link follow the selections held and leave the
// current one as it was.
TEST_F(Selector, ReleaseDropsEmptySelectionsAndHandedOverBlocksFollow) {
  addEnglish("aa bb cc dd ee ff");
  sel.begin(at(0), false);
  sel.drag(at(3), right(3));  // out: anchored at the start of "aa"
  sel.drag(at(0), left(0));   // back onto the anchor's left half: gone
  EXPECT_TRUE(sel.getSelector(0)->isBlank());
  EXPECT_EQ(1, shell.cleared);
  sel.begin(at(3), true);
  sel.drag(at(6), right(6));
  sel.drag(at(3), left(3));
  ASSERT_EQ(2, sel.getNumSelectors());
  EXPECT_TRUE(sel.getSelector(1)->isBlank());
  sel.end();
  EXPECT_EQ(0, sel.getNumSelectors());

  sel.begin(at(0), false);
  sel.begin(at(3), true);
  for (int first : {15, 12, 9}) {
    nvtTextBlock_link* block = new nvtTextBlock_link(tm.getText());
    block->setRange(at(first), at(first + 1));
    sel.addSelector(block);
  }
  ASSERT_EQ(5, sel.getNumSelectors());
  EXPECT_EQ(1, sel.getCurSelector());
  EXPECT_EQ(std::make_pair(15, 16), range(2));
  EXPECT_EQ(std::make_pair(9, 10), range(4));
  EXPECT_FALSE(at(9)->getLinkBlock());
}

// The manager: Enter acts on the highest Tibetan selection when the current
// one is not Tibetan; empty selectors go at the release; copying a passage
// with a line break puts a space there.
TEST_F(Selector, ManagerKeysReleaseAndCopy) {
  add({"KA", " ", "KHA", " "});
  shell.words = {"KA", "KHA"};
  addEnglish("one two");
  add({"\n"}, nvtLANG_ENGLISH);
  addEnglish("three");
  sel.begin(at(0), false);
  sel.begin(at(4), true);
  sel.begin(at(2), true);
  sel.begin(at(8), true);
  ASSERT_EQ(4, sel.getNumSelectors());
  EXPECT_EQ(std::make_pair(2, 2), range(2));
  EXPECT_EQ(0, sel.getSelection(0)->getNumLayers());  // frozen when another was added
  shell.defined.clear();
  sel.cycleLayers();
  EXPECT_EQ(wxString("KHA"), shell.defined.back());

  sel.clear();
  sel.begin(at(4), false);
  sel.drag(at(8), left(8));
  sel.drag(at(16), right(16));
  sel.end();
  EXPECT_EQ(std::make_pair(4, 16), range(0));
  sel.copy();
  EXPECT_EQ("one two three", nvtTest::clipboardText());
  txtitr_t b, e;
  sel.getRange(b, e);
  EXPECT_EQ(at(4), b);
  EXPECT_EQ(tm.getText()->end(), e);
}

// Linking: the selections become the blocks of one hyperlink in slot order,
// a layered one only with the layer shown; a link block taken back becomes a
// selection, an empty one is deleted.
TEST_F(Selector, LinkBlocksBothWays) {
  add({"RGYAL", " ", "PO", " ", "KA"});
  shell.words = {"RGYAL", "RGYAL PO"};
  addEnglish(" king");
  sel.begin(at(6), false);
  sel.begin(at(0), false);
  sel.cycleLayers();
  EXPECT_TRUE(sel.isValidForLinking());
  nvtHyperlink link;
  sel.linkSelected(&link);
  EXPECT_EQ(0, sel.getNumSelectors());
  ASSERT_EQ(2, link.getNumBlocks());
  EXPECT_EQ(at(6), link.getBlock(0)->getStart());
  EXPECT_EQ(at(0), link.getBlock(1)->getStart());
  EXPECT_EQ(at(0), link.getBlock(1)->getEnd());
  EXPECT_FALSE(at(2)->getLinkBlock());

  nvtTextSelector s(tm.getText());
  s.setLinkBlock(link.popBlock());
  EXPECT_EQ(std::make_pair(0, 0), range(&s));
  EXPECT_FALSE(at(0)->getLinkBlock());
  nvtTextBlock_link* empty = new nvtTextBlock_link(tm.getText());
  s.setLinkBlock(empty);
  EXPECT_TRUE(s.isBlank());
  EXPECT_FALSE(s.isValidForLinking());
}

}  // namespace
