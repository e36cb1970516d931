// Reads a plain ACIP transliteration text as Tibetan.
#pragma once

#include "files/nvtParser.h"

class nvtParseACIP : public nvtParser {
public:
  nvtParseACIP() {}
  ~nvtParseACIP() override;

  bool parse(wxString fileName, nvtTextWindow& textWin) override;

  // The Open dialog's filter of ACIP texts ("label|patterns"): every extension
  // the reader takes, in every mix of cases, since file choosers may compare
  // case-sensitively.
  static wxString openFilter();
};
