// Round trip over thousands of random documents built through the model as
// reading and editing make them (Tibetan stacked with the program's kerning
// table, syllables side by side without a tsheg, lone hyphens, letters typed
// beside stacks, size and language changes, notes, deep nesting), and of small
// documents read and then edited through the edit manager: reading what the
// writer wrote gives the same document, glyph for glyph (a paragraph end comes
// back as two line breaks), and writing that again gives the same bytes.
#include <random>
#include <regex>
#include <set>
#include "model/nvtTempLink.h"
#include "model/nvtTextManager.h"
#include "nvtZylTestUtil.h"
#include "script/nvtGlyphStackerACIP.h"

using namespace nvtZylTest;

namespace {

const char* const kSyllables[] = {"KA",   "KHA",  "GA",   "NGA", "BSGRUBS", "SANGS", "RGYAS", "CHOS", "'DI",
                                  "BKRA", "SHIS", "BDE",  "LEGS", "DPA'",    "MCHOG", "G-YAG", "-"};
const char kLetters[] = "ab <>$!+=&-09";
// Letters typed one by one into Tibetan text.
const char kTypedLetters[] = "KAGSN'IU-+19 ,<$";
const char kNoteLetters[] = "ab <<>>$!+-12 \n";
const nvtLanguage_t kLanguages[] = {nvtLANG_NONE, nvtLANG_ENGLISH, nvtLANG_SANSKRIT, nvtLANG_PHONETIC_TIBETAN,
                                    nvtLANG_TIBETAN};

// One atom of the document as it must read back.
struct atomDesc {
  std::string kind;  // "t" text, "b" line break, "n" note
  std::string letters;
  int language;
  int size;
  // What a Tibetan atom draws (glyphsOf); "*" for letters put in the text
  // without the stacker, which the reader stacks.
  std::string glyphs;
  bool operator==(const atomDesc& o) const {
    return kind == o.kind && letters == o.letters && language == o.language && size == o.size &&
           (glyphs == o.glyphs || glyphs == "*" || o.glyphs == "*");
  }
};

std::ostream& operator<<(std::ostream& os, const atomDesc& a) {
  return os << a.kind << "'" << a.letters << "'" << a.language << "/" << a.size << "=" << a.glyphs;
}

// A note's text with its brackets balanced by running depth, as it reads back.
std::string balanced(const std::string& text) {
  int depth = 0, deficit = 0;
  for (char c : text) {
    if (c == '<') ++depth;
    if (c == '>' && --depth < -deficit) deficit = -depth;
  }
  return std::string(deficit, '<') + text + std::string(depth + deficit, '>');
}

class RoundTrip : public WindowTest {
protected:
  int count() { return static_cast<int>(_win->getText()->size()); }

