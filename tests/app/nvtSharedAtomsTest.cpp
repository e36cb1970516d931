// Selections that share an atom are never linked, and each selection keeps
// its own layers, through the real window with a fixture dictionary.
#include <functional>
#include <wx/ffile.h>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "nvtSelectionTestUtil.h"

using namespace nvtSelectionTest;

namespace {

const std::map<std::string, std::string> kDictionary = {
    {"byang", "north"},
    {"byang chub", "awakening"},
    {"byang chub sems", "the mind set on awakening"},
    {"byang chub sems dpa'", "bodhisattva"},
    {"rgyal", "victory"},
    {"rgyal po", "king"},
    {"sems dpa'", "hero"},
};

const char* const kRefusal = "Cannot link selected text:  Links would overlap without full containment.";
const char* const kUnlinked = "<t>RGYAL BYANG CHUB SEMS DPA' <e>say \"hello now and then, some more words here";

class SharedAtoms : public ProgramWithDictionary {
protected:
  void SetUp() override {
    Fixture::SetUp();
    startWith(kDictionary);
    addTibetan("RGYAL BYANG CHUB SEMS DPA' ");
    addText("say \"hello now and then, some more words here");
    show();
  }
  nvtLinkManager* links() { return _win->getLinkManager(); }
  // The document as saved.
  std::string saved() {
    const wxString path = tempDir() + "/shared.zyl";
    EXPECT_TRUE(_root->save(path));
    wxFFile f(path, "rb");
    std::string bytes(f.Length(), '\0');
    if (!bytes.empty()) f.Read(&bytes[0], bytes.size());
    return bytes;
  }
  // The letters of every block of the one hyperlink, in order.
  std::vector<wxString> linkedPassages() {
    std::vector<wxString> out;
    if (links()->getHyperlinks().size() != 1) return out;
    nvtHyperlink* h = *links()->getHyperlinks().begin();
    for (int i = 0; i < h->getNumBlocks(); ++i) out.push_back(lettersOf(h->getBlock(i)->getStart(), h->getBlock(i)->getEnd()));
    return out;
  }
  // Moves the pointer off the text and onto the atom, so that the window sees it arrive.
  void pointAgainAt(txtitr_t atom) {
    pointAt(find("say"));
    pointAt(atom);
  }
};

// Ways to two selections over one atom; Space then refuses and keeps them.
TEST_F(SharedAtoms, SpaceRefusesSelectionsThatShareAnAtom) {
  struct Case {
    const char* what;
    std::function<void()> steps;
  };
  const Case cases[] = {
      {"a Ctrl+click on the quote before a selected word",
       [this] {
         click(find("hello"));
         click(find("\""), true);
       }},
      {"a Ctrl+click inside the word after a selected quote",
       [this] {
         click(find("\""));
         click(find("llo"), true);
       }},
      {"a plain press that reuses the highest English selection",
       [this] {
         click(find("\""));
         click(find("now"), true);
         click(find("hello"));
       }},
      {"a link dissolved onto a selected comma pair",
       [this] {
         click(find(","));
         press(WXK_SPACE);
         ASSERT_EQ(1u, links()->getHyperlinks().size());
         click(find(","));
         pointAgainAt(find(","));
         ASSERT_TRUE(links()->getFocusedBlock());
         press('X');
         ASSERT_TRUE(links()->getHyperlinks().empty());
       }},
      {"a Ctrl+click on a word whose longest layer runs into a selection, Enter",
       [this] {
         click(find("SEMS"));
         click(find("BYANG"), true);
         press(WXK_RETURN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.steps();
    const int held = selections()->getNumSelectors();
    ASSERT_EQ(2, held);
    press(WXK_SPACE);
    EXPECT_EQ(kRefusal, paneText().ToStdString());
    EXPECT_EQ(held, selections()->getNumSelectors());
    EXPECT_TRUE(links()->getHyperlinks().empty());
    // X, D and the pointer over the quote find no link; the file keeps the text.
    pointAgainAt(find("\""));
    press('X');
    press('D');
    pointAgainAt(find("h"));
    EXPECT_EQ(kUnlinked, saved());
    press(WXK_ESCAPE);
  }
}

// A selection made beside another one that shows a shorter layer leaves that
// layer alone: Space links the layer shown.
TEST_F(SharedAtoms, ANewSelectionLeavesTheLayersOfAnotherAlone) {
  click(find("BYANG"));
  ASSERT_EQ("BYANG CHUB SEMS DPA'", selectedAt(find("BYANG")));
  press(WXK_RETURN);
  ASSERT_EQ("BYANG CHUB SEMS", selectedAt(find("BYANG")));
  click(find("hello"));
  // RGYAL's look-up grows over BYANG before it finds that "rgyal byang" is no word.
  click(find("RGYAL"), true);
  ASSERT_EQ(3, selections()->getNumSelectors());
  EXPECT_EQ("BYANG CHUB SEMS", selectedAt(find("BYANG")));
  press(WXK_SPACE);
  EXPECT_EQ((std::vector<wxString>{"BYANG CHUB SEMS", "hello", "RGYAL"}), linkedPassages());
  EXPECT_EQ("<t><1 RGYAL> <1 BYANG CHUB SEMS> DPA' <e>say \"<1 hello> now and then, some more words here", saved());
}

}  // namespace
