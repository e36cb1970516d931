// The text cursor's blink timer.
#pragma once

#include <wx/timer.h>

class nvtEditManager;

class nvtCursorBlinker : public wxTimer {
public:
  nvtCursorBlinker() {}
  ~nvtCursorBlinker() override;

  void SetOwner(nvtEditManager* em) { _em = em; }
  void Notify() override;

private:
  nvtEditManager* _em = nullptr;
};
