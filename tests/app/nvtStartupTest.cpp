// Start-up of the program: command line, working directory, deferred start-up.
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/ffile.h>
#include <wx/stdpaths.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/process.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "app/nvtApp.h"
#include "app/nvtCommandLine.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "nvtAppTestUtil.h"
#include "nvtRealProgram.h"
#include "nvtSpecialFiles.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

using namespace nvtAppTest;

namespace {

const wxString kKerningMessage = "Cannot load kerning table 'ACIP.kt'\nTibetan will not be displayed properly.";

wxString program() { return nvtTest::dataDir() + "/norvantis"; }

class Startup : public Fixture {};

TEST_F(Startup, WithoutArgumentShowsEmptyUntitledTextDocument) {
  nvtRootFrame* frame = start({program()});
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame, wxGetApp().GetTopWindow());
  // Before the first idle: the frame as created, nothing read yet.
  EXPECT_EQ("Norvantis", frame->GetTitle());
  EXPECT_EQ(wxSize(800, 600), frame->GetSize());
  EXPECT_EQ(wxPoint(50, 50), frame->GetPosition());
  nvtRootWindow* root = wxGetApp().getRootWindow();
  ASSERT_TRUE(root);
  EXPECT_EQ(root, frame->getRootWindow());

  settle();
  EXPECT_EQ(wxSize(780, 580), frame->GetSize());
  EXPECT_EQ("Norvantis", frame->GetTitle());
  EXPECT_FALSE(root->getHasFile());
  EXPECT_FALSE(root->getHasBeenEdited());
  EXPECT_EQ(nvtEM_TEXT, root->getTextWindow()->getEditMode());
  EXPECT_EQ("Text Edit Mode", frame->GetStatusBar()->GetStatusText(1));
  EXPECT_TRUE(root->getTextWindow()->getText()->empty());
  EXPECT_EQ("", root->getDefWindow()->GetValue());
  EXPECT_EQ(rgb(kIdle), rgb(pixel(root->getDefWindow(), 10, 10)));
  EXPECT_EQ(rgb(kIdle), rgb(pixel(root->getDefWindow(), -10, -10)));
}

TEST_F(Startup, DocumentPathBecomesTitle) {
  wxString dir = tempDir();
  wxString doc = dir + "/lam rim.act";
  {
    wxFFile f(doc, "w");
    f.Write("BSGRUBS SKYES RGYAL BKRA SHIS");
  }
  nvtRootFrame* frame = start({program(), doc, "ignored.act"});
  ASSERT_TRUE(frame);
  // Only named at first: the title waits for the deferred start-up.
  EXPECT_EQ("Norvantis", frame->GetTitle());
  EXPECT_TRUE(wxGetApp().getRootWindow()->getTextWindow()->getText()->empty());
  settle();
  EXPECT_EQ(doc + "  -  Norvantis", frame->GetTitle());
  nvtRootWindow* root = wxGetApp().getRootWindow();
  EXPECT_EQ(doc, root->getFileName());
  EXPECT_FALSE(root->getTextWindow()->getText()->empty());
  EXPECT_EQ("", root->getDefWindow()->GetValue());
  EXPECT_EQ(rgb(kIdle), rgb(pixel(root->getDefWindow(), 10, 10)));
}

// While the start-up loads the dictionary the frame takes no keys: the title
// names the document only once the start-up has finished.
TEST_F(Startup, TitleNamesTheDocumentOnceTheStartUpHasFinished) {
  const wxString doc = tempDir() + "/doc.act";
  {
    wxFFile f(doc, "w");
    f.Write("BKRA SHIS");
  }
  nvtRootFrame* frame = start({program(), doc});
  ASSERT_TRUE(frame);
  wxTextCtrl* pane = wxGetApp().getRootWindow()->getDefWindow();
  wxString titleWhileLoading;
  bool startedWhileLoading = true;
  auto watch = [&](wxIdleEvent& e) {
    if (titleWhileLoading.empty() && pane->GetValue().Contains("Loading Dictionary...")) {
      titleWhileLoading = frame->GetTitle();
      startedWhileLoading = wxGetApp().isStarted();
    }
    e.Skip();
  };
  pane->Bind(wxEVT_IDLE, watch);
  settle();
  pane->Unbind(wxEVT_IDLE, watch);
  EXPECT_EQ("Norvantis", titleWhileLoading);
  EXPECT_FALSE(startedWhileLoading);
  EXPECT_TRUE(wxGetApp().isStarted());
  EXPECT_EQ(doc + "  -  Norvantis", frame->GetTitle());
}

