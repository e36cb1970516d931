// Steps taken in nested links show what they showed before the walks behind
// them were cut short. Random documents of nested links (English and Tibetan,
// links of two blocks, many blocks reading one word, chains that share their
// first or last atom, notes and line breaks) take random steps through the
// text window's handlers in the program: pointer moves, clicks in both modes,
// Right and Left, D, X, Space, Esc, Enter, the right button, typing,
// Backspace and Delete. After each step what the program shows (the
// selections, the focused link, the backgrounds of every link block, the
// search hits, the pane, the title's edited mark, the status bar, the cursor
// and the saved document) is compared with a record of the same steps made
// before, and the screen after the step's own repaint with a repaint of the
// whole window.
// NVT_RECORD_NEST_STEPS=file writes the record instead of comparing with it.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "nvtAppTestUtil.h"
#include "nvtTestPaths.h"
#include "nvtTestSupport.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

const int kSeeds = 6;
const int kSteps = 40;

// A random document of nested links, the same for a seed on every machine.
class DocumentMaker {
public:
  explicit DocumentMaker(unsigned seed) : _rng(seed) {}

  std::string make() {
    std::string doc = "<e>" + part(false, 0) + "\n<t>" + part(true, 0) + equalRun() + "\n" + deepChain() +
                      "\n<e>" + part(false, 0);
    // Numbers given to one block only make links of one block.
    return doc;
  }

private:
  int pick(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }

  std::string word(bool tibetan) {
    if (tibetan) {
      static const char* syllables[] = {"KA ", "KA ", "KA ", "KHA ", "GA "};
      return syllables[pick(5)];
    }
    static const char* words[] = {"a", "b ", "cd ", "the "};
    return words[pick(4)];
  }

  // Mostly a number that a block of the other language shares, sometimes 0.
  std::string number(bool tibetan) {
    std::vector<int>& waiting = tibetan ? _english : _tibetan;
    if (!waiting.empty() && pick(2) == 0) {
      const int n = waiting.back();
      waiting.pop_back();
      return std::to_string(n);
    }
    if (pick(3) == 0) {
      (tibetan ? _tibetan : _english).push_back(_next);
      return std::to_string(_next++);
    }
    return "0";
  }

  std::string part(bool tibetan, int depth) {
    std::string s;
    for (int i = 0, n = 1 + pick(3); i < n; ++i) {
      const int r = pick(100);
      if (r < 40 || depth >= 6)
        s += word(tibetan);
      else if (r < 88)
        s += "<" + number(tibetan) + " " + part(tibetan, depth + 1) + ">";
      else if (r < 94)
        s += "<!n" + std::to_string(pick(9)) + ">";
      else
        s += "\n";
    }
    return s;
  }

  // Links side by side that read one word, some with an English block.
  std::string equalRun() {
    std::string s;
    for (int i = 0, n = 3 + pick(5); i < n; ++i) s += "<" + number(true) + " KA> ";
    return s;
  }

  // Links that all begin (or all end) at one syllable, as deep as a window shows.
  std::string deepChain() {
    const int depth = 12 + pick(12);
    std::string s = "<t>";
    if (pick(2) == 0) {
      for (int i = 0; i < depth; ++i) s += "<0 ";
      s += "KA ";
      for (int i = 0; i < depth; ++i) s += pick(3) == 0 ? ">" : ">KHA ";
    } else {
      for (int i = 0; i < depth; ++i) s += pick(3) == 0 ? "<0 " : "<0 KA ";
      s += "KHA ";
      s += std::string(depth, '>');
    }
    return s;
  }

  std::mt19937 _rng;
  std::vector<int> _english, _tibetan;
  int _next = 1;
};

