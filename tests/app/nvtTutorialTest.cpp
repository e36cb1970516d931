// The tutorial document that comes with the program.
#include <map>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "nvtAppTestUtil.h"
#include "nvtSelectionTestUtil.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

std::string readTutorial() {
  wxFFile f(nvtTest::dataDir() + "/tutorial.zyl", "rb");
  wxString text;
  if (f.IsOpened()) f.ReadAll(&text, wxConvISO8859_1);
  return std::string(text.To8BitData().data(), text.length());
}

// The brackets pair up, every byte is 7-bit, and each numbered link joins at
// least two blocks (a passage and its translation, or a linked note); a block
// numbered 0 is a link of its own.
TEST(Tutorial, IsWellFormed) {
  std::string doc = readTutorial();
  ASSERT_FALSE(doc.empty());
  int level = 0;
  std::map<std::string, int> blocks;
  // The number of a link token or of a linked note, without its modifiers.
  auto number = [](std::string token) {
    token.erase(0, token.find_first_not_of("+&="));
    return !token.empty() && isdigit(static_cast<unsigned char>(token[0])) ? token : std::string();
  };
  for (size_t i = 0; i < doc.size(); ++i) {
    unsigned char c = doc[i];
    ASSERT_LT(c, 0x80) << "at " << i;
    if (c == '$') {
      ++i;
    } else if (c == '<') {
      ++level;
      std::string token;
      size_t j = i + 1;
      if (j < doc.size() && doc[j] == '!') {  // a note runs to its balancing '>'
        size_t space = doc.find(' ', j);
        const std::string linked = space == std::string::npos ? "" : number(doc.substr(j + 1, space - j - 1));
        if (!linked.empty() && linked != "0") ++blocks[linked];
        int inner = 1;
        while (++j < doc.size() && inner > 0) inner += doc[j] == '<' ? 1 : doc[j] == '>' ? -1 : 0;
        ASSERT_EQ(0, inner) << "note at " << i;
        --level;
        i = j - 1;
        continue;
      }
      while (j < doc.size() && doc[j] != '>' && !isspace(static_cast<unsigned char>(doc[j]))) token += doc[j++];
      if (j < doc.size() && doc[j] == '>') --level;
      if (!number(token).empty()) ++blocks[number(token)];
      i = j;
    } else if (c == '>') {
      --level;
      ASSERT_GE(level, 0) << "unopened '>' at " << i;
    }
  }
  EXPECT_EQ(0, level);
  EXPECT_FALSE(blocks.empty());
  for (const auto& b : blocks) {
    if (b.first != "0") {
      EXPECT_GE(b.second, 2) << "link " << b.first;
    }
  }
}

// The Tibetan text of a hypertext document, tags taken out.
std::string tibetanText(const std::string& doc) {
  std::string tibetan;
  bool inTibetan = false;
  for (size_t i = 0; i < doc.size(); ++i) {
    char c = doc[i];
    if (c == '<') {
      size_t j = i + 1;
      std::string token;
      while (j < doc.size() && doc[j] != '>' && !isspace(static_cast<unsigned char>(doc[j]))) token += doc[j++];
      if (token == "t") inTibetan = true;
      if (token == "e" || token == "s" || token == "p") {
        if (inTibetan) tibetan += ' ';
        inTibetan = false;
      }
      i = j;
    } else if (c == '>') {
      continue;
    } else if (inTibetan) {
      tibetan += c == '\n' ? ' ' : c;
    }
  }
  return tibetan;
}

class TutorialStacks : public Fixture {
protected:
  // The stacks of an ACIP text that the kerning table does not draw.
  std::vector<std::string> unstackable(const std::string& acip, int* stacks) {
    if (!wxGetApp().getRootWindow()) {
      start({nvtTest::dataDir() + "/norvantis"});
      settle();
    }
    nvtRootWindow* root = wxGetApp().getRootWindow();
    wxString path = tempDir() + "/tibetan.act";
    {
      wxFFile f(path, "wb");
      f.Write(acip.data(), acip.size());
    }
    root->load(path);
    std::vector<std::string> missing;
    *stacks = 0;
    for (const nvtTextAtom& a : *root->getTextWindow()->getText()) {
      if (a.isCtrl()) continue;
      ++*stacks;
      if (a.isUnstackable()) missing.push_back(a.getLetters().ToStdString());
    }
    return missing;
  }
};

// Every Tibetan stack of the tutorial is drawn from the kerning table, none
// falls back to Wylie letters.
TEST_F(TutorialStacks, EveryTibetanStackIsInTheKerningTable) {
  std::string tibetan = tibetanText(readTutorial());
  ASSERT_GT(tibetan.size(), 100u);
  int stacks = 0;
  EXPECT_EQ(std::vector<std::string>(), unstackable(tibetan, &stacks));
  EXPECT_GT(stacks, 50);
  // The check does see a stack that the table leaves out.
  EXPECT_EQ(std::vector<std::string>{"PHYVA"}, unstackable("KA PHYVA", &stacks));
}

