// Reads a plain ACIP transliteration text as Tibetan.
#pragma once

#include "files/nvtParser.h"

class nvtParseACIP : public nvtParser {
public:
  nvtParseACIP() {}
  ~nvtParseACIP() override;

  bool parse(wxString fileName, nvtTextWindow& textWin) override;
};
