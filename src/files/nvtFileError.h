// The reason a file could not be read or written, as a line the user reads.
#pragma once

#include <wx/string.h>

class nvtFileError {
public:
  // Stands for a name that leads to a pipe, a device or a socket: refused by
  // the program, so the system has no error number for it.
  static const int kNotRegularFile = -1;
  // Stands for a file that holds no text before its first byte that stops
  // every reader here: an image, an archive, not a document at all.
  static const int kNotADocument = -2;
  // Stands for a text that starts with a UTF-16 byte-order mark: the
  // documents here are 7-bit ASCII, which UTF-16 never is.
  static const int kUtf16Text = -10;
  // Stands for a save that replaced nothing because another program changed,
  // replaced or made the file at the name while the new content was written.
  static const int kChangedAtName = -3;
  // The system's reason for the error number err (errno), in the user's language.
  static wxString text(int err);
  // The reason for err about the file named path: for a symbolic link that
  // leads nowhere, the link and where it leads; else text(err).
  static wxString text(int err, const wxString& path);
};