// Line ends written as \n, so that a step's record is one line.
std::string oneLine(const wxString& s) {
  std::string out;
  for (char c : s.ToStdString()) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

class NestSteps : public Program {
protected:
  void SetUp() override {
    Program::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    _win = _root->getTextWindow();
    _win->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++_paints;
      e.Skip();
    });
  }

  int pick(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }
  nvtAtomList* text() { return _win->getText(); }
  int indexOf(txtitr_t a) {
    if (a == text()->end()) return -1;
    int i = 0;
    for (txtitr_t b = text()->begin(); b != a; ++b) ++i;
    return i;
  }
  txtitr_t at(int i) { return std::next(text()->begin(), i); }

  void open(unsigned seed) {
    const wxString path = tempDir() + "/nest.zyl";
    std::ofstream(path.ToStdString(), std::ios::binary) << DocumentMaker(seed).make();
    _root->load(path);
    layout();
  }

  void layout() {
    for (int i = 0; i < 10 && _win->getNeedsUpdate(); ++i) wxTheApp->ProcessIdle();
    if (_win->getNeedsUpdate()) _win->update();
  }

  void send(wxEvent& e) {
    e.SetEventObject(_win);
    _win->GetEventHandler()->ProcessEvent(e);
  }

  // A point on the left half of an atom, which is scrolled into view first.
  wxPoint pointOn(txtitr_t a) {
    const wxRect r = a->getRect();
    const wxRect view = _win->getViewRect();
    if (r.y < view.y || r.GetBottom() > view.GetBottom()) {
      _win->Scroll(0, std::max(0, r.y - 40) / 20);
      _win->getTextManager()->calcVisibleTextRange(_win->getViewRect());
    }
    return _win->CalcScrolledPosition(wxPoint(r.x + r.width / 4, r.y + r.height / 2));
  }

  void mouse(wxEventType type, const wxPoint& p) {
    wxMouseEvent e(type);
    e.SetPosition(p);
    e.SetLeftDown(type == wxEVT_LEFT_DOWN);
    send(e);
  }

  // The pointer to p, and a button pressed and released there.
  void press(const wxPoint& p, wxEventType down, wxEventType up) {
    mouse(wxEVT_MOTION, p);
    mouse(down, p);
    mouse(up, p);
  }

  void key(int code) {
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_KEY_UP}) {
      wxKeyEvent e(type);
      e.m_keyCode = code;
      e.m_uniChar = code < 128 ? code : 0;
      send(e);
    }
  }

  // An atom: mostly one that begins or ends a link, or a Tibetan one.
  txtitr_t target() {
    std::vector<txtitr_t> all, edges;
    for (txtitr_t a = text()->begin(); a != text()->end(); ++a) {
      all.push_back(a);
      nvtTextBlock_link* b = a->getLinkBlock();
      if ((b && (b->getStart() == a || b->getEnd() == a)) || a->getLanguage() == nvtLANG_TIBETAN)
        edges.push_back(a);
    }
    const std::vector<txtitr_t>& from = !edges.empty() && pick(3) > 0 ? edges : all;
    return from[pick(static_cast<int>(from.size()))];
  }

  // One random step; returns what it was.
  std::string step() {
    layout();
    if (text()->empty()) return "empty";
    const txtitr_t a = target();
    const int i = indexOf(a);
    const int op = pick(100);
    if (op < 22) {
      mouse(wxEVT_MOTION, pointOn(a));
      return "move " + std::to_string(i);
    }
    if (op < 40) {
      press(pointOn(a), wxEVT_LEFT_DOWN, wxEVT_LEFT_UP);
      return "click " + std::to_string(i);
    }
    if (op < 44) {
      press(pointOn(a), wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP);
      return "right " + std::to_string(i);
    }
    if (op < 54) {
      // Word after word, and hit after hit.
      const int code = pick(3) > 0 ? WXK_RIGHT : WXK_LEFT;
      const int presses = 2 + pick(3);
      for (int k = 0; k < presses; ++k) {
        key(code);
        layout();
      }
      return std::to_string(presses) + " keys " + std::to_string(code);
    }
    static const int keys[] = {WXK_RIGHT, WXK_RIGHT, WXK_LEFT, 'D', 'D', 'X', WXK_SPACE, WXK_ESCAPE,
                               WXK_RETURN, WXK_F8,   'x',      ' ', WXK_BACK, WXK_DELETE};
    const int code = keys[pick(sizeof keys / sizeof keys[0])];
    key(code);
    return "key " + std::to_string(code);
  }

  // What the program shows, atoms named by their place in the document.
  std::string shown() {
    std::ostringstream out;
    auto range = [&](nvtTextBlock* b) {
      if (!b || b->isEmpty()) return std::string("none");
      return std::to_string(indexOf(b->getStart())) + "-" + std::to_string(indexOf(b->getEnd()));
    };
    out << (_win->getEditMode() == nvtEM_LINK ? "link" : "text") << " mode";
    nvtSelectionManager* sm = _win->getSelectionManager();
    out << " | selections";
    for (int k = 0; k < sm->getNumSelectors(); ++k) {
      nvtTextBlock_select* s = sm->getSelection(k);
      out << " " << range(s);
      if (s && s->getNumLayers() > 0) out << "/" << s->getNumLayers();
    }
    out << " current " << sm->getCurSelector();
    nvtLinkManager* lm = _win->getLinkManager();
    out << " | focus " << range(lm->getFocusedBlock()) << " hit " << range(lm->getCurFound());
    std::vector<std::string> styled;
    for (nvtHyperlink* h : lm->getHyperlinks())
      for (int k = 0; k < h->getNumBlocks(); ++k) {
        nvtTextBlock_link* b = h->getBlock(k);
        if (b->getStyleFocus() || b->getStyleSelect())
          styled.push_back(range(b) + (b->getStyleFocus() ? "F" : "") + (b->getStyleSelect() ? "S" : ""));
      }
    std::sort(styled.begin(), styled.end());
    out << " | styled";
    for (const std::string& s : styled) out << " " << s;
    out << " | links " << lm->getHyperlinks().size();
    out << " | pane \"" << oneLine(_root->getDefWindow()->GetValue()) << "\"";
    out << " | edited " << _frame->GetTitle().EndsWith(" *");
    wxStatusBar* bar = _frame->GetStatusBar();
    const wxString atom = bar->GetStatusText(0);
    // The cursor's diagnostic line holds pixels and addresses.
    out << " | status \"" << (atom.StartsWith("i=") ? wxString("(cursor)") : atom) << "\" \""
        << bar->GetStatusText(1) << "\"";
    out << " | cursor " << indexOf(_win->getEditManager()->getCursorPos());
    // The saved document when it changed.
    const std::string saved = oneLine(nvtSaveZyl().write(*_win));
    out << " | saved " << (saved == _saved ? std::string("as before") : saved);
    _saved = saved;
    return out.str();
  }

  // The window repaints what it was asked to, and the screen shows it.
  void repainted() {
    _win->Update();
    waitForQuiet();
  }
  ::testing::AssertionResult repaintWhole() {
    waitForQuiet();
    const int before = _paints;
    _win->Refresh();
    _win->Update();
    ::testing::AssertionResult painted = nvtTest::waitFor("a paint", [&] { return _paints > before; });
    waitForQuiet();
    return painted;
  }
  void waitForQuiet() {
    int seen = _paints;
    for (int quiet = 0, round = 0; quiet < 10 && round < 1000; ++round) {
      wxYield();
      wxMilliSleep(1);
      quiet = _paints == seen ? quiet + 1 : 0;
      seen = _paints;
    }
  }
  // The window as the screen shows it, without the blinking text cursor and
  // the strip at the right where a scroll bar fades in and out (no text
  // reaches it: the margin is wider).
  wxImage screen() {
    wxImage img = nvtTest::grabClient(_win);
    const int strip = std::min(16, img.GetWidth());
    img.SetRGB(wxRect(img.GetWidth() - strip, 0, strip, img.GetHeight()), 255, 255, 255);
    wxRect bar = _win->getEditManager()->getCursorRect();
    bar.SetPosition(_win->CalcScrolledPosition(bar.GetPosition()));
    bar.Inflate(2);
    bar.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
    if (!bar.IsEmpty()) img.SetRGB(bar, 255, 255, 255);
    return img;
  }

  nvtTextWindow* _win = nullptr;
  std::mt19937 _rng;
  int _paints = 0;
  std::string _saved;
};

}  // namespace

