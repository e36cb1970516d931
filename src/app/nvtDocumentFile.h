// What the program knows of the current document's file, as one value.
#pragma once

#include <string>
#include <wx/string.h>
#include "files/nvtFileIdentity.h"

// The name the document goes by (empty: untitled), the file last read or
// written at that name, and how the document was read from it. Replaced
// whole when the document takes another name, and put back when that fails
// (at its own name, with the file as the failed save left it).
class nvtDocumentFile {
public:
  // An untitled document.
  nvtDocumentFile() = default;
  // A document named fileName, of which nothing has been read or written yet.
  explicit nvtDocumentFile(const wxString& fileName) : _name(fileName) {}

  const wxString& name() const { return _name; }
  bool hasName() const { return !_name.empty(); }

  // The file last read or written at the name; unknown before either.
  const nvtFileIdentity& identity() const { return _identity; }
  // The file the name led to through a symbolic link then; empty when the
  // name was no link.
  const std::string& linkTarget() const { return _linkTarget; }
  void remember(const nvtFileIdentity& file, const std::string& linkTarget) {
    _identity = file;
    _linkTarget = linkTarget;
  }

  // How the document was read: from an ACIP text, from a file of the older
  // hypertext variant, only in part. Each keeps the file from being written
  // over in place.
  bool readFromACIP() const { return _readFromACIP; }
  bool readFromOldVariant() const { return _readFromOldVariant; }
  bool readIncomplete() const { return _readIncomplete; }
  void setReadAs(bool acip, bool oldVariant, bool incomplete) {
    _readFromACIP = acip;
    _readFromOldVariant = oldVariant;
    _readIncomplete = incomplete;
  }
  bool keepsSourceFile() const { return _readFromACIP || _readFromOldVariant || _readIncomplete; }

  bool operator==(const nvtDocumentFile& other) const {
    return _name == other._name && _identity == other._identity && _linkTarget == other._linkTarget &&
           _readFromACIP == other._readFromACIP && _readFromOldVariant == other._readFromOldVariant &&
           _readIncomplete == other._readIncomplete;
  }
  bool operator!=(const nvtDocumentFile& other) const { return !(*this == other); }

private:
  wxString _name;
  nvtFileIdentity _identity;
  std::string _linkTarget;
  bool _readFromACIP = false;
  bool _readFromOldVariant = false;
  bool _readIncomplete = false;
};
