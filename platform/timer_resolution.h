#pragma once
// The system's timers kept to one millisecond while the object lives. By default a system's
// timers may keep to about 15.6 ms, and a timer of 16 ms then fires only every 31 ms: half the
// frames a motion asks for. A finer resolution costs the machine power, so it is asked for
// only while something runs that needs it.

#include "platform/operating_system.h"

namespace platform {

class FineTimerResolution {
 public:
  explicit FineTimerResolution(OperatingSystem& system);
  ~FineTimerResolution();
  FineTimerResolution(const FineTimerResolution&) = delete;
  FineTimerResolution& operator=(const FineTimerResolution&) = delete;

  // False where the system refused: its timers keep to what they did.
  bool Granted() const { return FGranted; }

 private:
  static constexpr std::uint32_t kMilliseconds = 1;

  OperatingSystem& FSystem;
  bool FGranted;
};

}  // namespace platform
