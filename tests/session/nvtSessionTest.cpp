// A randomized session through the text window's own handlers: clicks,
// Ctrl+clicks, drags, Enter, Space, X, D, Esc, the right button, notes, and
// in text mode typing, line breaks, Backspace and Delete, aimed mostly at link
// edges and notes, on a document of nested links with a fixture dictionary
// (and Tibetan with lone hyphens beside shads, notes, line ends and a size
// change).
// After every step the link chains, the selections and every atom the window
// names are checked; every few dozen steps the document is saved and read back.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtHyperlink.h"
#include "model/nvtShell.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "model/nvtTextBlock_select.h"
#include "nvtTestSupport.h"
#include "nvtZylDocumentText.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextSelector.h"
#include "view/nvtTextWindow.h"

namespace {

// Nested words, as the layers of a selection need them (ACIP keys).
const char* const kWords[] = {"BYANG",     "BYANG CHUB", "BYANG CHUB SEMS", "BYANG CHUB SEMS DPA'",
                              "SEMS DPA'", "RGYAL",      "RGYAL PO",        "RGYAL PO CHEN PO",
                              "DKON",      "DKON MCHOG", "DKON MCHOG GSUM"};

const char* const kDocument =
    "<t><1 BYANG CHUB SEMS DPA'> RGYAL PO CHEN PO, <2 SEMS DPA'> DKON MCHOG GSUM,\n"
    "<e><1 the hero> says \"hello now, and then\" to the <2 king>.\n"
    "\n"
    "<t>BYANG CHUB SEMS DPA' RNAMS <3 <4 RGYAL> PO>,\n"
    "<e>a <3 great <4 king>> and \"more\" words\n"
    "\n"
    "<t>DKON,- MCHOG<!n>,- G-YAG\n"
    "-<fs+1> GSUM,-<!n> <5 <fs>RGYAL,->\n"
    "<e><5 king>\n";

// The program around the window: a dictionary and a definition pane.
class SessionShell : public nvtShell {
public:
  SessionShell() : _words(std::begin(kWords), std::end(kWords)) {}
  void define(const wxString& word, bool) override { pane = word; }
  void clearDefText() override { pane.clear(); }
  void setNoteText(const wxString& note) override { pane = note; }
  wxString getNoteText() override { return pane; }
  void beginNoteEdit() override { editing = true; }
  void endNoteEdit() override { editing = false; }
  nvtDictFindInfo dictFind(const wxString& word) override {
    nvtDictFindInfo fi;
    const std::string key = word.ToStdString();
    auto lb = _words.lower_bound(key);
    auto ub = lb;
    while (ub != _words.end() && ub->compare(0, key.size(), key) == 0) ++ub;
    if (lb == ub) return fi;
    fi.found = true;
    fi.remainder = static_cast<int>(lb->size() - key.size());
    fi.exact = fi.remainder == 0;
    fi.unique = std::next(lb) == ub;
    fi.entry = static_cast<int>(std::distance(_words.begin(), lb));
    return fi;
  }
  wxString pane;
  bool editing = false;

private:
  std::set<std::string> _words;
};

// The shell, installed for the life of the test and removed after it.
struct InstalledShell {
  SessionShell shell;
  nvtShell* before = nvtShell::install(&shell);
  ~InstalledShell() { nvtShell::install(before); }
};

class Session {
public:
  Session(unsigned seed, const wxString& dir) : _rng(seed), _dir(dir) {
    _frame = new wxFrame(nullptr, wxID_ANY, "session", wxPoint(0, 0), wxSize(700, 500));
    _win = new nvtTextWindow(_frame, wxID_ANY);
    _reread = new nvtTextWindow(_frame, wxID_ANY);
    _reread->Hide();
    // Tibetan is stacked with the program's table, as for users.
    for (nvtTextWindow* w : {_win, _reread})
      EXPECT_TRUE(w->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
    _frame->Show();
    _win->SetSize(_frame->GetClientSize());
    nvtTest::flushEvents();
    load(*_win, kDocument);
    _win->setEditMode(nvtEM_LINK);
    layout();
  }
  ~Session() {
    _frame->Destroy();
    nvtTest::flushEvents();
  }

  // One random user operation.
  void step() {
    layout();
    last = wxString::Format("mode %d:", int(_win->getEditMode()));
    if (_win->isEditingNote()) {
      // The user edits the note in the pane, then presses in the text.
      _shell().pane = chance(30) ? wxString() : wxString::Format("note %d", pick(100));
      click(target(), false);
      return;
    }
    const int op = pick(100);
    if (_win->getEditMode() == nvtEM_TEXT) {
      if (op < 25) click(target(), false);
      else if (op < 40) typeChar();
      else if (op < 50) key(WXK_RETURN, chance(30));
      else if (op < 62) key(WXK_BACK);
      else if (op < 74) key(WXK_DELETE);
      else if (op < 80) key(chance(50) ? WXK_LEFT : WXK_RIGHT);
      else if (op < 86) drag();
      else if (op < 94) move(target());
      else key(WXK_F8);
      return;
    }
    if (op < 24) click(target(), chance(40));
    else if (op < 30) click(besideSelection(), true);
    else if (op < 36) drag();
    else if (op < 44) key(WXK_SPACE);
    else if (op < 50) key(WXK_RETURN);
    else if (op < 56) key('X');
    else if (op < 60) key('D');
    else if (op < 64) key(WXK_ESCAPE);
    else if (op < 68) key(chance(50) ? WXK_LEFT : WXK_RIGHT);
    else if (op < 73) rightClick(target());
    else if (op < 82) doubleClick(target());
    else if (op < 94) move(target());
    else key(WXK_F8);
  }

  // Every atom's chain holds exactly the blocks over it, smallest first; no
  // two blocks cross; everything the window names is in the document.
  ::testing::AssertionResult check() {
    std::map<const nvtTextAtom*, int> pos;
    int n = 0;
    for (nvtTextAtom& a : *text()) pos[&a] = n++;
    auto known = [&](txtitr_t a) { return a == text()->end() || pos.count(&*a); };
    nvtLinkManager& lm = *_win->getLinkManager();
    std::map<nvtTextBlock_link*, std::pair<int, int>> range;
    std::set<nvtTextBlock_link*> live;
    for (nvtHyperlink* h : lm.getHyperlinks())
      for (int k = 0; k < h->getNumBlocks(); ++k) {
        nvtTextBlock_link* b = h->getBlock(k);
        live.insert(b);
        if (b->getLink() != h) return ::testing::AssertionFailure() << "a block names another hyperlink";
        if (b->isEmpty()) continue;
        if (!known(b->getStart()) || !known(b->getEnd()) || b->getStart() == text()->end())
          return ::testing::AssertionFailure() << "a block names an atom not in the list";
        range[b] = {pos[&*b->getStart()], pos[&*b->getEnd()]};
        if (range[b].first > range[b].second) return ::testing::AssertionFailure() << "a reversed block";
      }
    for (auto& [a, ra] : range)
      for (auto& [b, rb] : range) {
        const bool apart = ra.second < rb.first || rb.second < ra.first;
        const bool aInB = rb.first <= ra.first && ra.second <= rb.second;
        const bool bInA = ra.first <= rb.first && rb.second <= ra.second;
        if (!apart && !aInB && !bInA)
          return ::testing::AssertionFailure() << "blocks " << ra.first << ".." << ra.second << " and "
                                               << rb.first << ".." << rb.second << " cross";
      }
    std::set<nvtTextBlock_select*> selections;
    std::vector<std::pair<int, int>> layered;
    nvtSelectionManager& sm = *_win->getSelectionManager();
    for (int k = 0; k < sm.getNumSelectors(); ++k) {
      nvtTextBlock_select* s = sm.getSelection(k);
      if (!s) continue;
      selections.insert(s);
      if (s->isEmpty() || s->getNumLayers() == 0) continue;
      if (!known(s->getStart()) || !known(s->getEnd(s->getNumLayers() - 1)))
        return ::testing::AssertionFailure() << "a selection names an atom not in the list";
      layered.push_back({pos[&*s->getStart()], pos[&*s->getEnd(s->getNumLayers() - 1)]});
    }
    int i = 0;
    for (nvtTextAtom& a : *text()) {
      std::vector<nvtTextBlock_link*> chain;
      for (nvtTextBlock_link* b = a.getLinkBlock(); b; b = b->getNext()) {
        if (!live.count(b)) return ::testing::AssertionFailure() << "atom " << i << " names a dead block";
        if (std::find(chain.begin(), chain.end(), b) != chain.end())
          return ::testing::AssertionFailure() << "a circular chain at " << i;
        if (!range.count(b) || range[b].first > i || i > range[b].second)
          return ::testing::AssertionFailure() << "atom " << i << " chains a block that does not cover it";
        if (!chain.empty()) {
          auto p = range[chain.back()], r = range[b];
          if (r.second - r.first < p.second - p.first)
            return ::testing::AssertionFailure() << "chain at " << i << " not ordered by size";
        }
        chain.push_back(b);
      }
      for (auto& [b, r] : range)
        if (r.first <= i && i <= r.second && std::find(chain.begin(), chain.end(), b) == chain.end())
          return ::testing::AssertionFailure() << "atom " << i << " misses a block over it";
      if (a.getSelectBlock() && !selections.count(a.getSelectBlock()))
        return ::testing::AssertionFailure() << "atom " << i << " names a dead selection";
      if (a.getStartsLayer() &&
          std::none_of(layered.begin(), layered.end(), [i](auto r) { return r.first <= i && i <= r.second; }))
        return ::testing::AssertionFailure() << "atom " << i << " keeps a layer mark of no selection";
      ++i;
    }
    if (lm.getFocusedBlock() && !live.count(lm.getFocusedBlock()))
      return ::testing::AssertionFailure() << "the focus names a dead block";
    if (lm.getCurFound() && !live.count(lm.getCurFound()))
      return ::testing::AssertionFailure() << "the current hit names a dead block";
    size_t indexed = 0;
    for (nvtTextBlock_link* b : live) indexed += lm.isIndexed(b) ? 1 : 0;
    if (indexed != lm.getSearchMapSize()) return ::testing::AssertionFailure() << "the index names a dead block";
    if (!known(_win->getEditManager()->getCursorPos()) || !known(_win->getAtomUnderMouse()) ||
        !known(_win->getAtomClosestToMouse()))
      return ::testing::AssertionFailure() << "the window names an atom not in the list";
    return ::testing::AssertionSuccess();
  }

  // The document saved and read back holds the same text, languages, notes
  // and links, and draws the same glyphs: every stack when the writer could
  // keep them apart, else every space and punctuation. (Link numbers may
  // differ: a hyperlink whose other blocks lost all their atoms is numbered as
  // one of several, and read back as one alone.)
  ::testing::AssertionResult rereads() {
    layout();
    nvtSaveZyl writer;
    const std::string written = writer.write(*_win);
    const bool stacksKept = writer.getUnreadableCount() == 0;
    nvtParseZyl reader;
    if (!load(*_reread, written, &reader))
      return ::testing::AssertionFailure() << "rereading failed: " << reader.getLastError() << "\n" << written;
    const std::string before = describe(*_win, stacksKept), after = describe(*_reread, stacksKept);
    if (before != after)
      return ::testing::AssertionFailure() << "saved:\n" << written << "\nwas:\n" << before << "\nreread:\n" << after;
    return ::testing::AssertionSuccess();
  }

  std::string saved() { return nvtSaveZyl().write(*_win); }
  // The last step, for the failure message.
  wxString last;

private:
  static SessionShell& _shell() { return static_cast<SessionShell&>(*nvtShell::get()); }
  nvtAtomList* text() { return _win->getText(); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }
  bool chance(int percent) { return pick(100) < percent; }

  bool load(nvtTextWindow& win, const std::string& bytes, nvtParseZyl* reader = nullptr) {
    const wxString path = _dir + "/session.zyl";
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());
    win.clear();
    nvtParseZyl own;
    const bool ok = (reader ? *reader : own).parse(path, win);
    win.update();
    return ok;
  }

