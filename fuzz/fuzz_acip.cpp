// Fuzz target: the ACIP text reader.
#include "files/nvtParseACIP.h"
#include "nvtFuzzSupport.h"
#include "view/nvtTextWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtTextWindow& win = nvtFuzz::textWindow();
  nvtFuzz::writeFile("doc.act", data, size);
  win.clear();
  {
    nvtParseACIP reader;
    reader.parse("doc.act", win);
  }
  win.clear();
  return 0;
}
