/*
 * Turns an ACIP transliteration file into text atoms for a text window. parse reads it byte by
 * byte, drops bracketed comments and markers, folds line ends, and feeds each remaining byte to
 * the window's ACIP glyph stacker, which builds the Tibetan stacks. The static helpers say which
 * extensions are ACIP texts, build the Open filter for them and give the hypertext name a read
 * document is saved under.
 */
#include "files/nvtParseACIP.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "files/nvtByteSource.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

nvtParseACIP::~nvtParseACIP() {}

namespace {

// Extensions of ACIP texts, compared without regard to case.
const char* const kExtensions[] = {"act", "aet", "inc", "inl"};

}  // namespace

bool nvtParseACIP::canRead(const wxString& ext) {
  for (const char* acip : kExtensions)
    if (ext.CmpNoCase(acip) == 0) return true;
  return false;
}

wxString nvtParseACIP::saveNameFor(const wxString& path) {
  wxFileName name(path);
  name.SetExt("zyl");
  return name.GetFullPath();
}

wxString nvtParseACIP::openFilter() {
  wxString label, patterns;
  for (const char* ext : kExtensions) {
    // Each extension adds one pattern to the label, as "*.act;*.aet;*.inc;*.inl", and its
    // mixed-case patterns to the filter itself, all joined by semicolons.
    label += (label.empty() ? "" : ";") + wxString("*.") + ext;
    patterns += (patterns.empty() ? "" : ";") + anyCasePatterns(ext);
  }
  return "ACIP Texts (" + label + ")|" + patterns;
}

namespace {

bool isBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The break goes straight to the text manager, not to the stacker, so a caller stacks the pending
// letters first to keep the break after them.
void addLineBreak(nvtTextManager& tm) {
  nvtTextAtom atom;
  atom.setCtrlChar(nvtCTRL_BREAK);
  atom.setLetters(" ");
  atom.setTibetanGlyphs(nvtTextAtom::kBlankStack);
  atom.setLanguage(nvtLANG_TIBETAN);
  tm.addTextAtom(atom);
}

}  // namespace

bool nvtParseACIP::parse(wxString fileName, nvtTextWindow& textWin) {
  inputFile input;
  if (!beginParse(fileName, input)) return false;
  bool result = true;

  nvtTextManager& tm = *textWin.getTextManager();
  nvtGlyphStackerACIP& stacker = *textWin.getGlyphStacker();
  _curLanguage = nvtLANG_TIBETAN;

  bool inComment = false;
  bool inMarker = false;
  // The last byte that reached the text as it was read; a CR never counts,
  // so CR LF line ends run together just as LF ones do.
  int prev = -1;

  nvtByteSource in(input.file);
  unsigned char c = 0;
  for (;;) {
    const nvtByteSource::result_t r = in.next(c);
    if (r == nvtByteSource::END) break;
    if (r == nvtByteSource::FAILED) {
      _errorMsg = "Error reading file \"" + fileName + "\"\n" + in.stopped();
      result = false;
      break;
    }

    if (c == '[') {
      inComment = true;
      continue;
    }
    if (c == '@') {
      inMarker = true;
      continue;
    }
    if (inComment) {
      if (c == ']') inComment = false;
      continue;
    }
    if (inMarker) {
      // Any white space ends a marker and stays in the text.
      if (!isBlank(c)) continue;
      inMarker = false;
    }

    const unsigned char read = c;
    if (c == '*') {
      stacker.stack();
      addLineBreak(tm);
      addLineBreak(tm);
    } else if (c == '\n' && prev != '\n') {
      c = ' ';
    }
    if (read != '\r') prev = read;

    if (isControl(c)) continue;
    nvtTextAtom atom;
    atom.setLetterBytes(reinterpret_cast<const char*>(&c), 1);
    atom.setLanguage(_curLanguage);
    stacker.addTextAtom(atom);
  }

  // Runs also after a read error, so the letters read so far are stacked into the window.
  stacker.stack();
  textWin.setNeedsUpdate();
  return result;
}
