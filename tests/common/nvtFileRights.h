// What a user sees of a file's rights and attributes, through the acl and
// attr tools, and the shell commands that set them.
#pragma once

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace nvtTest {

// Runs a shell command; false when it fails. Its output goes to output.
inline bool runCommand(const std::string& command, std::string* output = nullptr) {
  FILE* out = popen((command + " 2>/dev/null").c_str(), "r");
  if (!out) return false;
  std::string text;
  char buf[512];
  for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
  const int status = pclose(out);
  if (output) *output = text;
  return status == 0;
}

inline std::string shellQuoted(const std::string& path) { return "'" + path + "'"; }

// Whether the acl and attr tools are there to set lists and attributes.
inline bool haveRightsTools() {
  return runCommand("setfacl --version") && runCommand("setfattr --version");
}

// The mode in octal, the access control list (getfacl) and the user
// attributes (getfattr) of the file at path.
inline std::string rightsOf(const std::string& path) {
  std::string list, attributes;
  runCommand("getfacl -c " + shellQuoted(path), &list);
  runCommand("getfattr -d -m '^user\\.' " + shellQuoted(path), &attributes);
  struct stat st = {};
  stat(path.c_str(), &st);
  char mode[16];
  snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return std::string("mode ") + mode + "\n" + list + attributes;
}

}  // namespace nvtTest
