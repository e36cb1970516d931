// What opening a file leaves when the file cannot be read at all (the
// document that was open stays), and the copies that a save cut short left
// beside a file, named when it opens.
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/textctrl.h>
#include "nvtAsUser.h"
#include "nvtFrameTestUtil.h"

namespace {

using nvtFrameTest::FrameTest;
using nvtTest::ExpectFile;
using nvtTest::ExpectMessage;

const char kDocument[] = "<e>the only copy";
const wxString kDocumentText = "the only copy";
// The start of a PNG image: a control character and a byte above 7 bits first.
const char kImage[] = "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR";

std::string bytesOf(const wxString& path) { return std::string(path.fn_str()); }

wxString realPathOf(const wxString& path) {
  char* real = realpath(bytesOf(path).c_str(), nullptr);
  const wxString result = real ? wxString(real, *wxConvFileName) : path;
  free(real);
  return result;
}

void writeBytes(const wxString& path, const char* bytes, size_t size) {
  wxFFile f(path, "wb");
  f.Write(bytes, size);
}

enum failure_t { DELETED, FOLDER, UNREADABLE, NOT_A_DOCUMENT };

const struct {
  failure_t failure;
  const char* what;
  const char* reason;  // the line that says why in the pane
} kFailures[] = {
    {DELETED, "deleted", "No such file or directory"},
    {FOLDER, "replaced by a folder", "Is a directory"},
    {UNREADABLE, "unreadable", "Permission denied"},
    {NOT_A_DOCUMENT, "not a document",
     "Not a document: no text comes before its first byte outside 7-bit ASCII"},
};

// Makes the file at path (there or not) fail to read in the given way.
void spoil(const wxString& path, failure_t failure) {
  const std::string name = bytesOf(path);
  switch (failure) {
    case DELETED:
      remove(name.c_str());
      break;
    case FOLDER:
      remove(name.c_str());
      ASSERT_EQ(0, mkdir(name.c_str(), 0700));
      break;
    case UNREADABLE:
      if (!wxFileExists(path)) writeBytes(path, kDocument, sizeof kDocument - 1);
      ASSERT_EQ(0, chmod(name.c_str(), 0));
      break;
    case NOT_A_DOCUMENT:
      writeBytes(path, kImage, sizeof kImage - 1);
      break;
  }
}

// Chooses path in the open dialog, which then fails before it is read, as
// when another program acts between the two.
class ChooseThenSpoil : public ExpectFile {
public:
  ChooseThenSpoil(const wxString& path, failure_t failure) : ExpectFile(path), _path(path), _failure(failure) {}

protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    const int answer = ExpectFile::OnInvoked(dlg);
    spoil(_path, _failure);
    return answer;
  }

private:
  wxString _path;
  failure_t _failure;
};

class FailedRead : public FrameTest {
protected:
  wxString pane() { return _root->getDefWindow()->GetValue(); }
  wxString atoms() { return nvtTest::docText(*_root->getTextWindow()); }
};

// Reopen of the document's own file, and File > Open of another (chosen,
// then spoilt before it is read), when the file cannot be read at all: the
// document, its name, its edited mark and its mode stay, and the pane says
// why. Edited, Reopen is answered Yes (and the mark stays), Open's save
// question Yes (the document is then saved).
TEST_F(FailedRead, ReadThatFailsAsAWholeKeepsTheOpenDocument) {
  const bool modesHold = nvtTest::ModesBindSuperuser().holds();
  int n = 0;
  for (const auto& f : kFailures) {
    if (f.failure == UNREADABLE && !modesHold) {
      std::cout << "[  SKIPPED ] unreadable rows: the superuser cannot be held to files' modes here\n";
      continue;
    }
    for (const bool reopen : {true, false}) {
      for (const bool edited : {false, true}) {
        SCOPED_TRACE(std::string(f.what) + (reopen ? ", Reopen" : ", Open") + (edited ? ", edited" : ""));
        const wxString doc = _dir + wxString::Format("/doc%d.zyl", n);
        const wxString other = _dir + wxString::Format("/other%d.zyl", n++);
        writeBytes(doc, kDocument, sizeof kDocument - 1);
        _root->load(doc);
        nvtTest::flushEvents();
        ASSERT_EQ(kDocumentText, atoms());
        ASSERT_EQ(nvtEM_LINK, _root->getTextWindow()->getEditMode());
        if (edited) _root->setHasBeenEdited(true);
        const wxString failing = reopen ? doc : other;
        if (reopen)
          spoil(failing, f.failure);
        else
          writeBytes(other, kDocument, sizeof kDocument - 1);
        {
          nvtTest::ModesBindSuperuser modes;
          if (reopen && edited) {
            wxTEST_DIALOG(pressKey('r', wxMOD_CONTROL), ExpectMessage(wxID_YES));
          } else if (reopen) {
            NVT_NO_DIALOG(pressKey('r', wxMOD_CONTROL));
          } else if (edited) {
            wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectMessage(wxID_YES),
                          ChooseThenSpoil(failing, f.failure));
          } else {
            wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ChooseThenSpoil(failing, f.failure));
          }
        }
        EXPECT_EQ(kDocumentText, atoms());
        EXPECT_EQ(doc, _root->getFileName());
        // Open saved the edited document first; Reopen did not.
        EXPECT_EQ(titleFor(doc, edited && reopen), _frame->GetTitle());
        EXPECT_EQ(nvtEM_LINK, _root->getTextWindow()->getEditMode());
        EXPECT_EQ("Could not open file \"" + failing + "\"\n" + f.reason + "\n", pane());
        EXPECT_EQ(wxColour(255, 150, 120), _root->getDefWindow()->GetBackgroundColour());
        if (!reopen) {
          EXPECT_EQ(wxString(kDocument), fileBytes(doc));
        }
        _root->setHasBeenEdited(false);
      }
    }
  }
}

