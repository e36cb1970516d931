/*
 * Shared set-up for the fuzz targets, built once per process and kept across inputs. The first
 * call to workDir makes a private folder under /tmp and moves into it, so every relative path that
 * writeFile gets lands there. textWindow calls workDir before starting the toolkit, then makes one
 * text window; the process exits if the kerning table fails to load. describe turns the window's
 * document into text, so two reads of a document can be compared as strings.
 */
#include "nvtFuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include "app/nvtApp.h"
#include "model/nvtTextAtom.h"
#include "nvtZylDocumentText.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace nvtFuzz {

// The folder is made and entered only on the first call. A failure aborts, since later relative
// writes would otherwise land in an unknown folder.
const std::string& workDir() {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/nvt-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    if (chdir(dir.c_str()) != 0) std::abort();
  }
  return dir;
}

// An input of zero size still creates or empties the file, so a reader never sees the previous
// input's bytes.
void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// The window is static, so every input reuses one toolkit and one window; each target clears the
// window itself.
nvtTextWindow& textWindow() {
  static nvtTextWindow* win = nullptr;
  if (!win) {
    workDir();
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new nvtApp);
    if (!wxEntryStart(argc, argv)) {
      std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
      std::exit(2);
    }
    // The file classes report to the log; nothing is to pop up.
    wxLog::EnableLogging(false);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fuzz");
    win = new nvtTextWindow(frame, wxID_ANY);
    if (!win->getGlyphStacker()->loadKerningTable(NVT_FUZZ_KERNING_TABLE)) {
      std::fprintf(stderr, "cannot load the kerning table %s\n", NVT_FUZZ_KERNING_TABLE);
      std::exit(2);
    }
  }
  return *win;
}

std::string describe(nvtTextWindow& win) {
  std::string s;
  std::vector<int> firstOf, lastOf;
  int n = 0;
  for (const nvtTextAtom& a : *win.getText()) {
    // firstOf and lastOf hold each atom's first and last slot in the output, where a paragraph end
    // takes two slots. For example, text, paragraph, text gives slots 0, 1–2 and 3, matching the
    // two line breaks it reads back as.
    firstOf.push_back(n);
    const std::string look = "/" + std::to_string(a.getLanguage()) + "/" + std::to_string(a.getFontSize()) + "\n";
    if (a.isNote()) {
      s += "note " + std::string(a.getLetters().ToAscii()) + look;
    } else if (a.getCtrlChar() == nvtCTRL_BREAK || a.getCtrlChar() == nvtCTRL_PARAGRAPH) {
      s += "break" + look;
      if (a.getCtrlChar() == nvtCTRL_PARAGRAPH) s += "break" + look, ++n;
    } else {
      s += "text " + std::string(a.getLetters().ToAscii()) + "/" + std::to_string(a.getCtrlChar()) + "/" +
           nvtZylTest::glyphsOf(a) + look;
    }
    lastOf.push_back(n++);
  }
  return s + "links " + nvtZylTest::linksOf(win, firstOf, lastOf, true) + "\n";
}

std::string describeSpaces(nvtTextWindow& win) { return nvtZylTest::lettersAndSpacesOf(win); }

}  // namespace nvtFuzz