  // The letters with their languages, line breaks and notes, then each
  // hyperlink as the letter offsets of its blocks, then the glyph codes of
  // the Tibetan atoms at their letter offsets: of every one with stacks,
  // else of spaces and punctuation only (stacks may differ).
  static std::string describe(nvtTextWindow& win, bool stacks) {
    std::string out, glyphs;
    std::map<const nvtTextAtom*, std::pair<size_t, size_t>> span;
    int language = -1;
    for (const nvtTextAtom& a : *win.getText()) {
      if (a.getLanguage() != language) out += "<" + std::to_string(language = a.getLanguage()) + ">";
      const size_t from = out.size();
      if (a.isNote())
        out += "{" + a.getLetters().ToStdString() + "}";
      else if (a.getCtrlChar() == nvtCTRL_BREAK)
        out += "\n";
      else if (a.isCtrl())
        out += "<ctrl " + std::to_string(a.getCtrlChar()) + ">";
      else
        out += a.getLetters().ToStdString();
      span[&a] = {from, out.size()};
      const std::string drawn = nvtZylTest::glyphsOf(a);
      if (!drawn.empty() && (stacks || nvtGlyphStackerACIP::isPunctuation(a.letters().at(0))))
        glyphs += " " + std::to_string(from) + "=" + drawn;
    }
    std::vector<std::vector<std::pair<size_t, size_t>>> links;
    for (nvtHyperlink* h : win.getLinkManager()->getHyperlinks()) {
      std::vector<std::pair<size_t, size_t>> blocks;
      for (int k = 0; k < h->getNumBlocks(); ++k) {
        nvtTextBlock_link* b = h->getBlock(k);
        if (!b->isEmpty()) blocks.push_back({span[&*b->getStart()].first, span[&*b->getEnd()].second});
      }
      std::sort(blocks.begin(), blocks.end());
      if (!blocks.empty()) links.push_back(blocks);
    }
    std::sort(links.begin(), links.end());
    for (const auto& h : links) {
      out += "\nlink";
      for (const auto& b : h) out += " " + std::to_string(b.first) + "-" + std::to_string(b.second);
    }
    return out + "\nglyphs" + glyphs;
  }