// A document named at start that cannot be read, or only in part: the
// reader's message stays in the pane, on the error colour, after the
// dictionary has loaded. What is no regular file (a folder, a pipe with no
// writer, an endless device) does not open: one message, no box, no wait.
TEST_F(Startup, ReadErrorsAtStartStayInThePane) {
  const wxColour kError(255, 150, 120);
  wxString dir = tempDir();
  wxFileName::Mkdir(dir + "/folder.act");
  wxFileName::Mkdir(dir + "/folder.zyl");
  nvtTest::Fifo fifo(dir + "/pipe.zyl");
  ASSERT_TRUE(fifo.ok());
  {
    wxFFile f(dir + "/cut.act", "wb");
    f.Write(wxString::From8BitData("KA KHA \xE9 GA"), wxConvISO8859_1);
  }
  {
    wxFFile f(dir + "/binary.inc", "wb");
    const unsigned char junk[] = {0x7F, 'E', 'L', 'F', 0x02, 0x01, 0x00, 0x90, 0xFF, 0x00};
    f.Write(junk, sizeof junk);
  }
  {
    wxFFile f(dir + "/image.zyl", "wb");
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0x00};
    f.Write(png, sizeof png);
  }
  // A document beside the copy that a save written in place left when cut short.
  const wxString kept = dir + "/kept.zyl", copy = kept + ".norvantis-copy-a1B2c3";
  for (const wxString& path : {kept, copy}) {
    wxFFile f(path, "wb");
    f.Write(wxString("<e>kept"));
  }
  const wxDateTime copyTime(5, wxDateTime::Mar, 2024, 9, 7);
  ASSERT_TRUE(wxFileName(copy).SetTimes(&copyTime, &copyTime, nullptr));
  struct Case {
    wxString path;
    wxString message;  // the reader's message
    bool named;        // the document keeps its name
  };
  const Case cases[] = {
      {dir + "/no such file.act",
       "Could not open file \"" + dir + "/no such file.act\"\nNo such file or directory\n", false},
      {dir + "/folder.act", "Could not open file \"" + dir + "/folder.act\"\nIs a directory\n", false},
      {dir + "/folder.zyl", "Could not open file \"" + dir + "/folder.zyl\"\nIs a directory\n", false},
      {dir + "/pipe.zyl", "Could not open file \"" + dir + "/pipe.zyl\"\nNot a regular file\n", false},
      {"/dev/zero", "Could not open file \"/dev/zero\"\nNot a regular file\n", false},
      {dir + "/cut.act",
       "Error reading file \"" + dir + "/cut.act\"\nReading stopped at a byte outside 7-bit ASCII, 0xE9, at line 1.\n",
       true},
      {dir + "/binary.inc",
       "Error reading file \"" + dir +
           "/binary.inc\"\nReading stopped at a byte outside 7-bit ASCII, 0x90, at line 1.\n",
       true},
      {dir + "/image.zyl",
       "Could not open file \"" + dir +
           "/image.zyl\"\nNot a document: no text comes before its first byte outside 7-bit ASCII\n",
       false},
      {kept,
       "A copy of \"" + kept + "\" from before an interrupted save is at \"" + copy + "\" (7 bytes, 2024-03-05 09:07).\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.ToStdString());
    nvtRootFrame* frame = start({program(), c.path});
    ASSERT_TRUE(frame);
    settle();
    nvtRootWindow* root = wxGetApp().getRootWindow();
    EXPECT_TRUE(root->getDictionary()->find("sangs").found);
    EXPECT_EQ(c.message, root->getDefWindow()->GetValue());
    EXPECT_EQ(rgb(kError), rgb(pixel(root->getDefWindow(), -10, -10)));
    EXPECT_EQ(c.named ? c.path + "  -  Norvantis" : wxString("Norvantis"), frame->GetTitle());
    finish();
  }
}

