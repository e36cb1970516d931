#include "files/nvtSaveZyl.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include "files/nvtFileReplacer.h"
#include "files/nvtParseZyl.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "script/nvtGlyphStackerACIP.h"
#include "script/nvtTsekState.h"
#include "view/nvtTextWindow.h"

// Where the pieces of one save go: a file, or a string.
class nvtSaveZyl::output {
public:
  virtual ~output() = default;
  virtual bool put(const std::string& piece) = 0;
};

namespace {

class stringOutput : public nvtSaveZyl::output {
public:
  bool put(const std::string& piece) override {
    text += piece;
    return true;
  }
  std::string text;
};

class fileOutput : public nvtSaveZyl::output {
public:
  explicit fileOutput(FILE* f) : _file(f) {}
  bool put(const std::string& piece) override {
    if (piece.empty()) return true;
    errno = 0;
    if (fwrite(piece.data(), 1, piece.size(), _file) == piece.size() && !ferror(_file)) return true;
    error = errno != 0 ? errno : EIO;
    return false;
  }
  // Why the last write failed: the system's error number.
  int error = 0;

private:
  FILE* _file;
};

bool isLanguage(nvtLanguage_t l) { return l != nvtLANG_NONE && l != nvtLANG_ANY; }

const char* languageTag(nvtLanguage_t l) {
  switch (l) {
    case nvtLANG_TIBETAN: return "<t>";
    case nvtLANG_ENGLISH: return "<e>";
    case nvtLANG_SANSKRIT: return "<s>";
    case nvtLANG_PHONETIC_TIBETAN: return "<p>";
    // Text of no language after text of one: without a tag of its own it would
    // read back in the language before it (and Tibetan would stack it).
    default: return "<n>";
  }
}

const char* const kSizeTags[] = {"<fs-2>", "<fs-1>", "<fs>", "<fs+1>", "<fs+2>"};

// The number a block is read back under: 0 for a hyperlink of one block.
int readKey(nvtTextBlock_link* b) { return b->getLink()->getIndex(); }

// The blocks of a hyperlink that are written: those that still cover an atom.
int writtenBlocks(nvtHyperlink* h) {
  int n = 0;
  for (int i = 0; i < h->getNumBlocks(); ++i) n += !h->getBlock(i)->isEmpty();
  return n;
}

// An atom that puts nothing into the file but its tags.
bool writesNothing(const nvtTextAtom& a) {
  if (a.isNote()) return false;
  if (a.getCtrlChar() == nvtCTRL_NONE) return a.letters().size() == 0;
  return a.getCtrlChar() != nvtCTRL_BREAK && a.getCtrlChar() != nvtCTRL_PARAGRAPH;
}

bool hasModifiers(const nvtTextBlock_link* b) { return b->_wordCont || b->_wordSyn || b->_wordInfreq; }

// The next block of a chain; null past the end or past the bound of a chain walk.
nvtTextBlock_link* nextInChain(nvtTextBlock_link* b, int& steps) {
  return ++steps > nvtTextBlock_link::chainBound() ? nullptr : b->getNext();
}

}  // namespace

void nvtSaveZyl::addLetters(const nvtAtomLetters& letters, bool escape, std::string& buf) {
  for (size_t i = 0, n = letters.size(); i < n; ++i) {
    const unsigned int v = letters.at(i);
    if (v >= 0x80) {
      // The reader refuses every byte above 7 bits.
      buf += '?';
      ++_replaced;
      continue;
    }
    if (escape && (v == '<' || v == '>' || v == '$')) buf += '$';
    buf += static_cast<char>(v);
  }
}

void nvtSaveZyl::addNote(const nvtTextAtom& atom, bool linkOpened, std::string& buf) {
  std::string text;
  addLetters(atom.letters(), false, text);
  // Balance by running depth, so that the note ends at its own bracket.
  int depth = 0, deficit = 0;
  for (char c : text) {
    if (c == '<') ++depth;
    if (c == '>' && --depth < -deficit) deficit = -depth;
  }
  text = std::string(deficit, '<') + text + std::string(depth + deficit, '>');
  if (!linkOpened) {
    buf += "<!";
    // A first word that is a number would be read as the note's link number.
    const size_t space = text.find(' ');
    int number = 0;
    if (space != std::string::npos && space > 0 &&
        nvtParseZyl::parseNumber(wxString::FromAscii(text.substr(0, space).c_str()), number))
      buf += "0 ";
  }
  buf += text;
  buf += '>';
}