  // Lays the document out when it is due, and paints every atom.
  void layout() {
    if (_win->getNeedsUpdate()) _win->update();
    wxBitmap bmp(700, 500, 24);
    wxMemoryDC dc(bmp);
    _win->getTextManager()->paint(dc);
  }

  // A point in the document: mostly on an atom at a link edge, a note or a
  // line break; sometimes anywhere, sometimes past the text.
  wxPoint target() {
    std::vector<txtitr_t> atoms, edges;
    for (txtitr_t a = text()->begin(); a != text()->end(); ++a) {
      atoms.push_back(a);
      const wxString& l = a->getLetters();
      bool edge = a->isNote() || a->isCtrl() || l == "\"" || l == "," || l == ".";
      if (nvtTextBlock_link* b = a->getLinkBlock()) edge = edge || b->getStart() == a || b->getEnd() == a;
      if (nvtTextBlock_select* s = a->getSelectBlock()) edge = edge || s->getStart() == a || s->getEnd() == a;
      if (edge) {
        edges.push_back(a);
        if (std::next(a) != text()->end()) edges.push_back(std::next(a));
        if (a != text()->begin()) edges.push_back(std::prev(a));
      }
    }
    if (atoms.empty() || chance(4)) return wxPoint(650, 2000);
    const std::vector<txtitr_t>& from = !edges.empty() && chance(50) ? edges : atoms;
    const wxRect r = from[pick(static_cast<int>(from.size()))]->getRect();
    return wxPoint(r.x + pick(std::max(1, r.width)), r.y + pick(std::max(1, r.height)));
  }

