// What both readers open: regular files only, at once, with their own message.
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include "files/nvtParseACIP.h"
#include "files/nvtParseZyl.h"
#include "nvtDocText.h"
#include "nvtSpecialFiles.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

namespace {

// Every message the toolkit's log receives.
class LogRecorder : public wxLog {
public:
  wxString seen;

protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { seen += msg + "\n"; }
};

struct Reader {
  const char* name;
  std::function<std::unique_ptr<nvtParser>()> make;
  const char* afterName;  // what follows the name in the message of a read that stopped
};

const Reader kReaders[] = {
    {"ACIP", [] { return std::make_unique<nvtParseACIP>(); }, "\n"},
    {"hypertext", [] { return std::make_unique<nvtParseZyl>(); }, "   Last link processed:  0\n"},
};

class OpenDocument : public ::testing::Test {
protected:
  void SetUp() override {
    _oldLog = wxLog::SetActiveTarget(&_log);
    wxString tmpl = wxFileName::GetTempDir() + "/nvtopenXXXXXX";
    std::string buf = tmpl.ToStdString();
    ASSERT_NE(mkdtemp(&buf[0]), nullptr);
    _dir = buf;
    _frame = new wxFrame(nullptr, wxID_ANY, "open", wxPoint(0, 0), wxSize(500, 400));
    _win = new nvtTextWindow(_frame, wxID_ANY);
    _frame->Show();
    nvtTest::flushEvents();
  }
  void TearDown() override {
    _frame->Destroy();
    nvtTest::flushEvents(2);
    wxLog::SetActiveTarget(_oldLog);
    wxDir::Remove(_dir, wxPATH_RMDIR_RECURSIVE);
  }

  wxString makeFile(const wxString& name, const char* text) {
    wxFFile f(_dir + "/" + name, "w");
    f.Write(text, strlen(text));
    return _dir + "/" + name;
  }
  wxString writeBytes(const wxString& name, const std::string& bytes) {
    wxFFile f(_dir + "/" + name, "wb");
    f.Write(bytes.data(), bytes.size());
    return _dir + "/" + name;
  }