// Texts as other editors leave them, opened with File > Open over a document:
// what opens, and the pane's words. A UTF-8 mark before plain text is
// skipped; a UTF-16 text and a link to nothing are refused, the document on
// screen kept; a byte outside 7-bit ASCII opens what came before it, and the
// pane says where reading stopped and why.
TEST_F(FailedRead, TextsAsOtherEditorsLeaveThem) {
  const wxString d = _dir + "/";
  ASSERT_EQ(0, symlink("gone.zyl", bytesOf(d + "dangling.zyl").c_str()));
  const struct {
    const char* name;
    std::string bytes;  // none for the link
    bool opens;
    const char* text;  // the document's text once it opened
    wxString pane;     // after the file's name
  } cases[] = {
      {"marked.act", "\xEF\xBB\xBFKA KHA\n", true, "KA KHA ", ""},
      {"marked.zyl", "\xEF\xBB\xBF<e>marked <1 text>\n", true, "marked text\n", ""},
      {"utf16.zyl", std::string("\xFF\xFE<\0e\0>\0a\0", 8), false, "",
       "\"\nA UTF-16 text: save it as plain text in ASCII or UTF-8 to open it\n"},
      {"utf16.act", std::string("\xFE\xFF\0K\0A", 6), false, "",
       "\"\nA UTF-16 text: save it as plain text in ASCII or UTF-8 to open it\n"},
      {"latin1.act", "KA KHA\nGA \xE9 NGA\n", true, "KA KHA GA ",
       "\"\nReading stopped at a byte outside 7-bit ASCII, 0xE9, at line 2.\n"},
      {"latin1.zyl", "<e>first line\nd\xE9j\xE0 vu\n", true, "first line\nd",
       "\"   Last link processed:  0\nReading stopped at a byte outside 7-bit ASCII, 0xE9, at line 2.\n"},
      {"dangling.zyl", "", false, "",
       "\"\n\"" + d + "dangling.zyl\" is a link to \"" + d + "gone.zyl\", which does not exist\n"},
  };
  const wxString doc = d + "doc.zyl";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(doc, kDocument, sizeof kDocument - 1);
    _root->load(doc);
    nvtTest::flushEvents();
    ASSERT_EQ(kDocumentText, atoms());
    const wxString path = d + c.name;
    if (!c.bytes.empty()) writeBytes(path, c.bytes.data(), c.bytes.size());
    wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(path));
    EXPECT_EQ(c.opens ? wxString(c.text) : kDocumentText, atoms());
    EXPECT_EQ(titleFor(c.opens ? path : doc, false), _frame->GetTitle());
    if (c.pane.empty()) {
      EXPECT_EQ("", pane());
    } else {
      const wxString start = c.opens ? "Error reading file \"" : "Could not open file \"";
      EXPECT_EQ(start + path + c.pane, pane());
      EXPECT_EQ(wxColour(255, 150, 120), _root->getDefWindow()->GetBackgroundColour());
    }
  }
}

