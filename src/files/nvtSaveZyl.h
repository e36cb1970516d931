// Writer of the hypertext document format.
// For now it writes nothing and reports the failure.
#pragma once

#include <wx/string.h>

class nvtTextWindow;

class nvtSaveZyl {
public:
  // Writes the document of textWin to fileName; true after a complete write.
  bool save(wxString fileName, nvtTextWindow& textWin);
};