  // Builds a random document; units are the atom ranges a block may not split
  // (a Tibetan syllable's stacks stay together).
  void build(std::mt19937& rng) {
    _win->clear();
    _units.clear();
    _unstacked.clear();
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    const int parts = pick(12);
    for (int p = 0; p < parts; ++p) {
      const int size = 1 + pick(5);
      switch (pick(7)) {
        case 0:
        case 1: {
          const nvtLanguage_t language = kLanguages[pick(4)];
          for (int n = 1 + pick(6); n > 0; --n) {
            _units.emplace_back(count(), count());
            addChar(kLetters[pick(sizeof kLetters - 1)], language, size);
          }
          break;
        }
        case 2:
          for (int n = 1 + pick(4); n > 0; --n) {
            const int first = count();
            for (const char* s = kSyllables[pick(std::size(kSyllables))]; *s; ++s) addChar(*s, nvtLANG_TIBETAN, size);
            // The separator emits the syllable; without one (a tsheg deleted
            // as the Delete key deletes it) the next syllable's stacks stand
            // right beside it.
            const int separator = pick(4);
            addChar(separator == 1 ? ',' : ' ', nvtLANG_TIBETAN, size);
            if (separator == 0) _win->getTextManager()->deleteTextAtomAt(std::prev(_win->getText()->end()));
            // Every stack is an atom of its own that a block may begin or end at.
            for (int a = first; a < count(); ++a) _units.emplace_back(a, a);
          }
          break;
        case 6:
          for (int n = 1 + pick(4); n > 0; --n) {
            nvtTextAtom atom;
            atom.setLetters(wxString(wxUniChar(kTypedLetters[pick(sizeof kTypedLetters - 1)])));
            atom.setLanguage(nvtLANG_TIBETAN);
            atom.setFontSize(size);
            _units.emplace_back(count(), count());
            _win->getTextManager()->addTextAtom(atom);
            _unstacked.insert(&_win->getText()->back());
          }
          break;
        case 3: {
          nvtTextAtom atom;
          atom.setCtrlChar(pick(2) ? nvtCTRL_BREAK : nvtCTRL_PARAGRAPH);
          atom.setLetters(" ");
          atom.setLanguage(kLanguages[pick(5)]);
          atom.setFontSize(size);
          _units.emplace_back(count(), count());
          _win->getTextManager()->addTextAtom(atom);
          break;
        }
        default: {
          std::string text;
          for (int n = pick(8); n > 0; --n) text += kNoteLetters[pick(sizeof kNoteLetters - 1)];
          nvtTextAtom atom;
          atom.setIsNote(true);
          atom.setLetters(text);
          _units.emplace_back(count(), count());
          _win->getTextManager()->addTextAtom(atom);
          break;
        }
      }
    }
    addLinks(rng);
    // Atoms deleted as the Delete key deletes them: stacks of a syllable
    // come to stand beside others, and blocks shrink or empty.
    for (int n = pick(3) == 0 ? 1 + pick(2) : 0; n > 0 && count() > 0; --n)
      _win->getTextManager()->deleteTextAtomAt(std::next(_win->getText()->begin(), pick(count())));
  }

  // Blocks over whole units that nest (equal ranges included), joined at
  // random into hyperlinks of one to four blocks, with random modifiers.
  void addLinks(std::mt19937& rng) {
    if (_units.empty()) return;
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    std::vector<std::pair<int, int>> blocks;
    for (int tries = pick(12); tries > 0; --tries) {
      const int u = pick(_units.size());
      const int v = std::min<int>(_units.size() - 1, u + pick(4) * pick(3));
      const int s = _units[u].first, e = _units[v].second;
      bool nests = true;
      for (auto& b : blocks)
        nests = nests && (e < b.first || s > b.second || (s >= b.first && e <= b.second) ||
                          (b.first >= s && b.second <= e));
      if (nests) blocks.emplace_back(s, e);
    }
    // Now and then a pile of blocks over one passage, deeper than any chain
    // walk of a fixed bound.
    if (!blocks.empty() && pick(25) == 0)
      for (int n = 1 + pick(150); n > 0; --n) blocks.push_back(blocks.front());
    std::shuffle(blocks.begin(), blocks.end(), rng);
    nvtHyperlink* h = nullptr;
    int left = 0;
    for (auto& b : blocks) {
      if (left == 0) {
        h = nullptr;
        left = 1 + pick(4);
      }
      nvtTempLink rec;
      rec.search_from = _win->getText()->end();
      rec.offset = 0;
      rec.start = b.first;
      rec.end = b.second;
      rec.isCont = pick(4) == 0;
      rec.isSyn = pick(4) == 0;
      rec.isInfreq = pick(4) == 0;
      h = _win->getLinkManager()->addLink(h, rec);
      --left;
    }
  }