  // A point on the atom before or after a selection, or on its first or
  // last atom: where selections meet.
  wxPoint besideSelection() {
    std::vector<txtitr_t> near;
    nvtSelectionManager& sm = *_win->getSelectionManager();
    for (int k = 0; k < sm.getNumSelectors(); ++k) {
      nvtTextBlock_select* sel = sm.getSelection(k);
      if (!sel || sel->isEmpty()) continue;
      for (txtitr_t a : {sel->getStart(), sel->getEnd()}) {
        near.push_back(a);
        if (a != text()->begin()) near.push_back(std::prev(a));
        if (std::next(a) != text()->end()) near.push_back(std::next(a));
      }
    }
    if (near.empty()) return target();
    const wxRect r = near[pick(static_cast<int>(near.size()))]->getRect();
    return wxPoint(r.x + pick(std::max(1, r.width)), r.y + pick(std::max(1, r.height)));
  }

  wxMouseEvent mouse(wxEventType type, const wxPoint& doc, bool ctrl = false) {
    wxMouseEvent e(type);
    e.SetPosition(_win->CalcScrolledPosition(doc));
    e.SetControlDown(ctrl);
    e.SetEventObject(_win);
    return e;
  }
  void record(const char* what, const wxPoint& doc) {
    const txtitr_t a = atomAt(doc);
    last += wxString::Format(" %s@%d", what, a == text()->end() ? -1 : int(std::distance(text()->begin(), a)));
  }
  txtitr_t atomAt(const wxPoint& doc) {
    for (txtitr_t a = text()->begin(); a != text()->end(); ++a)
      if (a->getRect().Contains(doc)) return a;
    return text()->end();
  }
  void move(const wxPoint& doc) {
    wxMouseEvent e = mouse(wxEVT_MOTION, doc);
    _win->OnMouseMove(e);
  }
  void click(const wxPoint& doc, bool ctrl) {
    record(ctrl ? "ctrl-click" : "click", doc);
    move(doc);
    wxMouseEvent down = mouse(wxEVT_LEFT_DOWN, doc, ctrl);
    _win->OnMouseLeftBtnDown(down);
    wxMouseEvent up = mouse(wxEVT_LEFT_UP, doc, ctrl);
    _win->OnMouseLeftBtnUp(up);
  }
  void doubleClick(const wxPoint& doc) {
    click(doc, false);
    record("double", doc);
    wxMouseEvent dbl = mouse(wxEVT_LEFT_DCLICK, doc);
    _win->OnMouseLeftBtnDblClk(dbl);
    wxMouseEvent up = mouse(wxEVT_LEFT_UP, doc);
    _win->OnMouseLeftBtnUp(up);
  }
  void rightClick(const wxPoint& doc) {
    record("right", doc);
    move(doc);
    wxMouseEvent down = mouse(wxEVT_RIGHT_DOWN, doc);
    _win->OnMouseRightBtnDown(down);
    wxMouseEvent up = mouse(wxEVT_RIGHT_UP, doc);
    _win->OnMouseRightBtnUp(up);
  }
  void drag() {
    const wxPoint from = target();
    record("drag", from);
    move(from);
    wxMouseEvent down = mouse(wxEVT_LEFT_DOWN, from);
    _win->OnMouseLeftBtnDown(down);
    for (int k = 1 + pick(4); k > 0; --k) {
      layout();
      const wxPoint to = target();
      record("to", to);
      move(to);
    }
    wxMouseEvent up = mouse(wxEVT_LEFT_UP, from);
    _win->OnMouseLeftBtnUp(up);
  }
  void key(int code, bool shift = false) {
    last += wxString::Format(" key %d%s", code, shift ? "+shift" : "");
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = code;
    down.SetShiftDown(shift);
    _win->OnKeyDown(down);
    wxKeyEvent ch(wxEVT_CHAR);
    ch.m_keyCode = code;
    ch.m_uniChar = code < 256 ? code : 0;
    ch.SetShiftDown(shift);
    _win->OnKeyChar(ch);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = code;
    _win->OnKeyUp(up);
  }
  void typeChar() {
    static const char kTyped[] = "ab \",.<>$";
    key(kTyped[pick(sizeof kTyped - 1)]);
  }

