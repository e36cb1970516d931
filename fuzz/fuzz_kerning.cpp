// Fuzz target: the kerning-table reader, then look-ups through the table read.
#include "model/nvtTextManager.h"
#include "nvtFuzzSupport.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtTextWindow& win = nvtFuzz::textWindow();
  nvtFuzz::writeFile("table.kt", data, size);
  nvtGlyphStackerACIP stacker(win.getTextManager());
  stacker.loadKerningTable("table.kt");
  // Stack a few syllables through the table that was read.
  win.clear();
  for (const char* syllable : {"KA", "BSGRUBS", "RGYAS", "'DI", "SHR'I", "1"}) {
    for (const char* p = syllable; *p; ++p) {
      nvtTextAtom atom;
      atom.setLetters(wxString(wxUniChar(*p)));
      atom.setLanguage(nvtLANG_TIBETAN);
      stacker.addTextAtom(atom);
    }
    stacker.stack();
  }
  win.clear();
  return 0;
}