// A start on a file that cannot be read shows what a start without one
// shows: text mode in the status bar and the blinking text cursor, with the
// reason in the pane.
TEST_F(Startup, ARefusedStartLooksLikeAStartWithoutAFile) {
  const wxString dir = tempDir();
  {
    wxFFile f(dir + "/image.zyl", "wb");
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0x00};
    f.Write(png, sizeof png);
  }
  for (const wxString& path : {dir + "/missing.zyl", dir + "/image.zyl"}) {
    SCOPED_TRACE(path.ToStdString());
    nvtRootFrame* frame = start({program(), path});
    ASSERT_TRUE(frame);
    settle();
    nvtRootWindow* root = wxGetApp().getRootWindow();
    nvtTextWindow* text = root->getTextWindow();
    EXPECT_TRUE(root->getDefWindow()->GetValue().StartsWith("Could not open file \"" + path + "\""));
    EXPECT_EQ("Norvantis", frame->GetTitle());
    EXPECT_EQ(nvtEM_TEXT, text->getEditMode());
    EXPECT_EQ("Text Edit Mode", frame->GetStatusBar()->GetStatusText(1));
    nvtEditManager* editor = text->getEditManager();
    EXPECT_TRUE(editor->isCursorEnabled());
    const wxRect bar = editor->getCursorRect();
    EXPECT_TRUE(nvtTest::waitFor("the text cursor on the screen", [&] {
      nvtTest::flushEvents(1);
      if (!editor->isCursorShowing()) return false;
      text->Update();
      wxRect shown = bar;
      shown.SetPosition(text->CalcScrolledPosition(bar.GetPosition()));
      return nvtTest::countColour(nvtTest::grabClient(text), shown, *wxBLACK) == bar.width * bar.height;
    }));
    finish();
  }
}

TEST_F(Startup, MissingKerningTableIsReportedAndStartUpGoesOn) {
  // A program folder without ACIP.kt, holding only a document.
  wxString dir = tempDir();
  wxString doc = dir + "/text.act";
  {
    wxFFile f(doc, "w");
    f.Write("KA KHA");
  }
  ASSERT_TRUE(wxSetWorkingDirectory(dir));
  const wxString named = wxFileName::DirName(wxGetCwd()).GetFullPath() + "text.act";
  nvtRootFrame* frame = start({dir + "/norvantis", "text.act"});
  ASSERT_TRUE(frame);
  EXPECT_EQ(wxFileName::DirName(dir).GetFullPath(), wxFileName::DirName(wxGetCwd()).GetFullPath());
  Shown shown;
  wxTEST_DIALOG(settle(), ExpectMessage(wxID_OK, &shown));
  EXPECT_EQ(kKerningMessage, shown.message);
  EXPECT_EQ("Error initializing Glyph Stacker", shown.caption);
  EXPECT_TRUE(shown.style & wxOK);
  EXPECT_TRUE(shown.style & wxICON_EXCLAMATION);
  // After the box: the document and the dictionary were still read.
  EXPECT_EQ(named + "  -  Norvantis", frame->GetTitle());
  nvtRootWindow* root = wxGetApp().getRootWindow();
  EXPECT_FALSE(root->getTextWindow()->getText()->empty());
  EXPECT_EQ("", root->getDefWindow()->GetValue());
  EXPECT_EQ(wxSize(780, 580), frame->GetSize());
}

// Keys reach the text window without a first click.
TEST_F(Startup, TextWindowHasTheKeyboardFocus) {
  wxString doc = tempDir() + "/text.act";
  {
    wxFFile f(doc, "w");
    f.Write("KA KHA");
  }
  nvtRootFrame* frame = start({program(), doc});
  ASSERT_TRUE(frame);
  settle();
  nvtTextWindow* text = wxGetApp().getRootWindow()->getTextWindow();
  wxUIActionSimulator sim;
  EXPECT_EQ(text, wxWindow::FindFocus());
  sim.KeyDown('A');
  EXPECT_TRUE(nvtTest::waitFor("the key press", [&] { return text->isKeyDown(); }));
  sim.KeyUp('A');
  EXPECT_TRUE(nvtTest::waitFor("the key release", [&] { return !text->isKeyDown(); }));
}

// The working directory becomes the program's folder however it was started.
TEST_F(Startup, WorkingDirectoryIsTheProgramsFolder) {
  wxString build = wxFileName::DirName(nvtTest::dataDir()).GetFullPath();
  wxString self = wxFileName::DirName(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath()).GetFullPath();
  wxString elsewhere = tempDir();
  wxFileName::Mkdir(elsewhere + "/sub dir");
  struct Case {
    wxString from;      // working directory at the start
    wxString argv0;     // how the program was named
    wxString expected;  // working directory afterwards
  };
  const Case cases[] = {
      {elsewhere, nvtTest::dataDir() + "/norvantis", build},                         // absolute path
      {elsewhere, "sub dir/norvantis", wxFileName::DirName(elsewhere + "/sub dir").GetFullPath()},  // relative
      {elsewhere, "norvantis", self},                                                 // bare name via PATH
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv0.ToStdString());
    ASSERT_TRUE(wxSetWorkingDirectory(c.from));
    nvtApp::changeToProgramFolder(c.argv0);
    EXPECT_EQ(c.expected, wxFileName::DirName(wxGetCwd()).GetFullPath());
  }
}

