#pragma once
// A message timer: while Enabled and Interval is above 0, OnTimer runs on the GUI thread every
// Interval milliseconds, from the message loop, through TApplication::Dispatch. An Interval of
// 0 stops it. Changing Interval or Enabled starts the count afresh.

#include <cstdint>

#include "platform/object.h"

namespace platform {

class TApplication;

class TTimer : public TObject {
 public:
  // The longest interval the system's timer takes.
  static constexpr std::uint32_t kMaximumInterval = 0x7FFFFFFF;

  explicit TTimer(TApplication& application);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // Above kMaximumInterval counts as kMaximumInterval.
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t value);

  TNotifyEvent OnTimer;

 private:
  void UpdateTimer();

  TApplication& FApplication;
  bool FEnabled = true;
  std::uint32_t FInterval = 1000;
  std::uintptr_t FTimerId = 0;  // the backend's running timer, 0 when none
};

}  // namespace platform
