// Word selection with dictionary layers, and several selections at once,
// through the real window with a fixture dictionary.
#include <memory>
#include "model/nvtHyperlink.h"
#include "model/nvtTextBlock_link.h"
#include "nvtSelectionTestUtil.h"

using namespace nvtSelectionTest;

namespace {

const wxColour kSelection(200, 200, 234);

const std::map<std::string, std::string> kDictionary = {
    {"byang", "north"},
    {"byang chub", "awakening"},
    {"byang chub sems", "the mind set on awakening"},
    {"byang chub sems dpa'", "bodhisattva"},
    {"byang chub sems dpa' chen po", "great bodhisattva"},
    {"chos", "dharma"},
    {"dkon", "rare"},
    {"dkon mchog", "rare and supreme"},
    {"dkon mchog gsum", "the Three Jewels"},
    {"ra", "goat"},
    {"rgyal", "victory"},
    {"rgyal po", "king"},
    {"rgyal po chen po", "great king"},
};

class WordSelection : public ProgramWithDictionary {
protected:
  void SetUp() override {
    Fixture::SetUp();
    startWith(kDictionary);
    addTibetan("DKON MCHOG GSUM, BYANG CHUB SEMS DPA' RNAMS RGYAL POR CHOS ");
    addText("the three jewels and a king");
    show();
  }
  // How many pixels of the selection colour the atom's rectangle shows.
  int tinted(txtitr_t atom) {
    wxRect r = atom->getRect();
    r.SetPosition(_win->CalcScrolledPosition(r.GetPosition()));
    wxImage img = nvtTest::grab(_win);
    return nvtTest::countColour(img, r, kSelection);
  }
};

// A click on the first syllable selects the longest dictionary word, shows
// its definition, and Enter steps through the shorter words and back.
TEST_F(WordSelection, ClickSelectsTheLongestWordAndEnterStepsThroughItsLayers) {
  click(find("DKON"));
  EXPECT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
  EXPECT_EQ("dkon mchog gsum      >> the Three Jewels", paneText());
  EXPECT_EQ(rgb(kDefine), paneColour());
  EXPECT_GT(tinted(find("GSUM")), 0);

  const char* steps[][2] = {{"DKON MCHOG", "dkon mchog      >> rare and supreme"},
                            {"DKON", "dkon      >> rare"},
                            {"DKON MCHOG GSUM", "dkon mchog gsum      >> the Three Jewels"}};
  for (const auto& step : steps) {
    press(WXK_RETURN);
    EXPECT_EQ(step[0], selectedAt(find("DKON")));
    EXPECT_EQ(step[1], paneText());
    EXPECT_EQ(rgb(kDefine), paneColour());
  }
  // A shorter layer shows only its own atoms tinted; the longer ones stay held.
  press(WXK_RETURN);
  press(WXK_RETURN);
  EXPECT_EQ(0, tinted(find("GSUM")));
  EXPECT_TRUE(selectionAt(find("GSUM")));
  EXPECT_EQ(1, selections()->getNumSelectors());
}

// The search grows past words that several entries begin with, and keeps
// every exact word met on the way as a layer.
TEST_F(WordSelection, GrowsSyllableBySyllableToTheLongestWord) {
  click(find("BYANG"));
  EXPECT_EQ("BYANG CHUB SEMS DPA'", selectedAt(find("BYANG")));
  EXPECT_EQ("byang chub sems dpa'      >> bodhisattva", paneText());
  ASSERT_EQ(4, selections()->getSelector(0)->getSelectBlock()->getNumLayers());
  press(WXK_RETURN);
  EXPECT_EQ("BYANG CHUB SEMS", selectedAt(find("BYANG")));
}

// A word ending in a particle is found without it; the particle itself,
// pressed at the end of a word, is defined alone with "A" added.
TEST_F(WordSelection, ParticlesAreLookedUpAlone) {
  click(find("RGYAL"));
  EXPECT_EQ("RGYAL PO", selectedAt(find("RGYAL")));
  EXPECT_EQ("rgyal po      >> king", paneText());
  txtitr_t r = find("POR");
  while (r->getLetters() != "R") ++r;
  click(r);
  EXPECT_EQ("R", selectedAt(r));
  EXPECT_EQ("ra      >> goat", paneText());
  EXPECT_FALSE(selectionAt(find("RGYAL")));
  EXPECT_EQ(1, selections()->getNumSelectors());
}

// A click on a space or on a shad selects nothing and empties the pane.
TEST_F(WordSelection, SpaceAndShadSelectNothing) {
  const txtitr_t targets[] = {find(" "), find(",")};
  for (txtitr_t target : targets) {
    SCOPED_TRACE(target->getLetters().ToStdString());
    click(find("BYANG"));
    click(find("the"));
    ASSERT_EQ(2, selections()->getNumSelectors());
    ASSERT_EQ(nvtLANG_TIBETAN, target->getLanguage());
    click(target);
    EXPECT_EQ(0, selections()->getNumSelectors());
    EXPECT_FALSE(selectionAt(find("BYANG")));
    EXPECT_FALSE(selectionAt(find("the")));
    EXPECT_EQ("", paneText());
    EXPECT_EQ(rgb(kIdle), paneColour());
  }
}

// One selection per language: English adds to Tibetan, another Tibetan
// word replaces the Tibetan one.
TEST_F(WordSelection, EachLanguageKeepsItsOwnSelection) {
  click(find("BYANG"));
  click(find("three"));
  EXPECT_EQ(2, selections()->getNumSelectors());
  EXPECT_EQ("BYANG CHUB SEMS DPA'", selectedAt(find("BYANG")));
  EXPECT_EQ("three", selectedAt(find("three")));
  EXPECT_GT(tinted(find("three")), 0);
  // An English word shows no definition: the Tibetan one stays.
  EXPECT_EQ("byang chub sems dpa'      >> bodhisattva", paneText());

  click(find("CHOS"));
  EXPECT_EQ(2, selections()->getNumSelectors());
  EXPECT_FALSE(selectionAt(find("BYANG")));
  EXPECT_EQ("CHOS", selectedAt(find("CHOS")));
  EXPECT_EQ("three", selectedAt(find("three")));
}

// Ctrl adds a selection of the same language, and Ctrl on a selection
// removes just that one.
TEST_F(WordSelection, CtrlClickAddsAndRemoves) {
  click(find("DKON"));
  click(find("CHOS"), true);
  click(find("jewels"), true);
  EXPECT_EQ(3, selections()->getNumSelectors());
  EXPECT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
  EXPECT_EQ("CHOS", selectedAt(find("CHOS")));

  click(find("CHOS"), true);
  EXPECT_EQ(2, selections()->getNumSelectors());
  EXPECT_FALSE(selectionAt(find("CHOS")));
  EXPECT_EQ("DKON MCHOG GSUM", selectedAt(find("DKON")));
  EXPECT_EQ("jewels", selectedAt(find("jewels")));
  EXPECT_EQ(0, tinted(find("CHOS")));
}

// Adding a selection freezes the current Tibetan one to the layer it shows.
TEST_F(WordSelection, CtrlClickFreezesTheLayerShown) {
  click(find("DKON"));
  press(WXK_RETURN);
  click(find("king"), true);
  EXPECT_EQ("DKON MCHOG", selectedAt(find("DKON")));
  EXPECT_FALSE(selectionAt(find("GSUM")));
  EXPECT_EQ(0, selections()->getSelector(0)->getSelectBlock()->getNumLayers());
}

// Edit > Copy puts the ACIP letters of the whole selection on the clipboard,
// the longest word even while a shorter layer is shown.
TEST_F(WordSelection, CopyPutsTheACIPLettersOnTheClipboard) {
  click(find("BYANG"));
  press(WXK_RETURN);
  _root->copy();
  EXPECT_EQ("BYANG CHUB SEMS DPA'", clipboardText());
  click(find("jewels"), true);
  _root->copy();
  EXPECT_EQ("jewels", clipboardText());
}

// A drag extends the selection word by word and stops before another one.
TEST_F(WordSelection, DragStopsBeforeAnotherSelection) {
  click(find("king"));
  pointAt(find("three"));
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_CONTROL);
  sim.MouseDown();
  nvtTest::flushEvents();
  for (const char* word : {"jewels", "and", "king"}) {
    txtitr_t a = find(word);
    const wxRect r = a->getRect();
    const wxPoint to(r.x + r.width - 2, r.y + r.height / 2);
    // The motion comes back through the X server, and a window that is still
    // laying out drops it: move again until the window has it.
    bool reached = false;
    for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
      sim.MouseMove(_win->ClientToScreen(_win->CalcScrolledPosition(to + wxPoint(0, attempt))));
      reached = nvtTest::waitFor(wxString("the drag over ") + word,
                                 [&] { return _win->getMousePos() == to + wxPoint(0, attempt); }, 2000);
    }
    EXPECT_TRUE(reached);
  }
  sim.MouseUp();
  sim.KeyUp(WXK_CONTROL);
  nvtTest::flushEvents();
  settle();
  EXPECT_EQ(2, selections()->getNumSelectors());
  EXPECT_EQ("three jewels and a ", selectedAt(find("three")));
  EXPECT_EQ("king", selectedAt(find("king")));
  EXPECT_NE(selectionAt(find("three")), selectionAt(find("king")));
}