// Started from another folder by its full path, the program finds its data:
// no kerning-table message, and the tutorial is looked for beside it.
TEST_F(Startup, StartedFromElsewhereFindsItsData) {
  ASSERT_TRUE(wxSetWorkingDirectory(tempDir()));
  nvtRootFrame* frame = start({program()});
  ASSERT_TRUE(frame);
  settle();
  nvtRootWindow* root = wxGetApp().getRootWindow();
  EXPECT_EQ(wxFileName::DirName(nvtTest::dataDir()).GetFullPath(), wxFileName::DirName(wxGetCwd()).GetFullPath());
  EXPECT_TRUE(root->getDictionary()->find("sangs").found);
}

// A relative name is made absolute without changing which file it names.
TEST_F(Startup, RelativeDocumentNamesKeepNamingTheSameFile) {
  const wxString dir = tempDir();
  ASSERT_TRUE(wxSetWorkingDirectory(dir));
  const wxString cwd = wxGetCwd();
  const struct {
    const char* given;
    wxString absolute;
  } cases[] = {
      {"texts/a.zyl", cwd + "/texts/a.zyl"},  {"./a.zyl", cwd + "/a.zyl"},
      {"~root/a.zyl", cwd + "/~root/a.zyl"},  {"link/../b.zyl", cwd + "/link/../b.zyl"},
      {"/x/./y.zyl", "/x/y.zyl"},             {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.absolute, nvtApp::absolutePath(c.given)) << c.given;
}

// The document argument is the bytes the system passed, found behind the
// toolkit's list: past the toolkit's own options, and also when the toolkit
// dropped it for bytes the locale does not take.
TEST_F(Startup, CommandLineFileNamesAreTheBytesGiven) {
  struct Case {
    std::vector<std::string> kept;       // as main received them
    std::vector<std::string> converted;  // the toolkit's list, as UTF-8
    std::string document;                // the bytes the name reaches the system as
  };
  const Case cases[] = {
      {{"norvantis", "a.zyl", "b.zyl"}, {"norvantis", "a.zyl", "b.zyl"}, "a.zyl"},
      {{"norvantis", "--name", "x", "\xD0\xA2\xD0\xB5.zyl"}, {"norvantis", "\xD0\xA2\xD0\xB5.zyl"},
       "\xD0\xA2\xD0\xB5.zyl"},
      {{"norvantis", "bad\xFF.zyl", "b.zyl"}, {"norvantis", "b.zyl"}, "bad\xFF.zyl"},
      {{"norvantis"}, {"norvantis"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    std::vector<char*> argv;
    std::vector<std::string> kept = c.kept;
    for (std::string& a : kept) argv.push_back(&a[0]);
    nvtCommandLine::keep(static_cast<int>(argv.size()), argv.data());
    wxArrayString converted;
    for (const std::string& a : c.converted) converted.Add(wxString::FromUTF8(a.c_str()));
    const wxString name = nvtCommandLine::fileName(converted, 1);
    nvtCommandLine::forget();
    EXPECT_EQ(c.document, std::string(name.fn_str()));
  }
}

}  // namespace

namespace {

// The real program, started by its bare name through PATH from another
// folder: it finds its data (no kerning-table message blocks the start-up),
// reads the document named on its command line, answers Ctrl-E with the
// editor and ends with Alt-F4.
TEST_F(RealProgram, StartsByBareNameFromAnotherFolder) {
  wxString dir = tempDir();
  wxString doc = dir + "/a text.act";
  {
    wxFFile f(doc, "w");
    f.Write("BKRA SHIS BDE LEGS,");
  }
  wxString script = dir + "/editor";
  {
    wxFFile f(script, "w");
    f.Write("#!/bin/sh\nout=\"$(dirname \"$0\")/args.txt\"\n"
            "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
  }
  wxFileName(script).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);

  wxString path;
  wxGetEnv("PATH", &path);
  wxString pathSetting = "PATH=" + nvtTest::dataDir() + ":" + path;
  wxString editorSetting = "NORVANTIS_EDITOR=" + script;
  const wchar_t* argv[] = {L"/usr/bin/env", pathSetting.wc_str(), editorSetting.wc_str(), L"norvantis",
                           doc.wc_str(), nullptr};
  long pid = run(argv, dir);
  ASSERT_GT(pid, 0);

  const wxString title = doc + "  -  Norvantis";
  const ::testing::AssertionResult started =
      nvtTest::waitFor("a window titled " + title, [&] { return windowTitled(title); });
  EXPECT_TRUE(started) << "no window titled " << title.ToStdString();

  if (started) {
    type('e', wxMOD_CONTROL);
    wxString record = dir + "/args.txt";
    ASSERT_TRUE(
        nvtTest::waitFor("the editor's record", [&] { return wxFileName::FileExists(record); }));
    wxTextFile f(record);
    f.Open();
    ASSERT_EQ(2u, f.GetLineCount());
    EXPECT_EQ(doc, f.GetLine(1));

    type(WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(nvtTest::waitFor("the program to end", [&] { return !wxProcess::Exists(pid); }))
        << "still running after Alt-F4";
  }
  stop(pid);
}

// The real program started from a text's own folder with the text named
// relative to it (and with its extension in capitals): the document is open,
// its title the full path.
TEST_F(RealProgram, OpensADocumentNamedRelativeToWhereItStarted) {
  wxString dir = tempDir();
  wxFileName::Mkdir(dir + "/texts");
  {
    wxFFile f(dir + "/texts/TD4222I1.INC", "w");
    f.Write("@001A *,,BKRA SHIS BDE LEGS,");
  }
  wxString cwd = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory(dir));
  const wxString title = wxGetCwd() + "/texts/TD4222I1.INC  -  Norvantis";
  wxSetWorkingDirectory(cwd);

  const wxString prog = program();
  const wchar_t* argv[] = {prog.wc_str(), L"texts/TD4222I1.INC", nullptr};
  long pid = run(argv, dir);
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(nvtTest::waitFor("a window titled " + title, [&] { return windowTitled(title); }))
      << "no window titled " << title.ToStdString();
  EXPECT_FALSE(windowTitled("Norvantis"));
  stop(pid);
}

// File names are bytes: whatever the locale, the real program finds its data
// through the path it was started by, opens the document named on its command
// line, shows the name in its title, and Ctrl-S writes that same file.
TEST_F(RealProgram, TakesTheDocumentsNameAsGivenWhateverTheLocale) {
  struct Case {
    const char* locale;
    std::string name;    // bytes
    std::string folder;  // the program's folder, reached through a link of this name
  };
  const Case cases[] = {
      {"C", "\xD0\xA2\xD0\xB5\xD1\x81\xD1\x82-\xE0\xBD\x96\xE0\xBD\xBC\xE0\xBD\x91.zyl",
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3"},
      {"C.UTF-8", "bad\xFF.zyl", "prog\xFE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const wxString dir = tempDir();
    const std::string path = std::string(dir.fn_str()) + "/" + c.name;
    const wxString doc(path.c_str(), *wxConvFileName);
    ASSERT_EQ(path, std::string(doc.fn_str()));
    {
      wxFFile f(doc, "w");
      f.Write("<e>hello <t>KA KHA");
    }
    const wxDateTime past(1, wxDateTime::Jan, 2001);
    ASSERT_TRUE(wxFileName(doc).SetTimes(nullptr, &past, nullptr));

    const std::string prog = std::string(tempDir().fn_str()) + "/" + c.folder;
    ASSERT_EQ(0, symlink(nvtTest::dataDir().fn_str(), prog.c_str()));
    const std::string lang = std::string("LANG=") + c.locale,
                      all = std::string("LC_ALL=") + c.locale;
    const std::string self = prog + "/norvantis";
    const char* argv[] = {"/usr/bin/env", lang.c_str(), all.c_str(), self.c_str(), path.c_str(), nullptr};
    long pid = run(argv, dir);
    ASSERT_GT(pid, 0);

    const wxString title = doc + "  -  Norvantis";
    EXPECT_TRUE(nvtTest::waitFor("a window titled " + title, [&] { return windowTitled(title); }));
    type('s', wxMOD_CONTROL);
    EXPECT_TRUE(nvtTest::waitFor("the document saved", [&] {
      return wxFileName(doc).GetModificationTime().IsLaterThan(past);
    }));
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files);
    EXPECT_EQ(1u, files.size());

    stop(pid);
    unlink(prog.c_str());
  }
}

}  // namespace