// A copy of the old content that a save written in place left when it was
// cut short, beside the file or in the temporary folder, is named when the
// file opens, with its size and time, after the reader's message when there
// is one. Names that only look like one (another file's, too short a tail)
// are not, nor a copy in the temporary folder open to others. An earlier
// version's copy beside the file is named when the file changed after it.
TEST_F(FailedRead, CopyLeftByAnInterruptedSaveIsNamedWhenItsFileOpens) {
  const wxString temp = _dir + "/temp";
  ASSERT_TRUE(wxFileName::Mkdir(temp));
  wxString oldTemp;
  const bool hadTemp = wxGetEnv("TMPDIR", &oldTemp);
  wxSetEnv("TMPDIR", temp);
  const wxString doc = realPathOf(_dir) + "/doc.zyl";
  // The temporary folder spells the document's whole path in one name.
  wxString spelled = doc;
  spelled.Replace("/", "%");
  // The copies' time, and what the pane says of it.
  struct tm local = {};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  local.tm_isdst = -1;
  const time_t copyTime = mktime(&local);
  const wxString shownTime = "2024-03-05 09:07";
  const std::string big(20480, 'x');
  const struct {
    const char* what;
    const char* bytes;
    wxString copy;       // the copy left, none when empty
    std::string copied;  // its content
    mode_t mode;
    bool fileBefore;     // the file's time is before the copy's, else now
    bool named;          // the pane names it
    bool readInPart;     // the reader's message comes first
  } cases[] = {
      {"none", kDocument, wxString(), "", 0600, false, false, false},
      {"beside", kDocument, doc + ".norvantis-copy-Ab12Cd", big, 0600, false, true, false},
      {"in the temporary folder", kDocument, temp + "/" + spelled + ".norvantis-copy-x9Y8z7", kDocument, 0600,
       false, true, false},
      {"beside a file read in part", "<e>a stray > bracket", doc + ".norvantis-copy-QQQQQQ", "1", 0600, false, true,
       true},
      {"another file's", kDocument, _dir + "/doc.zy.norvantis-copy-Ab12Cd", kDocument, 0600, false, false, false},
      {"too short a tail", kDocument, doc + ".norvantis-copy-Ab12C", kDocument, 0600, false, false, false},
      {"in the temporary folder, open to others", kDocument, temp + "/" + spelled + ".norvantis-copy-x9Y8z7",
       kDocument, 0644, false, false, false},
      {"an earlier version's, the file changed after it", kDocument, doc + ".norvantis-backup-Ab12Cd", kDocument,
       0600, false, true, false},
      {"an earlier version's, cut short while it was made", kDocument, doc + ".norvantis-backup-Ab12Cd", kDocument,
       0600, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(doc, c.bytes, strlen(c.bytes));
    if (!c.copy.empty()) {
      writeBytes(c.copy, c.copied.data(), c.copied.size());
      ASSERT_EQ(0, chmod(bytesOf(c.copy).c_str(), c.mode));
      const timespec times[] = {{copyTime, 0}, {copyTime, 0}};
      ASSERT_EQ(0, utimensat(AT_FDCWD, bytesOf(c.copy).c_str(), times, 0));
    }
    if (c.fileBefore) {
      const timespec times[] = {{copyTime - 60, 0}, {copyTime - 60, 0}};
      ASSERT_EQ(0, utimensat(AT_FDCWD, bytesOf(doc).c_str(), times, 0));
    }
    wxTEST_DIALOG(pressKey('o', wxMOD_CONTROL), ExpectFile(doc));
    EXPECT_EQ(titleFor(doc, false), _frame->GetTitle());
    const wxString size = c.copied == big ? "20,480 bytes" : c.copied == "1" ? "1 byte" : "16 bytes";
    const wxString line = c.named ? "A copy of \"" + doc + "\" from before an interrupted save is at \"" + c.copy +
                                        "\" (" + size + ", " + shownTime + ").\n"
                                  : "";
    if (c.readInPart) {
      EXPECT_TRUE(pane().StartsWith("Error reading file \"" + doc + "\"")) << pane();
      EXPECT_TRUE(pane().EndsWith("\n" + line)) << pane();
    } else {
      EXPECT_EQ(line, pane());
      EXPECT_EQ(kDocumentText, atoms());
    }
    if (!c.copy.empty()) wxRemoveFile(c.copy);
  }
  if (hadTemp)
    wxSetEnv("TMPDIR", oldTemp);
  else
    wxUnsetEnv("TMPDIR");
}

}  // namespace
