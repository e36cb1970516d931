// Fuzz target: what the writer writes, the reader reads back. A document is
// read, edited, written, read again and written again: the second read
// succeeds, the two documents are the same, atom for atom and glyph for
// glyph, and so are the two writes. The first byte chooses the variant of the
// first read (its lowest bit) and the edit (the rest: when not 0, the atom at
// that place, counted round, is deleted as the Delete key deletes it).
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtTextManager.h"
#include "nvtFuzzSupport.h"
#include "view/nvtTextWindow.h"

namespace {

bool read(const std::string& name, nvtTextWindow& win) {
  win.clear();
  nvtParseZyl reader;
  return reader.parse(name, win);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtTextWindow& win = nvtFuzz::textWindow();
  const bool old = size > 0 && (data[0] & 1);
  const std::string name = old ? "doc.old" : "doc.zyl";
  nvtFuzz::writeFile(name, size ? data + 1 : data, size ? size - 1 : 0);
  read(name, win);
  const int cut = size > 0 ? data[0] >> 1 : 0;
  nvtAtomList& text = *win.getText();
  if (cut > 0 && !text.empty())
    win.getTextManager()->deleteTextAtomAt(std::next(text.begin(), (cut - 1) % text.size()));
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