  LogRecorder _log;
  wxLog* _oldLog = nullptr;
  wxString _dir;
  wxFrame* _frame = nullptr;
  nvtTextWindow* _win = nullptr;
};

// A folder, a pipe with no writer, endless and empty devices and a socket are
// refused as files that do not open: at once, fatal, nothing read, the edit
// mode and the update flags untouched, and nothing in the toolkit's log.
TEST_F(OpenDocument, OnlyRegularFilesAreRead) {
  wxFileName::Mkdir(_dir + "/folder.zyl");
  nvtTest::Fifo fifo(_dir + "/pipe.zyl");
  ASSERT_TRUE(fifo.ok());
  nvtTest::Socket socket(_dir + "/socket.zyl");
  ASSERT_TRUE(socket.ok());
  // Each with the reason the message gives on a line of its own.
  const struct {
    wxString name;
    const char* reason;
  } kinds[] = {{_dir + "/folder.zyl", "Is a directory"},   {_dir + "/pipe.zyl", "Not a regular file"},
               {"/dev/zero", "Not a regular file"},       {"/dev/null", "Not a regular file"},
               {_dir + "/socket.zyl", "Not a regular file"}};
  const wxString before = makeFile("before.txt", "<e>kept");

  for (const Reader& reader : kReaders) {
    for (const auto& kind : kinds) {
      const wxString& name = kind.name;
      SCOPED_TRACE(std::string(reader.name) + " " + name.ToStdString());
      _win->clear();
      ASSERT_TRUE(nvtParseZyl().parse(before, *_win));
      nvtTest::flushEvents();
      ASSERT_FALSE(_win->isUpdating());
      const size_t atoms = _win->getText()->size();
      _log.seen.clear();

      std::unique_ptr<nvtParser> parser = reader.make();
      EXPECT_FALSE(parser->parse(name, *_win));
      EXPECT_TRUE(parser->getLastErrorWasFatal());
      EXPECT_EQ(("Could not open file \"" + name + "\"\n" + kind.reason + "\n").ToStdString(),
                parser->getLastError().ToStdString());
      EXPECT_EQ(atoms, _win->getText()->size());
      EXPECT_EQ(nvtEM_TEXT, _win->getEditMode());
      EXPECT_FALSE(_win->getNeedsUpdate());
      EXPECT_FALSE(_win->isUpdating());
      nvtTest::flushEvents();
      EXPECT_EQ("", _log.seen.ToStdString());
    }
  }
}

// A regular file is read as before, also through a link; one whose reading
// fails gives the reader's read message alone, not fatal.
TEST_F(OpenDocument, RegularFilesAreReadAndTheirFailuresStayTheReaders) {
  const wxString text = makeFile("text.act", "KA KHA");
  ASSERT_EQ(0, symlink(text.fn_str(), (_dir + "/link.zyl").fn_str()));
  struct Case {
    const Reader& reader;
    wxString name;
    bool ok;
    wxString message;
  };
  const wxString mem = "/proc/self/mem";  // a regular file whose first byte cannot be read
  const wxString memStopped = "Reading stopped at a read error (Input/output error), at line 1.\n";
  const Case cases[] = {
      {kReaders[0], text, true, "Unknown error parsing file."},
      {kReaders[1], _dir + "/link.zyl", true, "Unknown error parsing file."},
      {kReaders[0], mem, false, "Error reading file \"" + mem + "\"\n" + memStopped},
      {kReaders[1], mem, false, "Error reading file \"" + mem + "\"   Last link processed:  0\n" + memStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reader.name) + " " + c.name.ToStdString());
    _win->clear();
    _log.seen.clear();
    std::unique_ptr<nvtParser> parser = c.reader.make();
    EXPECT_EQ(c.ok, parser->parse(c.name, *_win));
    EXPECT_FALSE(parser->getLastErrorWasFatal());
    EXPECT_EQ(c.message.ToStdString(), parser->getLastError().ToStdString());
    EXPECT_EQ(c.ok, !_win->getText()->empty());
    EXPECT_TRUE(_win->isUpdating());
    nvtTest::flushEvents();
    EXPECT_EQ("", _log.seen.ToStdString());
  }
}

// The first step of a load tells a document from what is none: the file must
// open and hold some text before the first byte that stops every reader (one
// of 0x80 or more, or a read error). What it takes reads as a parse alone
// reads it, message for message; what it refuses is fatal and untouched.
TEST_F(OpenDocument, OpenRefusesWhatHoldsNoTextAndParseReadsAsAlone) {
  const struct {
    const char* what;
    std::string bytes;
    bool document;
  } cases[] = {
      {"empty", "", true},
      {"blanks", " \t\r\n", true},
      {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"gzip", std::string("\x1f\x8b\x08\0", 4), false},
      {"JPEG", "\xff\xd8\xff\xe0", false},
      {"controls and blanks, then a high byte", "\x01\x02 \n\x80KA", false},
      {"a letter, then a high byte", "\x01KA\x80KHA", true},
      {"ELF", std::string("\x7f" "ELF\x02\x01\0\x90", 8), true},
      {"text", "<e>text <1 link>", true},
  };
  for (const Reader& reader : kReaders) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + " " + c.what);
      const wxString name = _dir + "/doc.zyl";
      {
        wxFFile f(name, "wb");
        f.Write(c.bytes.data(), c.bytes.size());
      }
      _win->clear();
      std::unique_ptr<nvtParser> alone = reader.make();
      const bool aloneOk = alone->parse(name, *_win);
      const wxString aloneText = nvtTest::docText(*_win);
      _win->clear();
      nvtTest::flushEvents();
      ASSERT_FALSE(_win->isUpdating());

      std::unique_ptr<nvtParser> parser = reader.make();
      EXPECT_EQ(c.document, parser->open(name));
      EXPECT_EQ(!c.document, parser->getLastErrorWasFatal());
      if (!c.document) {
        EXPECT_EQ("Could not open file \"" + name +
                      "\"\nNot a document: no text comes before its first byte outside 7-bit ASCII\n",
                  parser->getLastError());
        EXPECT_TRUE(_win->getText()->empty());
        EXPECT_FALSE(_win->isUpdating());
        continue;
      }
      EXPECT_EQ(aloneOk, parser->parse(name, *_win));
      EXPECT_EQ(alone->getLastError(), parser->getLastError());
      EXPECT_EQ(aloneText, nvtTest::docText(*_win));
    }
  }
  // A file whose first byte cannot be read does not open either.
  for (const Reader& reader : kReaders) {
    std::unique_ptr<nvtParser> parser = reader.make();
    EXPECT_FALSE(parser->open("/proc/self/mem"));
    EXPECT_TRUE(parser->getLastErrorWasFatal());
    EXPECT_EQ("Could not open file \"/proc/self/mem\"\nInput/output error\n", parser->getLastError());
  }
  EXPECT_EQ("", _log.seen.ToStdString());
}

