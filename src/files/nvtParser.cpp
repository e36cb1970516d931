#include "files/nvtParser.h"

nvtParser::~nvtParser() {}

wxString nvtParser::getLastError() { return _errorMsg; }

bool nvtParser::getLastErrorWasFatal() { return _errorFatal; }

wxString nvtParser::anyCasePatterns(const wxString& ext) {
  const wxString lower = ext.Lower();
  wxString patterns;
  for (unsigned mask = 0; mask < (1u << lower.length()); ++mask) {
    wxString pattern = "*.";
    for (size_t i = 0; i < lower.length(); ++i)
      pattern += (mask >> i & 1) ? lower.Mid(i, 1).Upper() : lower.Mid(i, 1);
    patterns += (patterns.empty() ? "" : ";") + pattern;
  }
  return patterns;
}
