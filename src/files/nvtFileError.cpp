#include "files/nvtFileError.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

namespace {

// Where the symbolic link at path points, as a path: its text, taken from
// the link's folder when it is relative. Empty when path is no link.
std::string pointsTo(const std::string& path) {
  std::string to(4096, '\0');
  const ssize_t n = readlink(path.c_str(), &to[0], to.size());
  if (n <= 0 || static_cast<size_t>(n) >= to.size()) return std::string();
  to.resize(static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (to[0] != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
  return to;
}

wxString shown(const std::string& path) { return wxString(path.c_str(), *wxConvFileName); }

}  // namespace

wxString nvtFileError::text(int err) {
  if (err == kNotRegularFile) return "Not a regular file";
  if (err == kNotADocument) return "Not a document: no text comes before its first byte outside 7-bit ASCII";
  if (err == kUtf16Text) return "A UTF-16 text: save it as plain text in ASCII or UTF-8 to open it";
  if (err == kChangedAtName) return "Another program changed the file while it was saved";
  return wxSysErrorMsgStr(static_cast<unsigned long>(err));
}

wxString nvtFileError::text(int err, const wxString& path) {
  const wxCharBuffer bytes = path.fn_str();
  if (err != ENOENT || !bytes.data()) return text(err);
  // Follow the chain of links to the first name that is not there.
  const std::string link = bytes.data();
  std::string to = pointsTo(link), through;
  struct stat st;
  for (int hops = 0; !to.empty() && hops < 40; ++hops) {
    if (lstat(to.c_str(), &st) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) break;
      wxString reason = "\"" + path + "\" is a link to \"" + shown(through.empty() ? to : through) + "\"";
      if (!through.empty()) reason += ", which leads to \"" + shown(to) + "\"";
      return reason + ", which does not exist";
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (through.empty()) through = to;
    to = pointsTo(to);
  }
  return text(err);
}