void nvtSaveZyl::findSyllableEnds(nvtTextWindow& textWin) {
  nvtGlyphStackerACIP& stacker = *textWin.getGlyphStacker();
  _endBefore.assign(textWin.getText()->size(), 0);
  _unreadable = 0;
  _firstUnreadable.clear();
  _run.clear();
  _runLetters.clear();
  int i = 0;
  for (const nvtTextAtom& a : *textWin.getText()) {
    const nvtAtomLetters& letters = a.letters();
    const size_t n = letters.size();
    const bool tibetan = a.getLanguage() == nvtLANG_TIBETAN && !a.isNote();
    const bool hasLetters = tibetan && a.getCtrlChar() == nvtCTRL_NONE && n > 0;
    if (hasLetters && !stacker.isPunctuation(letters.at(0))) {
      const int from = static_cast<int>(_runLetters.size());
      for (size_t k = 0; k < n; ++k) {
        const unsigned int v = letters.at(k);
        _runLetters.push_back(static_cast<wxStringCharType>(v >= 0x80 ? '?' : v));
      }
      _run.push_back({i, a.getFontSize(), from, static_cast<int>(n)});
      // The reader ends a syllable at a hyphen.
      if (_runLetters.back() == '-') partRun(stacker);
    } else if (!tibetan || !writesNothing(a)) {
      // A tag, a line end, a note or punctuation ends the syllable; a Tibetan
      // atom written as nothing leaves it be. Punctuation gives the syllable
      // its own size class.
      if (hasLetters && !_run.empty() && a.getFontSize() != _run.back().size) _endBefore[i] = 1;
      partRun(stacker);
    }
    ++i;
  }
  partRun(stacker);
}

bool nvtSaveZyl::readsAsItStands(int first, int end, nvtGlyphStackerACIP& stacker) {
  _syllable.assign(_runLetters.begin() + _run[first].from,
                   _runLetters.begin() + _run[end - 1].from + _run[end - 1].len);
  _stacks.clear();
  for (int k = first; k < end; ++k) _stacks.push_back(_run[k].len);
  stacker.splitSyllable(_syllable, _split);
  return _split == _stacks;
}

void nvtSaveZyl::partRun(nvtGlyphStackerACIP& stacker) {
  const int m = static_cast<int>(_run.size());
  if (m == 0) return;
  // A syllable has a few stacks; only a number has more, and it may be parted anywhere.
  const int kMaxStacks = 16;
  // _cost[j]: the fewest syllables for the first j stacks, a stack that reads
  // back otherwise whatever stands beside it counting as many as there are.
  const int kUnreadable = m + 1;
  _cost.assign(m + 1, INT_MAX);
  _partFrom.assign(m + 1, 0);
  _cost[0] = 0;
  for (int j = 1; j <= m; ++j) {
    // The stacks of one syllable take one size class.
    for (int i = j - 1; i >= 0 && j - i <= kMaxStacks && _run[i].size == _run[j - 1].size; --i) {
      const bool stands = readsAsItStands(i, j, stacker);
      if (!stands && j - i > 1) continue;
      const int cost = _cost[i] + (stands ? 1 : kUnreadable);
      if (cost < _cost[j]) {
        _cost[j] = cost;
        _partFrom[j] = i;
      }
    }
  }
  _unreadable += _cost[m] / kUnreadable;
  int firstUnreadable = -1;
  for (int j = m; j > 0; j = _partFrom[j]) {
    if (_partFrom[j] > 0) _endBefore[_run[_partFrom[j]].atom] = 1;
    if (_cost[j] - _cost[_partFrom[j]] == kUnreadable) firstUnreadable = _partFrom[j];
  }
  if (firstUnreadable >= 0 && _firstUnreadable.empty()) {
    const runStack& r = _run[firstUnreadable];
    _firstUnreadable = wxString(_runLetters.data() + r.from, static_cast<size_t>(r.len));
  }
  _run.clear();
  _runLetters.clear();
}

nvtTextBlock_link* nvtSaveZyl::openBlocks(const nvtTextAtom& atom, int i, std::string& buf) {
  _starting.clear();
  int steps = 0;
  // Links nest: the blocks that begin here come first in the chain, inside
  // the ones that began before.
  for (nvtTextBlock_link* b = atom.getLinkBlock(); b && b->getStart()->getIndex() == i; b = nextInChain(b, steps))
    if (b->getLink()) _starting.push_back(b);

  // Groups of blocks over the same atoms lie side by side in the chain. Links
  // are numbered outermost group first and, inside a group, inner block first;
  // the reader attaches a group's blocks in the order of their numbers, so the
  // group is written in that order and reads back the same way every time.
  std::vector<std::pair<size_t, size_t>> groups;
  for (size_t g = 0; g < _starting.size();) {
    size_t e = g + 1;
    while (e < _starting.size() && _starting[e]->getEnd() == _starting[g]->getEnd()) ++e;
    groups.emplace_back(g, e);
    g = e;
  }
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
    for (size_t k = g->first; k < g->second; ++k) {
      nvtHyperlink* h = _starting[k]->getLink();
      if (h->getIndex() == -1) h->setIndex(writtenBlocks(h) == 1 ? 0 : ++_nextLinkIndex);
    }
    std::stable_sort(_starting.begin() + g->first, _starting.begin() + g->second,
                     [](nvtTextBlock_link* a, nvtTextBlock_link* b) { return readKey(a) < readKey(b); });
  }

  // A note's own block (the note alone, of a link of several blocks, without
  // modifiers) is written in the note's bracket; any other block as a tag.
  nvtTextBlock_link* noteBlock = nullptr;
  if (atom.isNote() && !groups.empty() && _starting[0]->getEnd()->getIndex() == i) {
    for (size_t k = groups[0].first; k < groups[0].second && !noteBlock; ++k)
      if (readKey(_starting[k]) > 0 && !hasModifiers(_starting[k])) noteBlock = _starting[k];
  }
  for (auto b = _starting.rbegin(); b != _starting.rend(); ++b) {
    if (*b == noteBlock) continue;
    buf += '<';
    if ((*b)->_wordCont) buf += '+';
    if ((*b)->_wordSyn) buf += '&';
    if ((*b)->_wordInfreq) buf += '=';
    buf += std::to_string(readKey(*b));
    buf += ' ';
  }
  if (noteBlock) {
    buf += "<!";
    buf += std::to_string(readKey(noteBlock));
    buf += ' ';
  }
  return noteBlock;
}

