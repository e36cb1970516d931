// Helpers for the dictionary tests: scratch folders, hand-made word lists
// and the word-list tool.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "nvtTestPaths.h"

extern char** environ;

namespace nvtDictTest {

namespace fs = std::filesystem;

// A fresh folder that is removed again; while it lives it is the working
// directory, since the dictionary opens its files relative to it.
class ScratchDir {
public:
  ScratchDir() {
    std::string tmpl = (fs::temp_directory_path() / "nvtdict-XXXXXX").string();
    _path = mkdtemp(tmpl.data());
    _old = fs::current_path();
    fs::current_path(_path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::current_path(_old, ec);
    fs::remove_all(_path, ec);
  }
  const fs::path& path() const { return _path; }

private:
  fs::path _path, _old;
};

inline void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void putU16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

inline void putU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Record {
  std::string word;
  unsigned size;
  std::uint32_t offset;
};

// The bytes of a .wrd file with this count field and these records.
inline std::string wordList(std::uint32_t count, const std::vector<Record>& recs) {
  std::string s;
  putU32(s, count);
  for (const Record& r : recs) {
    putU16(s, static_cast<unsigned>(r.word.size()));
    s += r.word;
    putU16(s, r.size);
    putU32(s, r.offset);
  }
  return s;
}

// Runs the project's word-list tool on source files; returns its exit
// status. Its messages go to errors when a path is given.
inline int runTool(const std::vector<fs::path>& sources, const fs::path& outDir, const std::string& name,
                   const fs::path& errors = fs::path()) {
  std::vector<std::string> args = {"/usr/bin/python3", nvtTest::sourcePath() + "/tools/make_dictionary.py",
                                   "--out", outDir.string(), "--name", name};
  for (const fs::path& source : sources) args.push_back(source.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errors.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the word-list tool on one source file; returns its exit status.
inline int runTool(const fs::path& source, const fs::path& outDir, const std::string& name) {
  return runTool(std::vector<fs::path>{source}, outDir, name);
}

}  // namespace nvtDictTest
