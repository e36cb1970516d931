// Builders shared by the benchmarks: a shown text window, a mixed English and
// Tibetan document, a generated dictionary in a scratch folder, the peak memory.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <wx/app.h>
#include <wx/frame.h>
#include "app/nvtApp.h"
#include "app/nvtRootWindow.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace nvtBench {

// A text window in a shown 800 x 600 frame, with the installed kerning table
// loaded; kerned, when given, tells whether the table loaded.
inline nvtTextWindow* openTextWindow(bool* kerned = nullptr) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  frame->Show();
  wxYield();
  const bool loaded = win->getGlyphStacker()->loadKerningTable(wxString(NVT_BENCH_DATA_DIR) + "/ACIP.kt");
  if (kerned) *kerned = loaded;
  return win;
}

// The program's own frame, started as the program starts it, once its
// deferred start-up has run; its root window.
inline nvtRootWindow* startProgram() {
  nvtApp& app = wxGetApp();
  app.SetExitOnFrameDelete(false);
  app.OnInit();
  // The deferred start-up runs at the first idle time.
  for (int i = 0; i < 1000 && !app.isStarted(); ++i) {
    wxYield();
    app.ProcessIdle();
  }
  return app.getRootWindow();
}

// Closes the window's frame and lets the toolkit delete it.
inline void closeTextWindow(nvtTextWindow* win) {
  win->GetParent()->Destroy();
  wxYield();
}

// Hands an event straight to the text window, as the toolkit's loop would.
inline void send(nvtTextWindow& win, wxEvent& e) {
  e.SetEventObject(&win);
  win.GetEventHandler()->ProcessEvent(e);
}

// A mouse event at a point of the window.
inline void mouse(nvtTextWindow& win, wxEventType type, const wxPoint& p) {
  wxMouseEvent e(type);
  e.SetPosition(p);
  if (type == wxEVT_LEFT_DOWN) e.SetLeftDown(true);
  send(win, e);
}

// A left click at a point of the window, the pointer moved there first.
inline void click(nvtTextWindow& win, const wxPoint& p) {
  mouse(win, wxEVT_MOTION, p);
  mouse(win, wxEVT_LEFT_DOWN, p);
  mouse(win, wxEVT_LEFT_UP, p);
}

// A document of the given number of atoms: a sentence of English, then 24
// Tibetan stacks as the glyph stacker leaves them, and after every tenth
// sentence a control atom of kind end.
inline void fillMixed(nvtTextManager& tm, int atoms, nvtCtrlChar_t end) {
  const char* english = "Translators work through long texts, line by line. ";
  const unsigned short tibetanCodes[][5] = {{0x41, 0, 0, 0, 0}, {0x52, 0x7A, 0, 0, 0},
                                            {0x63, 0, 0, 0, 0}, {0xA0, 0, 0, 0, 0}};
  const char* tibetanLetters[] = {"BSGRU", "B", "S", " "};
  int n = 0, t = 0, sentences = 0;
  while (n < atoms) {
    for (int i = 0; english[i] && n < atoms; ++i, ++n) {
      nvtTextAtom a;
      a.setLetters(wxString(english[i]));
      a.setLanguage(nvtLANG_ENGLISH);
      tm.addTextAtom(a);
    }
    for (int i = 0; i < 24 && n < atoms; ++i, ++n, ++t) {
      nvtTextAtom a;
      a.setLetters(tibetanLetters[t % 4]);
      a.setLanguage(nvtLANG_TIBETAN);
      a.setTibetanGlyphs(tibetanCodes[t % 4]);
      a.setUnstackable(false);
      a.setRenderWylie(false);
      tm.addTextAtom(a);
    }
    if (++sentences % 10 == 0 && n < atoms) {
      nvtTextAtom c;
      c.setLetters(" ");
      c.setCtrlChar(end);
      tm.addTextAtom(c);
      ++n;
    }
  }
}

// The process's peak resident memory so far, in megabytes.
inline double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A new empty folder under the system's temporary folder.
inline std::filesystem::path scratchFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return mkdtemp(tmpl.data());
}

// The given headwords, then random words of one to six syllables (always the
// same ones) until there are count.
template <std::size_t N>
std::set<std::string> randomWords(std::set<std::string> words, const char* const (&syllables)[N],
                                  std::size_t count) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> syl(0, static_cast<int>(N) - 1), len(1, 6);
  while (words.size() < count) {
    std::string w;
    for (int i = 0, n = len(rng); i < n; ++i) w += (i ? " " : "") + std::string(syllables[syl(rng)]);
    words.insert(w);
  }
  return words;
}

inline void putU16(std::string& s, unsigned v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
inline void putU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// Writes folder/name/name.wrd and .def; each word is defined as
// "definition of <word>".
inline void writeDictionary(const std::filesystem::path& folder, const std::string& name,
                            const std::set<std::string>& words) {
  std::string wrd, def;
  putU32(wrd, static_cast<std::uint32_t>(words.size()));
  for (const std::string& w : words) {
    const std::string d = "definition of " + w;
    putU16(wrd, static_cast<unsigned>(w.size()));
    wrd += w;
    putU16(wrd, static_cast<unsigned>(d.size()));
    putU32(wrd, static_cast<std::uint32_t>(def.size()));
    def += d;
  }
  std::filesystem::create_directories(folder / name);
  std::ofstream(folder / name / (name + ".wrd"), std::ios::binary) << wrd;
  std::ofstream(folder / name / (name + ".def"), std::ios::binary) << def;
}

}  // namespace nvtBench
