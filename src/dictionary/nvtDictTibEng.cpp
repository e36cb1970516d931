#include "dictionary/nvtDictTibEng.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool readBytes(std::FILE* f, void* dst, std::size_t n) {
  return std::fread(dst, 1, n, f) == n;
}

bool readU16(std::FILE* f, std::uint16_t& v) {
  unsigned char b[2];
  if (!readBytes(f, b, 2)) return false;
  v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool readU32(std::FILE* f, std::uint32_t& v) {
  unsigned char b[4];
  if (!readBytes(f, b, 4)) return false;
  v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return true;
}

// Smallest record: empty headword, two lengths and an offset.
const std::uint64_t kMinRecordSize = 2 + 2 + 4;

}  // namespace

nvtDictTibEng::~nvtDictTibEng() = default;

void nvtDictTibEng::load(std::string name) {
  _defFile.reset();
  _wordList.clear();

  const std::string defPath = name + "/" + name + ".def";
  const std::string wrdPath = name + "/" + name + ".wrd";

  _defFile.reset(std::fopen(defPath.c_str(), "rb"));
  if (!_defFile) return;
  if (std::ferror(_defFile.get())) return;

  const File wrdFile(std::fopen(wrdPath.c_str(), "rb"));
  std::FILE* wrd = wrdFile.get();
  if (!wrd || std::ferror(wrd)) return;

  std::setvbuf(wrd, nullptr, _IOFBF, 1 << 16);  // read in large pieces

  std::uint32_t count = 0;
  if (readU32(wrd, count)) {
    // The count is only a hint: never reserve more than the file can hold.
    struct stat st;
    std::uint64_t room = 0;
    if (fstat(fileno(wrd), &st) == 0 && st.st_size > 4)
      room = (static_cast<std::uint64_t>(st.st_size) - 4) / kMinRecordSize;
    _wordList.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, room)));

    for (;;) {
      std::uint16_t len = 0, size = 0;
      std::uint32_t offset = 0;
      if (!readU16(wrd, len)) break;
      if (!readBytes(wrd, _buf, len)) break;
      _buf[len] = '\0';
      if (!readU16(wrd, size) || !readU32(wrd, offset)) break;
      nvtDictEntry e;
      e.word.assign(_buf, std::strlen(_buf));
      e.offset = offset;
      e.size = size;
      e.finding = false;
      _longestWord = std::max(_longestWord, e.word.size());
      _wordList.push_back(std::move(e));
    }
  }
}

nvtDictFindInfo nvtDictTibEng::find(const std::string& word) const {
  nvtDictFindInfo info;
  // The entries that begin with the key form one run: an entry sorts before
  // the run when its beginning sorts before the key, after it when after.
  const std::size_t n = word.size();
  // No entry begins with a key longer than every entry.
  if (n > _longestWord) return info;
  auto before = [&](const nvtDictEntry& e) { return e.word.compare(0, n, word) < 0; };
  auto after = [&](const nvtDictEntry& e) { return e.word.compare(0, n, word) > 0; };

  auto lb = std::partition_point(_wordList.begin(), _wordList.end(), before);
  if (lb == _wordList.end() || after(*lb)) return info;

  // Only whether the run holds more than one entry matters: in a sorted list
  // that is whether the next entry also begins with the key.
  auto next = lb + 1;
  const bool unique = next == _wordList.end() || after(*next);

  info.found = true;
  info.remainder = static_cast<int>(lb->word.size()) - static_cast<int>(n);
  info.entry = static_cast<int>(lb - _wordList.begin());
  info.exact = info.remainder == 0;
  info.unique = unique;
  return info;
}

std::string nvtDictTibEng::define(const std::string& word) {
  const nvtDictFindInfo r = find(word);
  if (!r.found) return "(definition not found)";
  std::string text;
  if (!r.exact) text += '<';
  text += _wordList[r.entry].word;
  if (!r.exact) text += '>';
  text += '\t';
  text += getDef(r.entry);
  return text;
}

std::string nvtDictTibEng::getDef(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= _wordList.size())
    return "(definition not found)";
  std::FILE* def = _defFile.get();
  if (!def || std::ferror(def)) return "(file error)";
  const nvtDictEntry& e = _wordList[entry];
  if (static_cast<std::uint64_t>(e.offset) >
      static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
    return "(file error)";
  if (fseeko(def, static_cast<off_t>(e.offset), SEEK_SET) != 0 || std::ferror(def))
    return "(file error)";
  const std::size_t want = static_cast<std::uint16_t>(e.size);
  const std::size_t got = std::fread(_buf, 1, want, def);
  if (std::ferror(def)) return "(file error)";
  _buf[got] = '\0';
  return std::string(_buf);
}