  // The document as it must read back: paragraph ends as two line breaks,
  // notes balanced, and the hyperlinks over the new positions.
  std::vector<atomDesc> expectedAtoms(std::vector<int>& firstOf, std::vector<int>& lastOf) {
    std::vector<atomDesc> atoms;
    for (const nvtTextAtom& a : *_win->getText()) {
      firstOf.push_back(atoms.size());
      if (a.isNote()) {
        atoms.push_back({"n", balanced(std::string(a.getLetters().ToAscii())), nvtLANG_NONE, 3, ""});
      } else if (a.isCtrl()) {
        atoms.push_back({"b", "", a.getLanguage(), a.getFontSize(), ""});
        if (a.getCtrlChar() == nvtCTRL_PARAGRAPH) atoms.push_back(atoms.back());
      } else {
        atoms.push_back({"t", std::string(a.getLetters().ToAscii()), a.getLanguage(), a.getFontSize(),
                         _unstacked.count(&a) ? "*" : glyphsOf(a)});
      }
      lastOf.push_back(atoms.size() - 1);
    }
    return atoms;
  }
  std::vector<atomDesc> actualAtoms() {
    std::vector<atomDesc> atoms;
    for (const nvtTextAtom& a : *_win->getText()) {
      if (a.isNote())
        atoms.push_back({"n", std::string(a.getLetters().ToAscii()), a.getLanguage(), a.getFontSize(), ""});
      else if (a.isCtrl())
        atoms.push_back({a.getCtrlChar() == nvtCTRL_BREAK ? "b" : "p", "", a.getLanguage(), a.getFontSize(), ""});
      else
        atoms.push_back({"t", std::string(a.getLetters().ToAscii()), a.getLanguage(), a.getFontSize(), glyphsOf(a)});
    }
    return atoms;
  }

