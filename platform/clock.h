#pragma once
// The system's millisecond clock and its sleep. Animation pacing reads time only through
// this seam, so that tests can script time; the backends give a real clock by default.

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started, wrapping at 2^32. Any thread may call it.
  virtual std::uint32_t GetTickCount() = 0;
  // Suspends the calling thread for at least this long.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The machine's monotonic clock.
class SteadyClock : public Clock {
 public:
  std::uint32_t GetTickCount() override;
  void Sleep(std::uint32_t milliseconds) override;
};

}  // namespace platform
