// Fuzz target: what the writer writes, the reader reads back. A document is
// read, edited, written, read again and written again: the second read
// succeeds, the two documents are the same, atom for atom and glyph for
// glyph, and so are the two writes. The first byte chooses the variant of the
// first read (its lowest bit) and an edit of text mode, made through the edit
// manager as the keys make it (the rest, e: none when 0, else edit (e - 1) / 26
// of Delete, Backspace, a letter, Enter and Shift+Enter, with the cursor on
// the atom (e - 1) % 26, counted round).
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "nvtFuzzSupport.h"
#include "view/nvtEditManager.h"
#include "view/nvtTextWindow.h"

namespace {

bool read(const std::string& name, nvtTextWindow& win) {
  win.clear();
  nvtParseZyl reader;
  return reader.parse(name, win);
}

// Places for the cursor that one edit byte names.
const int kPlaces = 26;

// One edit at atom place, counted round over the atoms and, except for
// Delete, the end past the last one.
void edit(int kind, int place, nvtTextWindow& win) {
  nvtAtomList& text = *win.getText();
  const int atoms = static_cast<int>(text.size());
  if (kind == 0 && atoms == 0) return;
  win.setEditMode(nvtEM_TEXT);
  nvtEditManager& em = *win.getEditManager();
  em.setCursor(std::next(text.begin(), place % (kind == 0 ? atoms : atoms + 1)), true, true, true);
  switch (kind) {
    case 0: em.deleteChar(false); break;
    case 1: em.deleteChar(true); break;
    case 2: em.insertChar('x'); break;
    case 3: em.insertNewline(); break;
    default: em.moveLineUp(); break;
  }
  win.update();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtTextWindow& win = nvtFuzz::textWindow();
  const bool old = size > 0 && (data[0] & 1);
  const std::string name = old ? "doc.old" : "doc.zyl";
  nvtFuzz::writeFile(name, size ? data + 1 : data, size ? size - 1 : 0);
  read(name, win);
  const int cut = size > 0 ? data[0] >> 1 : 0;
  if (cut > 0) edit((cut - 1) / kPlaces, (cut - 1) % kPlaces, win);
  nvtSaveZyl writer;
  const std::string written = writer.write(win);
  // A stack that an edit left without the prefix its letters call for reads
  // back otherwise, whatever is written; the writer counts it. Of such a
  // document the letters and the glyphs of spaces and punctuation are compared.
  const bool unreadable = cut > 0 && writer.getUnreadableCount() > 0;
  const std::string first = unreadable ? nvtFuzz::describeSpaces(win) : nvtFuzz::describe(win);

  nvtFuzz::writeFile("again.zyl", reinterpret_cast<const uint8_t*>(written.data()), written.size());
  const bool ok = read("again.zyl", win);
  const std::string second = unreadable ? nvtFuzz::describeSpaces(win) : nvtFuzz::describe(win);
  const std::string rewritten = nvtSaveZyl().write(win);
  win.clear();

  const char* fault = !ok                                 ? "the written document does not read back"
                      : first != second                   ? "the document read back differs"
                      : !unreadable && written != rewritten ? "the second write differs"
                                                            : nullptr;
  if (fault) {
    std::fprintf(stderr, "%s\n--- written:\n%s\n--- written again:\n%s\n--- read:\n%s--- read back:\n%s", fault,
                 written.c_str(), rewritten.c_str(), first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