  std::vector<std::pair<int, int>> _units;
  std::set<const nvtTextAtom*> _unstacked;
};

TEST_F(RoundTrip, RandomDocumentsReadBackAndWriteTheSameBytes) {
  loadKerningTable();
  std::mt19937 rng(20261214);
  int linked = 0, nested = 0, deep = 0;
  for (int n = 0; n < 3000; ++n) {
    build(rng);
    std::vector<int> firstOf, lastOf;
    const std::vector<atomDesc> atoms = expectedAtoms(firstOf, lastOf);
    // A block emptied by a deletion covers nothing and is not written.
    const std::string links = linksOf(*_win, firstOf, lastOf, true);
    const std::string written = save();
    if (getenv("NVT_SHOW_DOCS") && n < 12) printf("----\n%s\n", written.c_str());
    linked += !_win->getLinkManager()->getHyperlinks().empty();
    bool isNested = false, isDeep = false;
    for (const nvtTextAtom& a : *_win->getText()) {
      isNested = isNested || (a.getLinkBlock() && a.getLinkBlock()->getNext());
      int depth = 0;
      for (nvtTextBlock_link* b = a.getLinkBlock(); b && depth <= 101; b = b->getNext()) ++depth;
      isDeep = isDeep || depth > 101;
    }
    nested += isNested;
    deep += isDeep;

    ASSERT_TRUE(load(written)) << "document " << n << ":\n" << written << "\n" << _lastError;
    std::vector<int> same;
    for (size_t i = 0; i < atoms.size(); ++i) same.push_back(i);
    ASSERT_EQ(atoms, actualAtoms()) << "document " << n << ":\n" << written;
    ASSERT_EQ(links, linksOf(*_win, same, same, true)) << "document " << n << ":\n" << written;
    ASSERT_EQ(written, save()) << "document " << n;
  }
  // The documents did exercise links.
  EXPECT_GT(linked, 1500);
  EXPECT_GT(nested, 500);
  EXPECT_GT(deep, 10);
}

// Small documents of syllables, lone hyphens, shads, spaces, line ends, notes,
// size changes, English and links, read as a reader reads them, edited at a
// random place as the keys of text mode edit (Delete, Backspace, a letter,
// Enter, Shift+Enter): what the screen then shows is what the saved document
// reads back as, glyph for glyph, and writing that again gives the same bytes.
class EditedRoundTrip : public WindowTest {
protected:
  // A document in the format, its brackets paired.
  static std::string document(std::mt19937& rng) {
    static const char* const kPieces[] = {
        "KA",   "KHA", "MDA'", "G-YAG", "BSGRUBS", "'DI",     "12",  "-",   "- ",   ",",     ",-",
        " ",    " ",   "\n",   "\n-",  "<!n>",    "<!n>-",   "<t>-", "<fs+1>", "<fs>", "<e>x<t>", "<e>x<t>-"};
    const int pieces = static_cast<int>(std::size(kPieces));
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    std::string doc = "<t>";
    // Open blocks, each with whether it holds something yet.
    std::vector<bool> open;
    for (int n = 2 + pick(10); n > 0; --n) {
      const int p = pick(pieces + 4);
      if (p < pieces) {
        doc += kPieces[p];
        if (!open.empty()) open.back() = true;
      } else if (p < pieces + 2) {
        doc += "<" + std::to_string(pick(3)) + " ";
        open.push_back(false);
      } else {
        if (!open.empty() && open.back()) {
          doc += ">";
          open.pop_back();
          if (!open.empty()) open.back() = true;
        }
      }
    }
    for (; !open.empty(); open.pop_back()) doc += open.back() ? ">" : "KA>";
    return doc;
  }
};

TEST_F(EditedRoundTrip, RandomEditsReadBackAsShown) {
  loadKerningTable();
  _win->setEditMode(nvtEM_TEXT);
  std::mt19937 rng(20261215);
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  const Edit kEdits[] = {Edit::Delete, Edit::Backspace, Edit::Type, Edit::Enter, Edit::ShiftEnter};
  // How many written documents part a lone hyphen from the stack before it
  // (after the letter, its size, closing brackets, the "<t>", opening ones),
  // and how many have links.
  const std::regex kPartedHyphen("[A-Z'](<fs[^>]*>|>)*<t>(<[+&=]*[0-9]+ )*-");
  int partedHyphen = 0, linked = 0;
  for (int n = 0; n < 6000; ++n) {
    const std::string doc = document(rng);
    // A block may begin or end inside a syllable that stacks otherwise than
    // counted; the reader drops it and reads the rest.
    load(doc);
    linked += !_win->getLinkManager()->getHyperlinks().empty();
    std::string edits;
    for (int k = 1 + pick(2); k > 0; --k) {
      const Edit e = kEdits[pick(std::size(kEdits))];
      const int at = pick(_win->getText()->size() + 1);
      edits += " " + std::to_string(static_cast<int>(e)) + "@" + std::to_string(at);
      edit(e, at);
    }
    const std::string where = "document " + std::to_string(n) + ": " + doc + "\nedits" + edits;

    nvtSaveZyl writer;
    const std::string written = writer.write(*_win);
    // A stack an edit left without the prefix its letters call for reads back
    // split whatever is written: then the letters and the spaces count.
    const bool stacksKept = writer.getUnreadableCount() == 0;
    const std::string shown = stacksKept ? shownOf(*_win) : lettersAndSpacesOf(*_win);
    const std::string links = linksOf(*_win, true);
    partedHyphen += std::regex_search(written, kPartedHyphen);
    ASSERT_TRUE(load(written)) << where << "\nwritten:\n" << written << "\n" << _lastError;
    ASSERT_EQ(shown, stacksKept ? shownOf(*_win) : lettersAndSpacesOf(*_win)) << where << "\nwritten:\n" << written;
    if (!stacksKept) continue;
    ASSERT_EQ(links, linksOf(*_win, true)) << where << "\nwritten:\n" << written;
    ASSERT_EQ(written, save()) << where;
  }
  EXPECT_GT(partedHyphen, 250);
  EXPECT_GT(linked, 1500);
}

}  // namespace
