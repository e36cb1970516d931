// Files that are not regular files, made for a test: a named pipe that cannot
// hang a reader, and a listening socket.
#pragma once

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <wx/string.h>

namespace nvtTest {

// A named pipe at path. Should a reader open it and wait for a writer, a
// writer comes and goes at once: the reader then sees an empty pipe, and a
// test fails instead of waiting for ever.
class Fifo {
public:
  explicit Fifo(const wxString& path) : _path(path.fn_str()) {
    _ok = mkfifo(_path.c_str(), 0600) == 0;
    if (_ok) _unblocker = std::thread([this] { unblock(); });
  }
  ~Fifo() {
    _stop = true;
    if (_unblocker.joinable()) _unblocker.join();
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
  bool ok() const { return _ok; }

private:
  void unblock() {
    while (!_stop) {
      // Opens only while someone waits to read.
      int fd = open(_path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string _path;
  bool _ok = false;
  std::atomic<bool> _stop{false};
  std::thread _unblocker;
};

// A Unix socket listening at path while the object lives.
class Socket {
public:
  explicit Socket(const wxString& path) {
    const std::string name(path.fn_str());
    _fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    _ok = _fd >= 0 && name.size() < sizeof addr.sun_path;
    if (_ok) {
      name.copy(addr.sun_path, name.size());
      _ok = bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(_fd, 1) == 0;
    }
  }
  ~Socket() {
    if (_fd >= 0) close(_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  bool ok() const { return _ok; }

private:
  int _fd = -1;
  bool _ok = false;
};

}  // namespace nvtTest
