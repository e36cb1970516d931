// A layout after one insert or removal starts near it; the result must be
// the one a layout of the whole list gives.
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include "model/nvtAtomWindow.h"
#include "nvtModelTestUtil.h"

namespace {

// A window that lays its list out at once when an atom is removed, as the
// text window does.
class LayingWindow : public nvtAtomWindow {
public:
  void clearSelections() override {}
  void paintSelections() override {}
  void update() override { height = tm->arrangeText(width); }
  void onAtomRefresh(const wxRect&) override {}
  nvtTextManager* getTextManager() override { return tm; }
  nvtTextManager* tm = nullptr;
  int width = 0;
  int height = 0;
};

// Everything a layout decides, as text.
std::string snapshot(nvtTextManager& tm, int height) {
  std::ostringstream s;
  s << "h" << height << "\n";
  for (nvtRow& r : *tm.getRows()) {
    const wxRect rr = r.getRect();
    s << "row " << r.getIndex() << " " << rr.x << "," << rr.y << "," << rr.width << "," << rr.height << " "
      << r.getAtomBegin()->getIndex() << ".." << r.getAtomEnd()->getIndex() << "\n";
  }
  for (nvtTextAtom& a : *tm.getText()) {
    s << a.getIndex() << ":" << a.getRect().x << "," << a.getRect().y << " c" << a.getColumn() << " r"
      << a.getRow()->getIndex() << "\n";
  }
  return s.str();
}

struct Edit {
  const char* name;
  const char* text;  // '\n' line break, '\r' paragraph end
  int at;            // atom index (-1: the end)
  const char* insert;  // letters to insert one by one before `at`, or null to remove atom `at`
};

const Edit kEdits[] = {
    {"GrowFirstWord", "alpha beta gamma delta\nsecond line here\rthird", 2, "xxxxxxxxxxxxxxxxxxxxxxxx"},
    {"InsertInLastLine", "one two\nthree four\nfive six", 20, "zz"},
    {"InsertAtTheEnd", "one two\nthree four\nfive", -1, "q"},
    {"InsertLineBreak", "one two three\nfour five six\nseven", 4, "\n"},
    {"RemoveFromWrappedWord", "aaaa bbbb cccc dddd eeee ffff gggg\nhhhh", 10, nullptr},
    {"RemoveLineBreak", "one\ntwo\nthree\nfour", 3, nullptr},
    {"RemoveFirstAtom", "one\ntwo\nthree", 0, nullptr},
    {"RemoveLastAtom", "one\ntwo\nthree", 12, nullptr},
    {"RemoveParagraphEnd", "first words\rsecond words\rthird", 11, nullptr},
    {"RemoveSpaceJoinsWords", "ab cd ef gh ij kl mn op qr st uv wx yz\nend", 2, nullptr},
};

class NearLayout : public ::testing::TestWithParam<Edit> {};

TEST_P(NearLayout, MatchesAWholeLayout) {
  const Edit& e = GetParam();
  for (int width : {90, 140, 400}) {
    SCOPED_TRACE(width);
    LayingWindow win;
    nvtTextManager tm(&win);
    win.tm = &tm;
    win.width = width;
    // Many lines after the edit: the near layout must shift them all.
    wxString text = e.text;
    for (int i = 0; i < 40; ++i) text << "\nline " << i;
    nvtTest::addText(tm, text);
    win.update();
    txtitr_t at = e.at < 0 ? tm.getText()->end() : nvtTest::atomAt(tm, e.at);
    if (e.insert) {
      for (const char* p = e.insert; *p; ++p) {
        nvtTextAtom a = *p == '\n' ? nvtTest::makeCtrl(nvtCTRL_BREAK) : nvtTest::makeAtom(*p);
        tm.addTextAtomAt(at, a);
        win.update();
      }
    } else {
      tm.deleteTextAtomAt(at);  // lays out at once
    }
    const std::string near = snapshot(tm, win.height);
    tm.arrangeText(width + 1);  // another width: the next layout is whole
    const int height = tm.arrangeText(width);
    EXPECT_EQ(snapshot(tm, height), near);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NearLayout, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

}  // namespace
