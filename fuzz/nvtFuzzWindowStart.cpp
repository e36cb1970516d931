// One-time set-up of the fuzz targets that read into a text window: the
// toolkit, the window and the kerning table come before the first input, so
// that no input is charged with them.
#include "nvtFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nvtFuzz::textWindow();
  return 0;
}
