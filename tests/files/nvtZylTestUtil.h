// Helpers of the hypertext reader and writer tests: a real text window in a
// frame, documents written to a scratch folder, and readable descriptions of
// what a window holds.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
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
#include "script/nvtGlyphStackerACIP.h"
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

// Each atom as text, joined by "/": letters, "|" a line break, "P" a paragraph
// end, "{text}" a note.
inline std::string atomsOf(nvtTextWindow& win) {
  std::string s;
  for (const nvtTextAtom& a : *win.getText()) {
    if (!s.empty()) s += '/';
    if (a.isNote())
      s += "{" + std::string(a.getLetters().ToAscii()) + "}";
    else if (a.getCtrlChar() == nvtCTRL_BREAK)
      s += "|";
    else if (a.getCtrlChar() == nvtCTRL_PARAGRAPH)
      s += "P";
    else
      s += std::string(a.getLetters().ToAscii());
  }
  return s;
}

// Position of every atom in the list.
inline std::map<const nvtTextAtom*, int> positions(nvtTextWindow& win) {
  std::map<const nvtTextAtom*, int> pos;
  int i = 0;
  for (const nvtTextAtom& a : *win.getText()) pos[&a] = i++;
  return pos;
}

// The hyperlinks: each as its blocks "first-last" (with "+", "&", "=" for the
// flags), sorted, in "{...}"; the hyperlinks sorted and joined by " ". A
// block's first and last atoms are numbered through firstOf and lastOf.
inline std::string linksOf(nvtTextWindow& win, const std::vector<int>& firstOf,
                           const std::vector<int>& lastOf) {
  std::map<const nvtTextAtom*, int> pos = positions(win);
  std::vector<std::string> links;
  for (nvtHyperlink* h : win.getLinkManager()->getHyperlinks()) {
    std::vector<std::string> blocks;
    for (int i = 0; i < h->getNumBlocks(); ++i) {
      nvtTextBlock_link* b = h->getBlock(i);
      if (b->isEmpty()) {
        blocks.push_back("empty");
        continue;
      }
      std::string d = std::to_string(firstOf[pos[&*b->getStart()]]) + "-" +
                      std::to_string(lastOf[pos[&*b->getEnd()]]);
      if (b->_wordCont) d += "+";
      if (b->_wordSyn) d += "&";
      if (b->_wordInfreq) d += "=";
      blocks.push_back(d);
    }
    std::sort(blocks.begin(), blocks.end());
    std::string l = "{";
    for (size_t i = 0; i < blocks.size(); ++i) l += (i ? "," : "") + blocks[i];
    links.push_back(l + "}");
  }
  std::sort(links.begin(), links.end());
  std::string s;
  for (size_t i = 0; i < links.size(); ++i) s += (i ? " " : "") + links[i];
  return s;
}

// The hyperlinks with blocks numbered by atom position.
inline std::string linksOf(nvtTextWindow& win) {
  std::vector<int> same(win.getText()->size());
  std::iota(same.begin(), same.end(), 0);
  return linksOf(win, same, same);
}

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
