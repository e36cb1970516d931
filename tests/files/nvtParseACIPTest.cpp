// The ACIP reader, run on fixture files into a real text window.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>
#include "files/nvtParseACIP.h"
#include "model/nvtTextAtom.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

namespace {

wxString fixture(const wxString& name) {
  return nvtTest::sourceDir() + "/tests/files/fixtures/" + name;
}

// The document as one string: each atom's letters, a line break as "|".
std::string documentText(nvtTextWindow& win) {
  std::string s;
  for (const nvtTextAtom& a : *win.getText())
    s += a.getCtrlChar() == nvtCTRL_BREAK ? std::string("|") : a.getLetters().ToStdString();
  return s;
}

class ParseACIPTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The file class reports a failed open through the log: keep it off the screen.
    _oldLog = wxLog::SetActiveTarget(&_log);
    _frame = new wxFrame(nullptr, wxID_ANY, "acip", wxPoint(0, 0), wxSize(500, 400));
    _win = new nvtTextWindow(_frame, wxID_ANY);
    _frame->Show();
    nvtTest::flushEvents();
    ASSERT_FALSE(_win->isUpdating());
  }
  void TearDown() override {
    _frame->Destroy();
    nvtTest::flushEvents(2);
    wxLog::SetActiveTarget(_oldLog);
  }

  wxLogStderr _log;
  wxLog* _oldLog = nullptr;
  wxFrame* _frame = nullptr;
  nvtTextWindow* _win = nullptr;
};

struct FixtureCase {
  const char* file;
  const char* text;  // expected letters, line breaks as "|"
  bool ok;
  bool readError;
};

const FixtureCase kCases[] = {
    {"comments.act", " KA KHA  GA ", true, false},
    // A marker ends at a space mid-line and at the line end, which still becomes a space.
    {"markers.act", " KA GA  NGA  CA", true, false},
    // "*" starts a section with two line breaks; inside a comment or marker it goes with it.
    {"sections.act", "KA||*KHA GA ||*NGA   CA", true, false},
    // CR and TAB are dropped; CR LF line ends run together like LF ones.
    {"crlf.act", "KA KHA GANGA ", true, false},
    // Reading stops at the byte 0x80; what came before stays.
    {"highbyte.act", "KA KHA GA", false, true},
    {"unclosed.act", "KA ", true, false},
    {"empty.act", "", true, false},
    // Runs of line ends, a stray "]", a comment inside a marker, a marker inside a comment.
    {"mixed.act", "KA KHA]  GA  d NGA", true, false},
};

class ParseACIPFixture : public ParseACIPTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(ParseACIPFixture, ReadsLettersMessagesAndMarksTheWindow) {
  const FixtureCase& c = GetParam();
  const wxString name = fixture(c.file);
  nvtParseACIP reader;
  const bool ok = reader.parse(name, *_win);

  EXPECT_EQ(c.ok, ok);
  EXPECT_EQ(c.text, documentText(*_win));
  EXPECT_FALSE(reader.getLastErrorWasFatal());
  if (c.readError) {
    EXPECT_EQ("Error reading file \"" + name + "\"\nReading stopped at a byte outside 7-bit ASCII, 0x80, at line 2.\n",
              reader.getLastError());
  }
  EXPECT_TRUE(_win->getNeedsUpdate());
  EXPECT_TRUE(_win->isUpdating());
  EXPECT_EQ(0, _win->getGlyphStacker()->getNumTextAtomsPending());

  for (const nvtTextAtom& a : *_win->getText()) {
    EXPECT_EQ(nvtLANG_TIBETAN, a.getLanguage());
    EXPECT_EQ(3, a.getFontSize());
    if (a.getCtrlChar() == nvtCTRL_BREAK) {
      EXPECT_EQ(" ", a.getLetters());
      EXPECT_EQ(0xA0, a.getTibetanGlyphs()[0]);
    }
  }

  // The next idle event lays the new text out.
  nvtTest::flushEvents();
  EXPECT_FALSE(_win->isUpdating());
  EXPECT_EQ(_win->getText()->empty(), _win->getTextManager()->getRows()->empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ParseACIPFixture, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

TEST_F(ParseACIPTest, MissingFileIsFatalAndChangesNothing) {
  nvtParseACIP first;
  ASSERT_TRUE(first.parse(fixture("comments.act"), *_win));
  nvtTest::flushEvents();
  const std::string before = documentText(*_win);
  ASSERT_FALSE(_win->isUpdating());

  const wxString name = fixture("no-such-file.act");
  nvtParseACIP reader;
  EXPECT_FALSE(reader.parse(name, *_win));
  EXPECT_TRUE(reader.getLastErrorWasFatal());
  EXPECT_EQ("Could not open file \"" + name + "\"\nNo such file or directory\n", reader.getLastError());
  EXPECT_EQ(before, documentText(*_win));
  EXPECT_FALSE(_win->getNeedsUpdate());
  EXPECT_FALSE(_win->isUpdating());
}

TEST_F(ParseACIPTest, ReadsAppendAndEachParseResetsTheError) {
  nvtParseACIP reader;
  EXPECT_FALSE(reader.parse(fixture("highbyte.act"), *_win));
  EXPECT_FALSE(reader.parse(fixture("no-such-file.act"), *_win));
  EXPECT_TRUE(reader.parse(fixture("unclosed.act"), *_win));
  EXPECT_FALSE(reader.getLastErrorWasFatal());
  EXPECT_EQ("Unknown error parsing file.", reader.getLastError());
  // The document is never cleared by a reader.
  EXPECT_EQ("KA KHA GAKA ", documentText(*_win));
}

}  // namespace
