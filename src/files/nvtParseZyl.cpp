#include "files/nvtParseZyl.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include "view/nvtTextWindow.h"

nvtParseZyl::nvtParseZyl() {}

nvtParseZyl::~nvtParseZyl() {}

bool nvtParseZyl::parse(wxString fileName, nvtTextWindow& textWin) {
  _errorMsg = "Unknown error parsing file.";
  _errorFatal = false;
  _curLanguage = nvtLANG_NONE;

  wxFFile file;
  {
    wxLogNull quiet;
    file.Open(fileName, "rt");
  }
  if (!file.IsOpened()) {
    _errorMsg = "Could not open file \"" + fileName + "\"\n";
    _errorFatal = true;
    return false;
  }
  // The edit mode follows the extension, as for every hypertext document.
  wxString ext = fileName.AfterLast('.');
  bool linkMode = ext.CmpNoCase("ZYL") == 0 || ext.CmpNoCase("OLD") == 0;
  textWin.setEditMode(linkMode ? nvtEM_LINK : nvtEM_TEXT);
  // The document reader proper is not written yet: nothing is read.
  _errorMsg = "Error reading file \"" + fileName + "\"   Last link processed:  0\n";
  file.Close();
  textWin.setNeedsUpdate();
  return false;
}
