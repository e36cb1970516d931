// One line of 5 MB without a space or a syllable mark, in a real text window:
// KA 2.5 million times read as an ACIP text (one enormous syllable), and an
// English line of 5 million letters. Each user action on it: a resize with
// its layout and repaint, a click, a typed character, a wheel scroll and a
// repaint. Run under a display (xvfb-run -a ./bench_long_line).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include "app/nvtRootWindow.h"
#include "dictionary/nvtDictTibEng.h"
#include "files/nvtParseACIP.h"
#include "model/nvtShell.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextWindow.h"

namespace {

const size_t kBytes = 5000000;

enum Script { kTibetan = 0, kEnglish = 1 };

int paints = 0;

// The dictionary services as the program's root window gives them, less its
// definition pane: a word selection's look-ups of its growing ACIP text and
// the definition of the word selected.
class DictionaryShell : public nvtShell {
public:
  DictionaryShell() {
    const std::filesystem::path dir = nvtBench::scratchFolder("nvt-long-line-dict");
    nvtBench::writeDictionary(dir, "dict", {"ka", "kaka", "kha", "ga", "nga", "ka ba", "bka'"});
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    _dict.load("dict");
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);  // the definitions file stays open
  }
  nvtDictFindInfo dictFind(const wxString& word) override { return nvtRootWindow::findACIP(_dict, word); }
  void define(const wxString& word, bool) override {
    if (word.empty()) return;
    nvtRootWindow::ACIP2Wylie(word).swap(_lookup);
    const wxScopedCharBuffer key = _lookup.To8BitData();
    _definition = _dict.define(std::string(key.data(), key.length()));
  }

private:
  nvtDictTibEng _dict;
  wxString _lookup;
  std::string _definition;
};

// The Tibetan line as a file.
std::string tibetanFile() {
  static const std::string file = [] {
    const std::string f = (nvtBench::scratchFolder("nvt-long-line") / "ka.inc").string();
    std::string text;
    while (text.size() < kBytes) text += "KA";
    std::ofstream(f, std::ios::binary) << text;
    return f;
  }();
  return file;
}

nvtTextWindow* load(Script script) {
  nvtTextWindow* win = nvtBench::openTextWindow();
  // The main frame's status bar, which shows the letters under the mouse.
  static_cast<wxFrame*>(win->GetParent())->CreateStatusBar(2);
  if (script == kTibetan) {
    nvtParseACIP reader;
    reader.parse(wxString(tibetanFile()), *win);
  } else {
    nvtTextAtom a;
    a.setLanguage(nvtLANG_ENGLISH);
    a.setLetters("a");
    for (size_t i = 0; i < kBytes; ++i) win->getTextManager()->addTextAtom(a);
    win->setNeedsUpdate();
  }
  win->update();
  win->Update();
  win->Bind(wxEVT_PAINT, [](wxPaintEvent& e) {
    ++paints;
    e.Skip();
  });
  return win;
}

// One window per script, loaded on first use and kept.
nvtTextWindow& window(Script script) {
  static nvtTextWindow* wins[2] = {nullptr, nullptr};
  static DictionaryShell shell;
  nvtShell::install(&shell);
  if (!wins[script]) wins[script] = load(script);
  wxTheApp->SetTopWindow(wins[script]->GetParent());
  return *wins[script];
}

void countPaints(benchmark::State& state, nvtTextWindow& win) {
  state.counters["atoms"] = static_cast<double>(win.getText()->size());
  state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}

// Reading the Tibetan line as an ACIP text, its layout and its first paint:
// the time until the window first answers.
void BM_OpenTibetanLine(benchmark::State& state) {
  nvtTextWindow* win = nvtBench::openTextWindow();
  const std::string file = tibetanFile();
  for (auto _ : state) {
    win->clear();
    nvtParseACIP reader;
    reader.parse(wxString(file), *win);
    win->update();
    win->Update();
  }
  state.counters["atoms"] = static_cast<double>(win->getText()->size());
  nvtBench::closeTextWindow(win);
}
BENCHMARK(BM_OpenTibetanLine)->Unit(benchmark::kMillisecond);

// The window changes its width, lays the text out and repaints it, as the
// idle event after a resize does.
void BM_Resize(benchmark::State& state) {
  nvtTextWindow& win = window(Script(state.range(0)));
  const wxSize size = win.GetSize();
  paints = 0;
  int step = 0;
  for (auto _ : state) {
    win.SetSize(wxSize(size.x - 40 * (++step % 2), size.y));
    win.update();
    win.Update();
  }
  win.SetSize(size);
  win.update();
  countPaints(state, win);
}
BENCHMARK(BM_Resize)->Arg(kTibetan)->Arg(kEnglish)->Unit(benchmark::kMillisecond);

// Clicks into the middle of the line in an edit mode, each click followed by
// the repaint it asks for.
// In link mode the selection is removed (untimed) before each click, so that
// every click selects the word afresh rather than stepping through its layers.
void clickMiddle(benchmark::State& state, nvtEditMode_t mode) {
  nvtTextWindow& win = window(Script(state.range(0)));
  win.setEditMode(mode);
  const wxPoint p(win.GetClientSize().x / 2, 20);
  paints = 0;
  for (auto _ : state) {
    if (mode == nvtEM_LINK) {
      state.PauseTiming();
      const int timed = paints;
      win.getSelectionManager()->clear();
      win.Update();
      paints = timed;
      state.ResumeTiming();
    }
    nvtBench::click(win, p);
    win.Update();
  }
  win.getSelectionManager()->clear();
  win.setEditMode(nvtEM_TEXT);
  countPaints(state, win);
}

// A click in text edit mode: the text cursor moves there.
void BM_Click(benchmark::State& state) { clickMiddle(state, nvtEM_TEXT); }
BENCHMARK(BM_Click)->Arg(kTibetan)->Arg(kEnglish)->Unit(benchmark::kMillisecond);

// A click in link edit mode: the word under the mouse is selected (here the
// whole line) and looked up.
void BM_ClickInLinkMode(benchmark::State& state) { clickMiddle(state, nvtEM_LINK); }
BENCHMARK(BM_ClickInLinkMode)->Arg(kTibetan)->Arg(kEnglish)->Unit(benchmark::kMillisecond);

// A character typed at the text cursor, with the layout and the repaint that
// the next idle event brings.
void BM_TypeCharacter(benchmark::State& state) {
  nvtTextWindow& win = window(Script(state.range(0)));
  const wxPoint p(win.GetClientSize().x / 2, 20);
  nvtBench::mouse(win, wxEVT_LEFT_DOWN, p);
  nvtBench::mouse(win, wxEVT_LEFT_UP, p);
  paints = 0;
  for (auto _ : state) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'K';
    key.m_uniChar = 'K';
    nvtBench::send(win, key);
    win.update();
    win.Update();
  }
  countPaints(state, win);
}
BENCHMARK(BM_TypeCharacter)->Arg(kTibetan)->Arg(kEnglish)->Unit(benchmark::kMillisecond);

// A turn of the mouse wheel over the text and the repaint that follows.
void BM_WheelScroll(benchmark::State& state) {
  nvtTextWindow& win = window(Script(state.range(0)));
  paints = 0;
  int step = 0;
  for (auto _ : state) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(wxPoint(100, 20));
    wheel.m_wheelRotation = (++step % 2) ? -120 : 120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    nvtBench::send(win, wheel);
    win.Refresh();
    win.Update();
  }
  countPaints(state, win);
}
BENCHMARK(BM_WheelScroll)->Arg(kTibetan)->Arg(kEnglish)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
