// Reader interface: fills a text window from one file.
#pragma once

#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextWindow;
class wxFFile;

class nvtParser {
public:
  virtual ~nvtParser();

  // Appends the file's text to textWin; true when the file was read to its end.
  virtual bool parse(wxString fileName, nvtTextWindow& textWin) = 0;
  // The message of the last failure.
  virtual wxString getLastError();
  // Whether the last failure was that the file did not open.
  virtual bool getLastErrorWasFatal();

  // File-chooser patterns for an extension in every mix of cases ("*.act;*.Act;
  // ..."): GTK compares patterns case-sensitively, the readers do not.
  static wxString anyCasePatterns(const wxString& ext);

protected:
  // Opens fileName for reading when it names a regular file. Anything else (a
  // folder, a pipe, a device, a socket) or a file that does not open sets the
  // could-not-open message and the fatal flag. Never waits for a writer and
  // never reports through the toolkit's log.
  bool openDocument(const wxString& fileName, wxFFile& file);

  nvtLanguage_t _curLanguage = nvtLANG_NONE;
  wxString _errorMsg;
  bool _errorFatal = false;
};
