// Reader of the hypertext document format (extension zyl, and its older variant).
// For now it only opens the file and reports that it cannot read it.
#pragma once

#include "files/nvtParser.h"

class nvtParseZyl : public nvtParser {
public:
  nvtParseZyl();
  ~nvtParseZyl() override;

  bool parse(wxString fileName, nvtTextWindow& textWin) override;
};