class TutorialExercise : public nvtSelectionTest::ProgramWithDictionary {
protected:
  // An atom that bounds words.
  static bool bounds(const nvtTextAtom& a) {
    return a.isCtrl() || (!a.getLetters().empty() && wxString(" \",.:;[]{}").Find(a.getLetters()[0]) != wxNOT_FOUND);
  }
  // The first word of a language, from an atom on, whose letters are word.
  txtitr_t wordAfter(txtitr_t from, const wxString& word, nvtLanguage_t language) {
    nvtAtomList& text = *_win->getText();
    for (txtitr_t a = from; a != text.end(); ++a) {
      if (a->getLanguage() != language || a == text.begin() || !bounds(*std::prev(a))) continue;
      wxString letters;
      txtitr_t b = a;
      while (b != text.end() && letters.length() < word.length()) letters += (b++)->getLetters();
      if (letters == word && (b == text.end() || bounds(*b))) return a;
    }
    ADD_FAILURE() << "no " << word.ToStdString();
    return text.end();
  }
  wxString blockText(nvtTextBlock* b) { return lettersOf(b->getStart(), b->getEnd()); }
};

// Help > Load Tutorial opens the tutorial without a message, in Link Edit
// Mode, and its linking exercise works as it reads: click the Tibetan word,
// then the English word, press Space, and the two are one new link.
TEST_F(TutorialExercise, TheLinkingExerciseMakesItsLinks) {
  ASSERT_NO_FATAL_FAILURE(startIn());
  nvtRootFrame* frame = static_cast<nvtRootFrame*>(wxGetApp().GetTopWindow());
  wxCommandEvent loadTutorial(wxEVT_MENU, ID_MENU_HELP_LOAD_TUTORIAL);
  frame->ProcessWindowEvent(loadTutorial);
  show();
  const wxString path = wxFileName::DirName(nvtTest::dataDir()).GetPath() + "/tutorial.zyl";
  EXPECT_EQ(path + "  -  Norvantis", frame->GetTitle());
  EXPECT_EQ("", paneText().ToStdString());
  EXPECT_EQ(rgb(kIdle), paneColour());
  EXPECT_EQ("Link Edit Mode", frame->GetStatusBar()->GetStatusText(1));

  const std::string tutorial = readTutorial();
  ASSERT_NE(std::string::npos, tutorial.find("click 'DI, then the English word This, and press the space bar; "
                                             "then link DPE to book the same way."));
  const size_t linksBefore = _win->getLinkManager()->getHyperlinks().size();
  const struct {
    const char* tibetan;
    const char* english;
  } kSteps[] = {{"'DI", "This"}, {"DPE", "book"}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.tibetan);
    const txtitr_t tibetan = wordAfter(_win->getText()->begin(), step.tibetan, nvtLANG_TIBETAN);
    const txtitr_t english = wordAfter(tibetan, step.english, nvtLANG_ENGLISH);
    ASSERT_NE(_win->getText()->end(), english);
    scrollTo(tibetan);
    click(tibetan);
    EXPECT_EQ(step.tibetan, selectedAt(tibetan));
    EXPECT_TRUE(paneText().StartsWith(_root->ACIP2Wylie(step.tibetan) + "      >> ")) << paneText();
    scrollTo(english);
    click(english);
    EXPECT_EQ(step.english, selectedAt(english));
    press(WXK_SPACE);
    EXPECT_EQ("", paneText().ToStdString());
    nvtTextBlock_link* block = tibetan->getLinkBlock();
    ASSERT_TRUE(block);
    ASSERT_TRUE(english->getLinkBlock());
    EXPECT_EQ(block->getLink(), english->getLinkBlock()->getLink());
    ASSERT_EQ(2, block->getLink()->getNumBlocks());
    EXPECT_EQ(step.tibetan, blockText(block->getLink()->getBlock(0)));
    EXPECT_EQ(step.english, blockText(block->getLink()->getBlock(1)));
    EXPECT_EQ(0, selections()->getNumSelectors());
  }
  EXPECT_EQ(linksBefore + 2, _win->getLinkManager()->getHyperlinks().size());
  EXPECT_EQ(path + "  -  Norvantis *", frame->GetTitle());
}

// The position of the first atom of each row.
std::vector<int> rowStarts(nvtTextWindow& win) {
  std::vector<int> starts;
  for (const nvtRow& r : *win.getTextManager()->getRows()) starts.push_back(r.getAtomBegin()->getIndex());
  return starts;
}

class TutorialLayout : public Fixture {};

// The text is laid out at load for the width that every later layout uses:
// F6 twice lays it out again to the same rows.
TEST_F(TutorialLayout, RowsAtStartAreTheRowsOfEveryLaterLayout) {
  ASSERT_TRUE(start({nvtTest::dataDir() + "/norvantis", nvtTest::dataDir() + "/tutorial.zyl"}));
  settle();
  nvtTextWindow& win = *wxGetApp().getRootWindow()->getTextWindow();
  const std::vector<int> first = rowStarts(win);
  ASSERT_GT(first.size(), 20u);
  win.SetFocus();
  ASSERT_TRUE(nvtTest::waitFor("the focus", [&] { return win.HasFocus(); }));
  wxUIActionSimulator sim;
  for (bool wylie : {true, false}) {
    sim.Char(WXK_F6);
    ASSERT_TRUE(nvtTest::waitFor("the layout after F6", [&] {
      return win.getTextManager()->isTextInWylieMode() == wylie && !win.isUpdating();
    }));
    nvtTest::flushEvents(3);
  }
  EXPECT_EQ(first, rowStarts(win));
}

}  // namespace
