// Steps taken in documents of deeply nested links (the shapes of
// nvtBenchNests.h), in the program's own window: the application, its root
// window and definition pane, events handed to the text window as the
// toolkit's loop hands them, each step with the layout and the repaint it
// asks for. The steps: 50 pointer moves over the atoms around the deepest
// one in view, a click in text mode and in link mode, five presses of Right
// from a selection, D over the link, and a key typed in text mode, each on
// that atom or on the last linked one in view. Every shape has 100,000 links, but for the two-block links whose
// Tibetan blocks all read KA, which have 30,000.
// Run under a display (xvfb-run -a ./bench_deep_steps).
#include <benchmark/benchmark.h>
#include "nvtBenchBuilders.h"
#include "nvtBenchMain.h"
#include "nvtBenchNests.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/log.h>
#include "app/nvtApp.h"
#include "app/nvtRootWindow.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextBlock_link.h"
#include "view/nvtSelectionManager.h"
#include "view/nvtTextWindow.h"

namespace {

using nvtBench::NestShape;

int paints = 0;

enum Step { kMoves = 0, kTextClick = 1, kLinkClick = 2, kRightPresses = 3, kDelete = 4, kTypeKey = 5 };
// Where a step acts: on the deepest atom in view, or on the last linked atom
// in view after it (inside larger links).
enum Place { kDeepest = 0, kLastInView = 1 };

// NVT_BENCH_LEVELS, when set, gives every shape that many links instead.
int levelsOf(NestShape shape) {
  if (const char* levels = std::getenv("NVT_BENCH_LEVELS")) return std::atoi(levels);
  return shape == nvtBench::kEqualTibetan ? 30000 : 100000;
}

nvtRootWindow* root() {
  static nvtRootWindow* r = [] {
    wxLog::SetActiveTarget(new wxLogStderr);
    nvtRootWindow* started = nvtBench::startProgram();
    started->getTextWindow()->Bind(wxEVT_PAINT, [](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    return started;
  }();
  return r;
}

nvtTextWindow& window() { return *root()->getTextWindow(); }

// The layout a step asked for, then the repaint, which the toolkit may leave
// to its loop.
void settle() {
  nvtTextWindow& win = window();
  for (int i = 0; i < 10 && win.getNeedsUpdate(); ++i) wxTheApp->ProcessIdle();
  win.Update();
  wxYield();
  win.Update();
}

std::string file(NestShape shape) {
  static const std::filesystem::path dir = nvtBench::scratchFolder("nvt-deep-steps");
  const std::string f =
      (dir / ("steps-" + std::to_string(shape) + "-" + std::to_string(levelsOf(shape)) + ".zyl")).string();
  if (!std::filesystem::exists(f)) std::ofstream(f, std::ios::binary) << nvtBench::nestDocument(shape, levelsOf(shape));
  return f;
}

// Of the atoms that a window as wide as this one shows (a row of the width
// of thousands of windows shows its first atoms), the one whose innermost
// link is the smallest: the deepest of the nest there.
txtitr_t deepest(nvtTextWindow& win) {
  txtitr_t best = win.getText()->end();
  int size = -1;
  const int width = win.GetClientSize().x;
  for (txtitr_t a = win.getText()->begin(); a != win.getText()->end(); ++a) {
    nvtTextBlock_link* b = a->getLinkBlock();
    if (!b || a->isCtrl() || a->getLetters() == " " || a->getRect().GetRight() >= width) continue;
    if (size < 0 || b->getSize() < size) {
      size = b->getSize();
      best = a;
    }
  }
  return best;
}

// Opens the document, shows its deepest atom and returns window points on
// the atom at place (first) and on the atoms around it.
std::vector<wxPoint> open(NestShape shape, Place place) {
  nvtTextWindow& win = window();
  root()->load(wxString(file(shape)));
  settle();
  txtitr_t target = deepest(win);
  std::vector<wxPoint> points;
  if (target == win.getText()->end()) return points;
  win.Scroll(0, std::max(0, target->getRect().y - 200) / 20);
  win.getTextManager()->calcVisibleTextRange(win.getViewRect());
  win.Update();
  auto centre = [&](txtitr_t a) {
    const wxRect& r = a->getRect();
    return win.CalcScrolledPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
  };
  if (place == kLastInView) {
    for (txtitr_t b = target; b != win.getText()->end() && wxRect(win.GetClientSize()).Contains(centre(b)); ++b)
      if (b->getLinkBlock()) target = b;
  }
  points.push_back(centre(target));
  txtitr_t a = target;
  for (int i = 0; i < 12 && a != win.getText()->begin(); ++i) --a;
  for (int i = 0; i < 25 && a != win.getText()->end(); ++i, ++a) {
    const wxPoint p = centre(a);
    if (a != target && a->getRect().width > 0 && wxRect(win.GetClientSize()).Contains(p)) points.push_back(p);
  }
  // A document of one atom: the pointer goes on and off it.
  if (points.size() == 1) points.push_back(wxPoint(2, 2));
  return points;
}

void key(int code) {
  nvtTextWindow& win = window();
  for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_KEY_UP}) {
    wxKeyEvent e(type);
    e.m_keyCode = code;
    nvtBench::send(win, e);
  }
}

void click(const wxPoint& p) {
  nvtBench::click(window(), p);
  settle();
}

void mode(nvtEditMode_t m) {
  window().setEditMode(m);
  settle();
}

// Arguments: the shape, the step, the place.
void BM_DeepStep(benchmark::State& state) {
  const NestShape shape = NestShape(state.range(0));
  const Step step = Step(state.range(1));
  nvtTextWindow& win = window();
  const std::vector<wxPoint> points = open(shape, Place(state.range(2)));
  if (points.size() < 2) {
    state.SkipWithError("no atoms in view");
    return;
  }
  const wxPoint target = points[0];
  const wxPoint away(2, 2);
  int timedPaints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    switch (step) {
      case kMoves:
        mode(nvtEM_LINK);
        win.getSelectionManager()->clear();
        nvtBench::mouse(win, wxEVT_MOTION, away);
        settle();
        break;
      case kLinkClick:
        // No hits left from the last iteration: the step finds its own.
        mode(nvtEM_LINK);
        key(WXK_ESCAPE);
        nvtBench::mouse(win, wxEVT_MOTION, away);
        settle();
        break;
      case kTextClick:
        mode(nvtEM_TEXT);
        key(WXK_ESCAPE);
        nvtBench::mouse(win, wxEVT_MOTION, away);
        settle();
        break;
      case kRightPresses:
        mode(nvtEM_LINK);
        click(target);
        break;
      case kDelete:
        mode(nvtEM_LINK);
        nvtBench::mouse(win, wxEVT_MOTION, away);
        nvtBench::mouse(win, wxEVT_MOTION, target);
        settle();
        break;
      case kTypeKey:
        mode(nvtEM_TEXT);
        click(target);
        break;
    }
    const int before = paints;
    state.ResumeTiming();
    switch (step) {
      case kMoves:
        for (int i = 0; i < 50; ++i) {
          nvtBench::mouse(win, wxEVT_MOTION, points[i % points.size()]);
          settle();
        }
        break;
      case kTextClick:
      case kLinkClick:
        click(target);
        break;
      case kRightPresses:
        for (int i = 0; i < 5; ++i) {
          key(WXK_RIGHT);
          settle();
        }
        break;
      case kDelete:
        key('D');
        settle();
        break;
      case kTypeKey:
        key('x');
        settle();
        break;
    }
    timedPaints += paints - before;
  }
  state.counters["paints"] = static_cast<double>(timedPaints) / static_cast<double>(state.iterations());
  state.counters["atoms"] = static_cast<double>(win.getText()->size());
  state.counters["links"] = static_cast<double>(win.getLinkManager()->getHyperlinks().size());
}

void steps(benchmark::internal::Benchmark* b) {
  for (int shape = nvtBench::kDistinct; shape <= nvtBench::kEqualTibetan; ++shape)
    for (int step = kMoves; step <= kTypeKey; ++step)
      for (int place = kDeepest; place <= kLastInView; ++place) b->Args({shape, step, place});
}
BENCHMARK(BM_DeepStep)->Apply(steps)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nvtBenchMain(argc, argv); }
