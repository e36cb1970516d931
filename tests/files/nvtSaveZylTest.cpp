// The hypertext document writer: the form it writes for documents built
// through the model, documents that read back to the same bytes, and saving
// through a temporary file.
#include <csignal>
#include <set>
#include <sys/resource.h>
#include <wx/dir.h>
#include "model/nvtTempLink.h"
#include "model/nvtTextManager.h"
#include "nvtZylTestUtil.h"
#include "script/nvtGlyphStackerACIP.h"

using namespace nvtZylTest;

namespace {

// Builds documents through the text and link managers instead of reading them, so the writer is
// checked on models the reader did not make.
class SaveTest : public WindowTest {
protected:
  // Each letter goes in through addChar, then stack() turns the pending letters into atoms: in
  // TwoBlocksOfOneLink "A word " gives atoms 0 to 6 and the Tibetan KA one atom, 7.
  void add(nvtLanguage_t language, const std::string& letters, int size = 3) {
    for (char c : letters) addChar(c, language, size);
    _win->getGlyphStacker()->stack();
  }
  void addNote(const wxString& text) {
    nvtTextAtom atom;
    atom.setIsNote(true);
    atom.setLetters(text);
    _win->getTextManager()->addTextAtom(atom);
  }
  // A control atom carries one space as its letters, as the reader's own line breaks and paragraph
  // ends do.
  void addCtrl(nvtCtrlChar_t kind, nvtLanguage_t language = nvtLANG_ENGLISH) {
    nvtTextAtom atom;
    atom.setCtrlChar(kind);
    atom.setLetters(" ");
    atom.setLanguage(language);
    _win->getTextManager()->addTextAtom(atom);
  }
  // A block over the atoms first..last (positions in the list) joined to link.
  nvtHyperlink* link(nvtHyperlink* to, int first, int last, bool cont = false, bool syn = false,
                     bool infreq = false) {
    // Passing nullptr as to starts a new hyperlink; passing one returned earlier adds this block
    // to it, which is how the links of two blocks below are made.
    nvtTempLink rec;
    rec.search_from = _win->getText()->end();
    rec.offset = 0;
    rec.start = first;
    rec.end = last;
    rec.isCont = cont;
    rec.isSyn = syn;
    rec.isInfreq = infreq;
    return _win->getLinkManager()->addLink(to, rec);
  }
  // The document written, read back and written again gives the same bytes.
  void expectFixedPoint(const std::string& written) {
    // The views are taken before load puts the written bytes back into the window, so the
    // read-back document is compared with the built one.
    std::string atoms = atomsOf(*_win), links = linksOf(*_win);
    ASSERT_TRUE(load(written)) << written << "\n" << _lastError;
    EXPECT_EQ(written, save());
    EXPECT_EQ(atoms, atomsOf(*_win)) << written;
    EXPECT_EQ(links, linksOf(*_win)) << written;
  }
};

TEST_F(SaveTest, EmptyDocumentIsAnEmptyFile) { EXPECT_EQ("", save()); }

TEST_F(SaveTest, TwoBlocksOfOneLinkTheLastAtTheEnd) {
  add(nvtLANG_ENGLISH, "A word ");
  add(nvtLANG_TIBETAN, "KA");
  nvtHyperlink* h = link(nullptr, 2, 5);
  link(h, 7, 7);
  // Atoms 2 to 5 are "word" and atom 7 is KA, the last atom, so both blocks of the one link carry
  // the number 1.
  EXPECT_EQ("<e>A <1 word> <t><1 KA>", save());
  expectFixedPoint(save());
}

TEST_F(SaveTest, LinksAreNumberedByTheirFirstBlockEverySave) {
  add(nvtLANG_ENGLISH, "abcabc");
  nvtHyperlink* c = link(nullptr, 2, 2);
  nvtHyperlink* a = link(nullptr, 0, 0);
  nvtHyperlink* b = link(nullptr, 1, 1);
  link(a, 3, 3);
  link(b, 4, 4);
  link(c, 5, 5);
  // Numbers follow the first block's place in the text, not the order the links were made: c was
  // made first yet is 3, and a second save numbers them the same.
  EXPECT_EQ("<e><1 a><2 b><3 c><1 a><2 b><3 c>", save());
  EXPECT_EQ("<e><1 a><2 b><3 c><1 a><2 b><3 c>", save());
  expectFixedPoint(save());
}

TEST_F(SaveTest, OneBlockLinkModifiersAndNesting) {
  add(nvtLANG_ENGLISH, "ab c");
  link(nullptr, 0, 3, true, true, true);
  link(nullptr, 0, 1);
  nvtHyperlink* h = link(nullptr, 0, 0, true);
  link(h, 3, 3, false, false, true);
  // Outer blocks open first; blocks ending together close inner first.
  EXPECT_EQ("<e><+&=0 <0 <+1 a>b> <=1 c>>", save());
  expectFixedPoint(save());
}

struct NoteCase {
  const char* name;
  const char* text;
  const char* written;
};

// Brackets in a note are balanced by adding '<' before it or '>' after it, and text opening with a
// number or sign gets "0 " so the reader does not take it for a link number, unless the number is
// the whole text, as 12.
const NoteCase kNotes[] = {
    {"Plain", "note", "<!note>"},
    {"MoreClosingBrackets", "a > b", "<!<a > b>"},
    {"ClosingBeforeOpening", "a > b < c", "<!<a > b < c>>"},
    {"MoreOpeningBrackets", "<<x", "<!<<x>>>"},
    {"NumberFirst", "12 apples", "<!0 12 apples>"},
    {"SignFirst", "- x", "<!0 - x>"},
    {"NumberAlone", "12", "<!12>"},
    {"DollarsAndLineEnds", "$a\nb", "<!$a\nb>"},
    {"Empty", "", "<!>"},
};

class NoteForms : public SaveTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteForms, ReadBackAsTheSameNote) {
  addNote(GetParam().text);
  const std::string written = save();
  EXPECT_EQ(GetParam().written, written);
  ASSERT_TRUE(load(written)) << _lastError;
  std::string balanced = GetParam().written;
  // Strips "<!" and the final ">", then the "0 " guard: "<!<a > b>" gives "<a > b", so the note
  // reads back with the brackets the writer added.
  balanced = balanced.substr(2, balanced.size() - 3);
  if (balanced.rfind("0 ", 0) == 0) balanced = balanced.substr(2);
  EXPECT_EQ("{" + balanced + "}", atomsOf(*_win));
  EXPECT_EQ("", linksOf(*_win));
}