// Linking keeps links nested: a selection may lie inside a link or contain
// one, but may not repeat one or cross its boundary.
TEST_F(WordSelection, ValidForLinkingOnlyWhenNested) {
  struct Case {
    const char* name;
    const char* linkWord;  // the link block: linkLen atoms from linkFrom into linkWord
    int linkFrom, linkLen;
    const char* selected;
    bool valid;
  };
  const Case cases[] = {
      {"equal", "three", 0, 5, "three", false},
      {"inside", "three", 0, 12, "jewels", true},
      {"inside, sharing the start", "three", 0, 12, "three", true},
      {"containing", "three", 1, 3, "three", true},
      {"crossing the end", "three", 3, 6, "three", false},
      {"crossing the start", "the", 0, 7, "three", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    txtitr_t first = find(c.linkWord);
    for (int i = 0; i < c.linkFrom; ++i) ++first;
    txtitr_t last = first;
    for (int i = 1; i < c.linkLen; ++i) ++last;
    auto link = std::make_unique<nvtHyperlink>();
    nvtTextBlock_link* block = new nvtTextBlock_link(_win->getText());
    block->setRange(first, last);
    link->pushBlock(block);

    click(find(c.selected));
    ASSERT_EQ(1, selections()->getNumSelectors());
    EXPECT_EQ(c.valid, selections()->isValidForLinking());
    // Another, harmless selection does not change the answer.
    click(find("DKON"));
    EXPECT_EQ(c.valid, selections()->isValidForLinking());
    selections()->clear();
  }
  EXPECT_TRUE(selections()->isValidForLinking());
}

// At most 21 selections: a 22nd Ctrl+click adds nothing.
class ManySelections : public ProgramWithDictionary {
protected:
  void SetUp() override {
    Fixture::SetUp();
    startWith(kDictionary);
    for (char c = 'a'; c < 'a' + 23; ++c) {
      const char word[] = {'w', c, ' ', 0};
      addText(word);
    }
    show();
  }
};

TEST_F(ManySelections, ATwentySecondSelectionIsRefused) {
  for (char c = 'a'; c < 'a' + 22; ++c) click(find(wxString("w") + c), true);
  EXPECT_EQ(21, selections()->getNumSelectors());
  EXPECT_EQ("wu", selectedAt(find("wu")));
  EXPECT_EQ("(none)", selectedAt(find("wv")));
}

}  // namespace

