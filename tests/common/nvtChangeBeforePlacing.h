// A stand-in for another program that changes the file at a save's name
// while the new content is being written.
#pragma once

#include <functional>
#include <utility>
#include "files/nvtFileReplacer.h"

namespace nvtTest {

// While it lives, change runs once: the first time a save has written its new
// content whole and is about to put it in place.
class ChangeBeforePlacing {
public:
  explicit ChangeBeforePlacing(std::function<void()> change) : _previous(nvtFileReplacer::beforePlacing) {
    _change = std::move(change);
    nvtFileReplacer::beforePlacing = call;
  }
  ~ChangeBeforePlacing() {
    nvtFileReplacer::beforePlacing = _previous;
    _change = nullptr;
  }
  ChangeBeforePlacing(const ChangeBeforePlacing&) = delete;
  ChangeBeforePlacing& operator=(const ChangeBeforePlacing&) = delete;

private:
  static void call() {
    const std::function<void()> change = std::move(_change);
    _change = nullptr;
    if (change) change();
  }

  void (*_previous)();
  static inline std::function<void()> _change;
};

}  // namespace nvtTest