  std::mt19937 _rng;
  wxString _dir;
  wxFrame* _frame = nullptr;
  nvtTextWindow* _win = nullptr;
  nvtTextWindow* _reread = nullptr;
};

}  // namespace

// NVT_SESSION_SEEDS=n runs n seeds instead of six, for a longer run;
// NVT_SESSION_STEPS the steps of each.
TEST(Session, RandomUserOperationsKeepTheDocumentSound) {
  wxLogNull quiet;
  const char* seedsEnv = std::getenv("NVT_SESSION_SEEDS");
  const char* stepsEnv = std::getenv("NVT_SESSION_STEPS");
  const char* firstEnv = std::getenv("NVT_SESSION_FIRST");
  const unsigned first = firstEnv ? std::atoi(firstEnv) : 1;
  const unsigned seeds = seedsEnv ? std::atoi(seedsEnv) : 6;
  const int steps = stepsEnv ? std::atoi(stepsEnv) : 500;
  wxString dir = wxFileName::CreateTempFileName("nvt-session");
  wxRemoveFile(dir);
  wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  InstalledShell installed;
  for (unsigned seed = first; seed < first + seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Session s(seed, dir);
    ASSERT_TRUE(s.check()) << "at the start";
    ASSERT_TRUE(s.rereads()) << "at the start";
    for (int k = 1; k <= steps; ++k) {
      s.step();
      ASSERT_TRUE(s.check()) << "after step " << k << ":" << s.last << "\n" << s.saved();
      if (k % 40 == 0) {
        ASSERT_TRUE(s.rereads()) << "after step " << k;
      }
    }
  }
  wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}
