// Fuzz target: the dictionary reader (word list and definitions), then look-ups.
// The first two bytes give the length of the word list; the rest of the input
// after it is the definitions file.
#include <string>
#include "dictionary/nvtDictTibEng.h"
#include "nvtFuzzSupport.h"
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nvtFuzz::workDir();
  static bool made = mkdir("d", 0700) == 0;
  (void)made;
  size_t wrd = size >= 2 ? (data[0] | data[1] << 8) : 0;
  const uint8_t* rest = size >= 2 ? data + 2 : data;
  size_t restSize = size >= 2 ? size - 2 : 0;
  if (wrd > restSize) wrd = restSize;
  nvtFuzz::writeFile("d/d.wrd", rest, wrd);
  nvtFuzz::writeFile("d/d.def", rest + wrd, restSize - wrd);
  nvtDictTibEng dict;
  dict.load("d");
  for (const char* word : {"ka", "bkra shis", "sangs rgyas", "", "zzz"}) {
    dict.find(word);
    dict.define(word);
  }
  for (int i = -1; i < 3; ++i) dict.getDef(i);
  return 0;
}