INSTANTIATE_TEST_SUITE_P(Notes, NoteForms, ::testing::ValuesIn(kNotes),
                         [](const ::testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

TEST_F(SaveTest, LinkedNotes) {
  add(nvtLANG_ENGLISH, "a");
  addNote("own");         // 1: the note's own block, of a link of two
  addNote("single");      // 2: a link of one block
  addNote("flagged");     // 3: a block with a modifier
  addNote("12 longer");   // 4: a block that goes on past the note
  add(nvtLANG_TIBETAN, "KA");
  nvtHyperlink* h = link(nullptr, 0, 0);
  link(h, 1, 1);
  link(nullptr, 2, 2);
  nvtHyperlink* f = link(nullptr, 3, 3, true);
  link(f, 5, 5);
  link(nullptr, 4, 5);
  // The note's own bracket closes before the next atom's tags.
  EXPECT_EQ("<e><1 a><!1 own><0 <!single>><+2 <!flagged>><0 <!0 12 longer><t><2 KA>>", save());
  expectFixedPoint(save());
}

TEST_F(SaveTest, LettersAreEscapedEverywhereAndKeptTo7Bits) {
  add(nvtLANG_ENGLISH, "a");
  nvtTextAtom atom;
  atom.setLetters(wxString::FromUTF8("<x>$\xC3\xA9"));
  atom.setLanguage(nvtLANG_ENGLISH);
  _win->getTextManager()->addTextAtom(atom);
  addNote(wxString::FromUTF8("caf\xC3\xA9"));
  nvtSaveZyl writer;
  // <, > and $ are escaped with $; the é outside 7 bits becomes ? both in the letters and in the
  // note, and each replacement is counted, giving 2.
  EXPECT_EQ("<e>a$<x$>$$?<!caf?>", writer.write(*_win));
  EXPECT_EQ(2, writer.getReplacedCount());
}

TEST_F(SaveTest, TextWithoutALanguageAfterTibetanStaysUnstacked) {
  add(nvtLANG_TIBETAN, "KA ");
  add(nvtLANG_NONE, "KA");
  add(nvtLANG_TIBETAN, "KA");
  // <n> keeps the middle KA out of Tibetan, so it reads back as the letters K and A, not one
  // stack.
  EXPECT_EQ("<t>KA <n>KA<t>KA", save());
  ASSERT_TRUE(load(save()));
  EXPECT_EQ("KA/ /K/A/KA", atomsOf(*_win));
}

TEST_F(SaveTest, SizesBreaksAndParagraphs) {
  add(nvtLANG_ENGLISH, "a");
  add(nvtLANG_ENGLISH, "BIG", 4);
  add(nvtLANG_ENGLISH, "b");
  addCtrl(nvtCTRL_PARAGRAPH);
  add(nvtLANG_ENGLISH, "c");
  addCtrl(nvtCTRL_BREAK, nvtLANG_SANSKRIT);
  // Size 3 is the default: 4 is written <fs+1> and the return to 3 <fs>. A paragraph end is
  // written as two line ends, which read back as two breaks, not P; the Sanskrit break writes <s>
  // first.
  EXPECT_EQ("<e>a<fs+1>BIG<fs>b\n\nc<s>\n", save());
  ASSERT_TRUE(load(save()));
  EXPECT_EQ("a/B/I/G/b/|/|/c/|", atomsOf(*_win));
}

// Documents in the writer's form read back and write the same bytes.
const char* const kFixedPoints[] = {
    "<e>A <1 word> <t><1 KA>",
    "<t>BKRA SHIS <e><1 x>, <t><1 BDE LEGS>",
    "<e><1 <2 a> <3 b>> <2 c> <1 d> <3 e>",
    "<e><+&=1 <=0 x>> <1 y>",
    "<!note> <e>a\n\nb\n<t>KA<n>k\n<p>om <s>om",
    "<e><fs+2>title<fs>\n<fs-1>small<fs-2>smaller",
    "<e>$<$>$$ <!<a > b> <!0 12 apples>",
    "<1 <!x><e> y> <!1 z>",
};

class FixedPoints : public SaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FixedPoints, LoadAndSaveGiveTheSameBytes) {
  ASSERT_TRUE(load(GetParam())) << _lastError;
  EXPECT_EQ(GetParam(), save());
}

INSTANTIATE_TEST_SUITE_P(Documents, FixedPoints, ::testing::ValuesIn(kFixedPoints));

TEST_F(SaveTest, CanonicalFixturesAreFixedPoints) {
  wxArrayString files;
  wxDir::GetAllFiles(nvtTest::sourceDir() + "/tests/files/fixtures", &files, "canonical-*.zyl");
  ASSERT_FALSE(files.empty());
  for (const wxString& f : files) {
    SCOPED_TRACE(f.ToStdString());
    const std::string bytes = readBytes(f);
    // Cleared before each file because reading adds to what the window already holds.
    _win->clear();
    nvtParseZyl reader;
    ASSERT_TRUE(reader.parse(f, *_win)) << reader.getLastError();
    EXPECT_EQ(bytes, save());
  }
}

// Saving: the whole file or nothing.
TEST_F(SaveTest, SaveReplacesTheFileWhole) {
  add(nvtLANG_ENGLISH, "new text");
  const wxString path = makeFile("doc.zyl", "<e>old text");
  EXPECT_TRUE(nvtSaveZyl().save(path, *_win));
  EXPECT_EQ("<e>new text", readBytes(path));
  wxArrayString left;
  // wxDIR_HIDDEN also finds a hidden temporary file, so one file left means the save left nothing
  // beside the document.
  wxDir::GetAllFiles(_dir, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(1u, left.size());
}

TEST_F(SaveTest, AFullDiskLeavesTheOldFile) {
  std::string text(70000, 'x');
  add(nvtLANG_ENGLISH, text);
  const wxString path = makeFile("doc.zyl", "<e>old text");
  // A file-size limit stands for a full disk: writes past it fail.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool ok = nvtSaveZyl().save(path, *_win);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ("<e>old text", readBytes(path));
  wxArrayString left;
  wxDir::GetAllFiles(_dir, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(1u, left.size()) << "the temporary file is removed";
}

TEST_F(SaveTest, AFolderThatCannotBeWrittenFails) {
  add(nvtLANG_ENGLISH, "x");
  // Nothing can be created in /proc, not even by the superuser.
  EXPECT_FALSE(nvtSaveZyl().save("/proc/norvantis-test.zyl", *_win));
  EXPECT_FALSE(nvtSaveZyl().save(_dir + "/no-such-folder/doc.zyl", *_win));
}

}  // namespace

namespace {

// The tutorial that comes with the program is in the writer's own form and
// shows every element of the format.
TEST_F(SaveTest, TutorialIsAFixedPointWithEveryElement) {
  const wxString path = nvtTest::sourceDir() + "/data/tutorial.zyl";
  const std::string bytes = readBytes(path);
  nvtParseZyl reader;
  ASSERT_TRUE(reader.parse(path, *_win)) << reader.getLastError();
  // A .zyl name sets the link edit mode, as EditModeByName checks.
  EXPECT_EQ(nvtEM_LINK, _win->getEditMode());
  EXPECT_EQ(bytes, save());

  // Counts that show the tutorial uses each element: blocks per link, one-block links, nesting,
  // linked and plain notes, flags, sizes, languages and breaks.
  int mostBlocks = 0, oneBlock = 0, nested = 0, linkedNotes = 0, plainNotes = 0, breaks = 0;
  bool cont = false, syn = false, infreq = false;
  std::set<int> sizes, languages;
  for (nvtHyperlink* h : _win->getLinkManager()->getHyperlinks()) {
    mostBlocks = std::max(mostBlocks, h->getNumBlocks());
    oneBlock += h->getNumBlocks() == 1;
  }
  for (const nvtTextAtom& a : *_win->getText()) {
    sizes.insert(a.getFontSize());
    languages.insert(a.getLanguage());
    breaks += a.getCtrlChar() == nvtCTRL_BREAK;
    nvtTextBlock_link* b = a.getLinkBlock();
    // An atom counts as nested when its innermost block has an enclosing one through getNext.
    nested += b && b->getNext();
    if (a.isNote()) (b ? linkedNotes : plainNotes)++;
    for (; b; b = b->getNext()) {
      cont = cont || b->_wordCont;
      syn = syn || b->_wordSyn;
      infreq = infreq || b->_wordInfreq;
    }
  }
  EXPECT_GE(mostBlocks, 3);
  EXPECT_GE(oneBlock, 1);
  EXPECT_GT(nested, 0);
  EXPECT_GE(linkedNotes, 1);
  EXPECT_GE(plainNotes, 1);
  EXPECT_TRUE(cont && syn && infreq);
  EXPECT_GE(sizes.size(), 4u);
  for (nvtLanguage_t l : {nvtLANG_ENGLISH, nvtLANG_TIBETAN, nvtLANG_SANSKRIT, nvtLANG_PHONETIC_TIBETAN})
    EXPECT_EQ(1u, languages.count(l)) << l;
  // An escaped '<' reads back as a plain letter and a paragraph end as two breaks, so the raw
  // bytes are searched for them instead.
  EXPECT_NE(std::string::npos, bytes.find("$<"));
  EXPECT_NE(std::string::npos, bytes.find("\n\n"));
  EXPECT_GT(breaks, 20);
}

}  // namespace
