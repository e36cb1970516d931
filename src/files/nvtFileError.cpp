#include "files/nvtFileError.h"

#include <wx/log.h>

wxString nvtFileError::text(int err) {
  if (err == kNotRegularFile) return "Not a regular file";
  return wxSysErrorMsgStr(static_cast<unsigned long>(err));
}