TEST_F(NestSteps, ShowWhatTheyShowedBefore) {
  const char* recordTo = std::getenv("NVT_RECORD_NEST_STEPS");
  std::vector<std::string> record;
  if (!recordTo) {
    std::ifstream in(nvtTest::sourcePath() + "/tests/app/fixtures/nest-steps.txt");
    for (std::string line; std::getline(in, line);) record.push_back(line);
    ASSERT_EQ(static_cast<size_t>(kSeeds * (kSteps + 1)), record.size()) << "the record is missing";
  }
  std::ofstream out;
  if (recordTo) out.open(recordTo);
  size_t line = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    _rng.seed(seed);
    open(seed);
    _saved.clear();
    std::string what = "open";
    for (int k = 0; k <= kSteps; ++k, ++line) {
      if (k > 0) what = step();
      // The screen after the step's own repaint is what a whole repaint draws.
      layout();
      repainted();
      const wxImage after = screen();
      ASSERT_TRUE(repaintWhole());
      EXPECT_EQ(wxRect(), nvtTest::diffBox(screen(), after)) << "after step " << k << ": " << what;
      const std::string now = std::to_string(seed) + "." + std::to_string(k) + " " + what + ": " + shown();
      if (recordTo)
        out << now << "\n";
      else
        ASSERT_EQ(record[line], now);
    }
  }
}