// Texts as other editors leave them. A UTF-8 byte-order mark at the very
// start is skipped by the first step and by both readers: the text reads as
// it would without it. A UTF-16 text is refused as such. A read that stops
// says why and on which line, counted across the pieces the file is read in;
// the text before that place is what a file ending there gives.
TEST_F(OpenDocument, MarksOfOtherEditorsAndWhereReadingStopped) {
  const wxString kUtf16 = "A UTF-16 text: save it as plain text in ASCII or UTF-8 to open it";
  const wxString kNoDocument = "Not a document: no text comes before its first byte outside 7-bit ASCII";
  std::string longText;
  for (int i = 0; i < 30000; ++i) longText += "KA\n";
  const struct {
    const char* what;
    std::string bytes;
    std::string readsAs;  // bytes read to their end that give the same text
    wxString stop;        // why and where reading stopped; empty when read whole
    wxString refused;     // why the first step refuses the file; empty when it opens
  } cases[] = {
      {"a UTF-8 mark, then text", "\xEF\xBB\xBFKA KHA\nGA", "KA KHA\nGA", "", ""},
      {"a UTF-8 mark alone", "\xEF\xBB\xBF", "", "", ""},
      {"a UTF-8 mark, then blanks", "\xEF\xBB\xBF \n", " \n", "", ""},
      {"a UTF-8 mark, then a Latin-1 letter", "\xEF\xBB\xBFKA\xE9", "KA",
       "a byte outside 7-bit ASCII, 0xE9, at line 1", ""},
      {"a UTF-8 mark on line 2", "KA\n\xEF\xBB\xBFKHA", "KA\n", "a byte outside 7-bit ASCII, 0xEF, at line 2", ""},
      {"two UTF-8 marks", "\xEF\xBB\xBF\xEF\xBB\xBFKA", "", "", kNoDocument},
      {"a UTF-8 mark, then an image", "\xEF\xBB\xBF\x89PNG\r\n", "", "", kNoDocument},
      {"UTF-16, little-endian", std::string("\xFF\xFEK\0A\0", 6), "", "", kUtf16},
      {"UTF-16, big-endian", std::string("\xFE\xFF\0K\0A", 6), "", "", kUtf16},
      {"a Latin-1 letter on line 2", "KA KHA\nGA \xE9 NGA\n", "KA KHA\nGA ",
       "a byte outside 7-bit ASCII, 0xE9, at line 2", ""},
      {"CR LF line ends after a mark", "\xEF\xBB\xBFKA\r\nKHA\r\n\r\nGA\x80", "KA\r\nKHA\r\n\r\nGA",
       "a byte outside 7-bit ASCII, 0x80, at line 4", ""},
      {"a line past the first piece read", longText + "\xC3\xA9", longText,
       "a byte outside 7-bit ASCII, 0xC3, at line 30001", ""},
  };
  for (const Reader& reader : kReaders) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
      const wxString name = writeBytes("doc.zyl", c.bytes);
      std::unique_ptr<nvtParser> parser = reader.make();
      if (!c.refused.empty()) {
        EXPECT_FALSE(parser->open(name));
        EXPECT_TRUE(parser->getLastErrorWasFatal());
        EXPECT_EQ("Could not open file \"" + name + "\"\n" + c.refused + "\n", parser->getLastError());
        continue;
      }
      _win->clear();
      ASSERT_TRUE(reader.make()->parse(writeBytes("whole.zyl", c.readsAs), *_win));
      const wxString whole = nvtTest::docText(*_win);
      // Through the first step, and alone.
      for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "opened first" : "parsed alone");
        _win->clear();
        parser = reader.make();
        if (first) {
          ASSERT_TRUE(parser->open(name)) << parser->getLastError();
        }
        EXPECT_EQ(c.stop.empty(), parser->parse(name, *_win));
        EXPECT_EQ(whole, nvtTest::docText(*_win));
        EXPECT_FALSE(parser->getLastErrorWasFatal());
        if (c.stop.empty()) {
          EXPECT_EQ("Unknown error parsing file.", parser->getLastError());
        } else {
          EXPECT_EQ("Error reading file \"" + name + "\"" + reader.afterName + "Reading stopped at " + c.stop + ".\n",
                    parser->getLastError());
        }
      }
    }
  }
  EXPECT_EQ("", _log.seen.ToStdString());
}

