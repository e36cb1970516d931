// The Tibetan-English dictionary: a sorted word list held in memory and a
// definitions file read on demand.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/nvtDictEntry.h"
#include "dictionary/nvtDictFindInfo.h"

class nvtDictTibEng {
public:
  nvtDictTibEng() = default;
  ~nvtDictTibEng();
  nvtDictTibEng(const nvtDictTibEng&) = delete;
  nvtDictTibEng& operator=(const nvtDictTibEng&) = delete;

  // Opens <name>/<name>.def and reads <name>/<name>.wrd; reports nothing.
  void load(std::string name);
  // Prefix look-up of a Wylie key, byte for byte.
  nvtDictFindInfo find(const std::string& word) const;
  // "<headword>" (brackets only for an inexact hit), a tab, the definition;
  // or "(definition not found)".
  std::string define(const std::string& word);
  // Definition of the entry at this index of the word list.
  std::string getDef(int entry);
  // Length of the longest headword: no longer key finds anything.
  std::size_t longestWord() const { return _longestWord; }

private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  File _defFile;
  char _buf[65536];
  std::vector<nvtDictEntry> _wordList;
  std::size_t _longestWord = 0;
};
