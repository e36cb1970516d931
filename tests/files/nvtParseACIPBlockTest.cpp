// The ACIP reader takes its file in blocks: comments, markers, line ends and
// a bad byte that straddle the edge of a block read as anywhere else.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include "files/nvtParseACIP.h"
#include "model/nvtTextAtom.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"

namespace {

struct Read {
  bool ok;
  std::string text;  // letters, line breaks as "|"
};

Read readACIP(const std::string& content) {
  wxLogNull quiet;
  const wxString name = wxFileName::CreateTempFileName("nvt-acip-block");
  FILE* f = std::fopen(name.fn_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "acip", wxPoint(0, 0), wxSize(400, 300));
  nvtTextWindow* win = new nvtTextWindow(frame, wxID_ANY);
  nvtParseACIP reader;
  Read r;
  r.ok = reader.parse(name, *win);
  for (const nvtTextAtom& a : *win->getText())
    r.text += a.getCtrlChar() == nvtCTRL_BREAK ? std::string("|") : a.getLetters().ToStdString();
  frame->Destroy();
  nvtTest::flushEvents(2);
  wxRemoveFile(name);
  return r;
}

// Passages whose meaning depends on the bytes before them.
const char* const kPassages[] = {
    "KA [A COMMENT * @1 ] KHA ",
    "GA @001B NGA\r\n\r\n\nCA ",
    "JA *NYA TA,\n\nTHA ",
    "DA\t NA\x80PA ",
};

TEST(ParseACIPBlocks, PassagesAcrossABlockEdgeReadAsAnywhereElse) {
  for (const char* passage : kPassages) {
    const Read alone = readACIP(passage);
    // Placed so that the edge of the first block (64 KiB) falls at each of its bytes.
    const std::string p(passage);
    for (size_t cut = 0; cut <= p.size(); ++cut) {
      SCOPED_TRACE(::testing::Message() << "passage " << p << " cut " << cut);
      const size_t lead = (1u << 16) - cut;
      std::string pad;
      while (pad.size() + 3 <= lead) pad += "KA ";
      pad.append(lead - pad.size(), ' ');
      const Read r = readACIP(pad + p);
      EXPECT_EQ(alone.ok, r.ok);
      ASSERT_GE(r.text.size(), alone.text.size());
      EXPECT_EQ(alone.text, r.text.substr(r.text.size() - alone.text.size()));
    }
  }
}

}  // namespace
