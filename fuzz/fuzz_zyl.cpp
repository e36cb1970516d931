// Fuzz target: the hypertext document reader (both variants), then the writer
// on whatever was read. The first byte chooses the variant.
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "nvtFuzzSupport.h"
#include "view/nvtTextWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtTextWindow& win = nvtFuzz::textWindow();
  const bool old = size > 0 && (data[0] & 1);
  const std::string name = old ? "doc.old" : "doc.zyl";
  nvtFuzz::writeFile(name, size ? data + 1 : data, size ? size - 1 : 0);
  win.clear();
  {
    nvtParseZyl reader;
    reader.parse(name, win);
  }
  nvtSaveZyl().write(win);
  win.clear();
  return 0;
}
