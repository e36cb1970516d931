// Reads a plain ACIP transliteration text as Tibetan.
#pragma once

#include "files/nvtParser.h"

class nvtParseACIP : public nvtParser {
public:
  nvtParseACIP() {}
  ~nvtParseACIP() override;

  bool parse(wxString fileName, nvtTextWindow& textWin) override;

  // Whether a file with this extension (any case) is an ACIP text.
  static bool canRead(const wxString& ext);
  // The name a document read from the ACIP text at path is offered to be
  // saved under: the same name as a hypertext document.
  static wxString saveNameFor(const wxString& path);
  // The Open dialog's filter of ACIP texts ("label|patterns"): every extension
  // that canRead takes, in every mix of cases, since file choosers may compare
  // case-sensitively.
  static wxString openFilter();
};
