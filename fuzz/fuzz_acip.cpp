// Fuzz target: the ACIP text reader. An odd first byte puts the rest of the
// input across the edge of the reader's 64 KB blocks, that many bytes (the
// first byte halved) after its start, behind a comment that reads as nothing.
#include <algorithm>
#include <string>
#include "files/nvtParseACIP.h"
#include "nvtFuzzSupport.h"
#include "view/nvtTextWindow.h"

namespace {

const size_t kBlock = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtTextWindow& win = nvtFuzz::textWindow();
  std::string text;
  if (size > 0) {
    const size_t before = std::min<size_t>(data[0] >> 1, size - 1);
    if (data[0] & 1) text = "[" + std::string(kBlock - 2 - before, 'x') + "]";
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
  }
  nvtFuzz::writeFile("doc.act", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  win.clear();
  {
    nvtParseACIP reader;
    reader.parse("doc.act", win);
  }
  win.clear();
  return 0;
}