namespace {

// A linked Tibetan word of the tutorial and the Tibetan line it stands in.
struct LinkedWord {
  std::string line;  // the line's Tibetan text, tags taken out
  size_t offset;     // where the word begins in it
  std::string word;
};

// The innermost Tibetan link blocks of the tutorial: the single words linked.
std::vector<LinkedWord> linkedTibetanWords() {
  wxFFile f(nvtTest::dataDir() + "/tutorial.zyl", "rb");
  wxString all;
  f.ReadAll(&all, wxConvISO8859_1);
  const std::string doc(all.To8BitData().data(), all.length());
  std::vector<LinkedWord> words;
  std::string line;
  bool tibetan = false;
  struct Open {
    size_t start;
    bool nested;
  };
  std::vector<Open> open;
  std::vector<LinkedWord> pending;
  auto endLine = [&] {
    for (LinkedWord& w : pending) w.line = line;
    words.insert(words.end(), pending.begin(), pending.end());
    pending.clear();
    line.clear();
  };
  for (size_t i = 0; i < doc.size(); ++i) {
    const char c = doc[i];
    if (c == '<') {
      std::string token;
      size_t j = i + 1;
      while (j < doc.size() && doc[j] != '>' && !isspace(static_cast<unsigned char>(doc[j]))) token += doc[j++];
      if (token == "t" || token == "e" || token == "s" || token == "p") {
        if (tibetan && token != "t") endLine();
        tibetan = token == "t";
      } else if (!token.empty() && isdigit(static_cast<unsigned char>(token.back()))) {
        if (!open.empty()) open.back().nested = true;
        open.push_back({line.size(), false});
      }
      i = j;
    } else if (c == '>') {
      if (open.empty()) continue;
      if (tibetan && !open.back().nested)
        pending.push_back({"", open.back().start, line.substr(open.back().start)});
      open.pop_back();
    } else if (c == '\n') {
      if (tibetan) endLine();
    } else if (tibetan) {
      line += c;
    }
  }
  return words;
}

class TutorialWords : public ProgramWithDictionary {};

// On the tutorial's own text and the program's dictionary, one click on
// each linked Tibetan word selects exactly that word.
TEST_F(TutorialWords, EveryLinkedTibetanWordIsSelectedWholeByOneClick) {
  ASSERT_NO_FATAL_FAILURE(startIn());
  const std::vector<LinkedWord> words = linkedTibetanWords();
  ASSERT_GE(words.size(), 6u);
  for (const LinkedWord& w : words) {
    SCOPED_TRACE(w.word);
    _root->clear();
    _win->setEditMode(nvtEM_LINK);
    addTibetan(w.line.c_str());
    show();
    txtitr_t atom = _win->getText()->begin();
    for (size_t at = 0; at < w.offset; ++atom) at += atom->getLetters().length();
    click(atom);
    EXPECT_EQ(w.word, selectedAt(atom).ToStdString());
    EXPECT_TRUE(paneText().StartsWith(_root->ACIP2Wylie(w.word) + "      >> ")) << paneText();
  }
}


// The tutorial as the program opens it: one click on the first atom of each
// Tibetan link block that holds no other block selects exactly that block.
TEST_F(TutorialWords, EveryLinkedWordOfTheOpenedTutorialIsSelectedWhole) {
  ASSERT_NO_FATAL_FAILURE(startIn());
  _root->load(nvtTest::dataDir() + "/tutorial.zyl");
  show();
  ASSERT_EQ(nvtEM_LINK, _win->getEditMode());
  // Innermost blocks: every atom of the range has the block as its innermost.
  std::vector<nvtTextBlock_link*> words;
  for (txtitr_t a = _win->getText()->begin(); a != _win->getText()->end(); ++a) {
    nvtTextBlock_link* b = a->getLinkBlock();
    if (!b || a != b->getStart() || b->getLanguage() != nvtLANG_TIBETAN) continue;
    bool innermost = true;
    for (txtitr_t i = b->getStart();; ++i) {
      innermost = innermost && i->getLinkBlock() == b;
      if (i == b->getEnd()) break;
    }
    if (innermost) words.push_back(b);
  }
  ASSERT_GE(words.size(), 6u);
  for (nvtTextBlock_link* b : words) {
    const wxString word = lettersOf(b->getStart(), b->getEnd());
    SCOPED_TRACE(word.ToStdString());
    scrollTo(b->getStart());
    click(b->getStart());
    EXPECT_EQ(word, selectedAt(b->getStart()));
    EXPECT_EQ(b->getEnd(), selectionAt(b->getStart())->getEnd());
  }
}
}  // namespace

