// The text cursor's blink timer.
#pragma once

#include <wx/timer.h>

class nvtEditManager;

class nvtCursorBlinker : public wxTimer {
public:
  // The cursor shows and hides once each per period.
  static constexpr int kPeriodMs = 600;

  nvtCursorBlinker() {}
  ~nvtCursorBlinker() override;

  void SetOwner(nvtEditManager* em) { _em = em; }
  void Notify() override;

private:
  nvtEditManager* _em = nullptr;
};
