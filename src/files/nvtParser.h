// Reader interface: fills a text window from one file.
#pragma once

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextWindow;

class nvtParser {
public:
  virtual ~nvtParser();

  // The first step of a load, taken before the document is touched: opens
  // fileName as parse does and looks at its start. False, with the message
  // and the fatal flag, when it does not open or is no document at all
  // (nothing but blanks and control characters before the first byte that
  // stops the readers); else the parse of fileName that follows reads the
  // file opened here.
  bool open(const wxString& fileName);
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
  // The file of one parse. The toolkit's log is silent while it is open:
  // failures are reported by the reader's own message.
  struct inputFile {
    wxLogNull quiet;
    wxFFile file;
  };
  // The start of every parse: the unknown-error message, the fatal flag
  // cleared, and fileName opened into in when it names a regular file (the
  // file that open took, when it took this name). Anything else (a folder, a
  // pipe, a device, a socket) or a file that does not open sets the
  // could-not-open message and the fatal flag: false. Never waits for a writer.
  bool beginParse(const wxString& fileName, inputFile& in);

  nvtLanguage_t _curLanguage = nvtLANG_NONE;
  wxString _errorMsg;
  bool _errorFatal = false;

private:
  // The regular file at fileName as a stream, or null with the
  // could-not-open message and the fatal flag.
  FILE* openStream(const wxString& fileName);
  // Sets the could-not-open message with the reason err, and the fatal flag.
  void cannotOpen(const wxString& fileName, int err);

  // The file that open took, until the parse of its name reads it.
  wxFFile _opened;
  wxString _openedName;
};