namespace {

// Blocks of a dissolved link become selections after those held, without
// changing the current one; at 21 a further block is detached and destroyed.
TEST_F(ManySelections, LinkBlocksHandedOverBecomeSelectionsUpToTwentyOne) {
  click(find("wa"));
  for (char c = 'b'; c <= 'v'; ++c) {
    txtitr_t first = find(wxString("w") + c);
    nvtTextBlock_link* block = new nvtTextBlock_link(_win->getText());
    block->setRange(first, std::next(first));
    selections()->addSelector(block);
  }
  EXPECT_EQ(21, selections()->getNumSelectors());
  EXPECT_EQ(0, selections()->getCurSelector());
  EXPECT_EQ("wu", selectedAt(find("wu")));
  EXPECT_FALSE(find("wu")->getLinkBlock());
  // The 22nd: no selection, and nothing left on its atoms.
  EXPECT_EQ("(none)", selectedAt(find("wv")));
  EXPECT_FALSE(find("wv")->getLinkBlock());
  EXPECT_FALSE(std::next(find("wv"))->getLinkBlock());
  // Linking takes the selections in slot order.
  nvtHyperlink link;
  selections()->linkSelected(&link);
  EXPECT_EQ(0, selections()->getNumSelectors());
  ASSERT_EQ(21, link.getNumBlocks());
  EXPECT_EQ(find("wa"), link.getBlock(0)->getStart());
  EXPECT_EQ(find("wu"), link.getBlock(20)->getStart());
  EXPECT_EQ(link.getBlock(20), find("wu")->getLinkBlock());
}

}  // namespace
