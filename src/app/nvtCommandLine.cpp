#include "app/nvtCommandLine.h"

#include <wx/strconv.h>

std::vector<std::string> nvtCommandLine::_kept;

void nvtCommandLine::keep(int argc, char** argv) {
  _kept.assign(argv, argv + argc);
}

void nvtCommandLine::forget() { _kept.clear(); }

namespace {

// The bytes read with the conversion every file the program opens goes
// through, so that they come back unchanged on the way to the system.
wxString asFileName(const std::string& bytes) {
  wxString name(bytes.c_str(), *wxConvFileName);
  if (name.empty() && !bytes.empty()) name = wxString(bytes.c_str(), wxConvLocal);
  if (name.empty() && !bytes.empty()) name = wxString::From8BitData(bytes.c_str());
  return name;
}

}  // namespace

wxString nvtCommandLine::fileName(const wxArrayString& converted, size_t i) {
  const wxString given = i < converted.size() ? converted[i] : wxString();
  if (_kept.empty()) {
    // Only the toolkit's list: undo its locale reading to get the bytes back.
    const wxCharBuffer bytes = given.mb_str(wxConvLocal);
    return bytes.data() ? asFileName(bytes.data()) : given;
  }
  if (i == 0) return asFileName(_kept[0]);
  // Find the kept argument behind the toolkit's entry: the toolkit read each
  // one with the locale's conversion, dropped those it could not read, and
  // took its own options out of its list.
  size_t n = 1, c = 1;
  for (size_t k = 1; k < _kept.size(); ++k) {
    const wxString read(_kept[k].c_str(), wxConvLocal);
    const bool dropped = read.empty() && !_kept[k].empty();
    const bool listed = !dropped && c < converted.size() && read == converted[c];
    if (!dropped && !listed) continue;
    if (n == i) return asFileName(_kept[k]);
    ++n;
    if (listed) ++c;
  }
  return wxString();
}