// A name that is a link to nothing says so, with where it leads, through the
// first step and to a parse alone.
TEST_F(OpenDocument, LinkToNothingSaysWhereItLeads) {
  const wxString d = _dir + "/";
  ASSERT_EQ(0, symlink("gone.zyl", (d + "link.zyl").fn_str()));
  ASSERT_EQ(0, symlink("link.zyl", (d + "chain.zyl").fn_str()));
  ASSERT_EQ(0, symlink("/no such folder/doc.zyl", (d + "folder.act").fn_str()));
  const struct {
    wxString name;
    wxString reason;
  } cases[] = {
      {d + "link.zyl", "\"" + d + "link.zyl\" is a link to \"" + d + "gone.zyl\", which does not exist"},
      {d + "chain.zyl", "\"" + d + "chain.zyl\" is a link to \"" + d + "link.zyl\", which leads to \"" + d +
                            "gone.zyl\", which does not exist"},
      {d + "folder.act",
       "\"" + d + "folder.act\" is a link to \"/no such folder/doc.zyl\", which does not exist"},
  };
  for (const Reader& reader : kReaders) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + " " + c.name.ToStdString());
      const wxString message = "Could not open file \"" + c.name + "\"\n" + c.reason + "\n";
      std::unique_ptr<nvtParser> parser = reader.make();
      EXPECT_FALSE(parser->open(c.name));
      EXPECT_TRUE(parser->getLastErrorWasFatal());
      EXPECT_EQ(message, parser->getLastError());
      parser = reader.make();
      EXPECT_FALSE(parser->parse(c.name, *_win));
      EXPECT_TRUE(parser->getLastErrorWasFatal());
      EXPECT_EQ(message, parser->getLastError());
    }
  }
}

// The parse after open reads the file that open took, though another took
// its name in between.
TEST_F(OpenDocument, ParseReadsTheFileThatOpenTook) {
  const wxString name = makeFile("doc.zyl", "<e>first");
  const wxString other = makeFile("other.zyl", "<e>second");
  nvtParseZyl parser;
  ASSERT_TRUE(parser.open(name));
  ASSERT_TRUE(wxRenameFile(other, name, true));
  EXPECT_TRUE(parser.parse(name, *_win));
  EXPECT_EQ("first", nvtTest::docText(*_win));
}

}  // namespace