bool nvtSaveZyl::walk(nvtTextWindow& textWin, output& out) {
  textWin.getLinkManager()->resetLinks();
  findSyllableEnds(textWin);
  _nextLinkIndex = 0;
  _replaced = 0;
  int i = 0;
  nvtLanguage_t prevLanguage = nvtLANG_NONE;
  int prevFontSize = 3;
  nvtTextBlock_link* prevBlock = nullptr;
  // A note's own block, already closed by the note's bracket.
  nvtTextBlock_link* closedBlock = nullptr;
  // What the reader's stacker will know at each atom.
  nvtTsekState tsek;
  std::string buf;

  for (const nvtTextAtom& a : *textWin.getText()) {
    buf.clear();
    if (!a.isNote() && a.getLanguage() != prevLanguage) {
      if (isLanguage(a.getLanguage()) || isLanguage(prevLanguage)) buf += languageTag(a.getLanguage());
      prevLanguage = a.getLanguage();
    }
    if (a.getFontSize() != prevFontSize) {
      prevFontSize = a.getFontSize();
      if (prevFontSize >= 1 && prevFontSize <= 5) buf += kSizeTags[prevFontSize - 1];
    }
    nvtTextBlock_link* noteBlock = nullptr;
    const bool linksChange = a.getLinkBlock() != prevBlock;
    if (linksChange) {
      // The blocks that end at the atom before come first in its chain.
      int steps = 0;
      for (nvtTextBlock_link* b = prevBlock; b && b->getEnd()->getIndex() == i - 1; b = nextInChain(b, steps))
        if (b != closedBlock) buf += '>';
      closedBlock = nullptr;
    }
    // A space shown blank where the reader would draw the tsek is written
    // after a "<t>", which clears the reader's tsek.
    if (_endBefore[i] || (nvtTsekState::isSpace(a) && nvtTsekState::isBlank(a) && tsek.givesTsek(a))) {
      buf += "<t>";
      tsek.restart();
    }
    tsek.take(a);
    if (linksChange) {
      noteBlock = openBlocks(a, i, buf);
      prevBlock = a.getLinkBlock();
    }
    if (a.isNote()) {
      addNote(a, noteBlock != nullptr, buf);
      closedBlock = noteBlock;
    } else {
      switch (a.getCtrlChar()) {
        case nvtCTRL_NONE: addLetters(a.letters(), true, buf); break;
        case nvtCTRL_PARAGRAPH: buf += "\n\n"; break;
        case nvtCTRL_BREAK: buf += '\n'; break;
        default: break;
      }
    }
    if (!out.put(buf)) return false;
    ++i;
  }
  buf.clear();
  int steps = 0;
  for (nvtTextBlock_link* b = prevBlock; b; b = nextInChain(b, steps))
    if (b != closedBlock) buf += '>';
  return out.put(buf);
}

std::string nvtSaveZyl::write(nvtTextWindow& textWin) {
  stringOutput out;
  walk(textWin, out);
  return out.text;
}

bool nvtSaveZyl::save(wxString fileName, nvtTextWindow& textWin, const nvtFileIdentity& last, mode_t newFileMode) {
  nvtFileReplacer file(std::string(fileName.fn_str()), last, newFileMode);
  bool ok = file.open();
  _error = file.error();
  _folderSyncError = 0;
  if (ok) {
    fileOutput out(file.stream());
    ok = walk(textWin, out);
    if (ok) {
      ok = file.commit();
      _error = file.error();
      _folderSyncError = file.folderSyncError();
    } else {
      _error = out.error;
      file.abandon();
    }
  }
  _keptCopy = file.copyPath();
  _written = file.written();
  return ok;
}
