// Helpers of the hypertext reader and writer tests: a real text window in a
// frame, documents written to a scratch folder, and readable descriptions of
// what a window holds.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include "files/nvtParseZyl.h"
#include "files/nvtSaveZyl.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "nvtTestSupport.h"
#include "nvtZylDocumentText.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtEditManager.h"
#include "view/nvtTextWindow.h"

namespace nvtZylTest {

inline wxString fixture(const wxString& name) {
  return nvtTest::sourceDir() + "/tests/files/fixtures/" + name;
}

inline std::string readBytes(const wxString& path) {
  wxFFile f(path, "rb");
  std::string bytes;
  if (!f.IsOpened()) return bytes;
  char buf[65536];
  size_t got;
  while ((got = f.Read(buf, sizeof buf)) > 0) bytes.append(buf, got);
  return bytes;
}

inline void writeBytes(const wxString& path, const std::string& bytes) {
  wxFFile f(path, "wb");
  f.Write(bytes.data(), bytes.size());
}

// The edits of text mode, as the keys make them through the edit manager.
enum class Edit { None, Delete, Backspace, Type, Enter, ShiftEnter };

// A text window in a frame, and a scratch folder for documents.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    _oldLog = wxLog::SetActiveTarget(&_log);
    _frame = new wxFrame(nullptr, wxID_ANY, "zyl", wxPoint(0, 0), wxSize(600, 400));
    _win = new nvtTextWindow(_frame, wxID_ANY);
    _frame->Show();
    nvtTest::flushEvents();
    _dir = wxFileName::CreateTempFileName("nvt-zyl");
    wxRemoveFile(_dir);
    wxFileName::Mkdir(_dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  }
  void TearDown() override {
    _frame->Destroy();
    nvtTest::flushEvents(2);
    wxLog::SetActiveTarget(_oldLog);
    wxFileName::Rmdir(_dir, wxPATH_RMDIR_RECURSIVE);
  }

  // Writes the bytes to a file of the scratch folder; returns its path.
  wxString makeFile(const wxString& name, const std::string& bytes) {
    wxString path = _dir + "/" + name;
    writeBytes(path, bytes);
    return path;
  }
  // Empties the window and reads the document from bytes with the extension.
  bool load(const std::string& bytes, const wxString& ext = "zyl") {
    _win->clear();
    nvtParseZyl reader;
    bool ok = reader.parse(makeFile("doc." + ext, bytes), *_win);
    _lastError = reader.getLastError();
    return ok;
  }
  std::string save() { return nvtSaveZyl().write(*_win); }
  // The kerning table the program loads at start, so Tibetan stacks as for users.
  void loadKerningTable() {
    ASSERT_TRUE(_win->getGlyphStacker()->loadKerningTable(nvtTest::dataDir() + "/ACIP.kt"));
  }
  // Puts the cursor on the atom numbered at (after the last one when at is
  // the number of atoms) and makes the edit there; false when Shift+Enter
  // moved nothing.
  bool edit(Edit e, int at) {
    nvtEditManager& em = *_win->getEditManager();
    em.setCursor(std::next(_win->getText()->begin(), at), true, true, true);
    bool done = true;
    switch (e) {
      case Edit::Delete: em.deleteChar(false); break;
      case Edit::Backspace: em.deleteChar(true); break;
      case Edit::Type: em.insertChar('x'); break;
      case Edit::Enter: em.insertNewline(); break;
      case Edit::ShiftEnter: done = em.moveLineUp(); break;
      case Edit::None: break;
    }
    _win->update();
    return done;
  }
  // Appends one character atom, through the stacker for Tibetan.
  void addChar(char c, nvtLanguage_t language, int size) {
    nvtTextAtom atom;
    atom.setLetters(wxString(wxUniChar(static_cast<unsigned char>(c))));
    atom.setLanguage(language);
    atom.setFontSize(size);
    if (language == nvtLANG_TIBETAN)
      _win->getGlyphStacker()->addTextAtom(atom);
    else
      _win->getTextManager()->addTextAtom(atom);
  }

  wxLogStderr _log;
  wxLog* _oldLog = nullptr;
  wxFrame* _frame = nullptr;
  nvtTextWindow* _win = nullptr;
  wxString _dir;
  wxString _lastError;
};

}  // namespace nvtZylTest
