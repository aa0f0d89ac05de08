#pragma once
// How often a held picture's motion is drawn, and whether a monitor keeps up with it. The
// motion's positions come from the clock, so the rate only decides how smooth it looks: up to
// 60 frames a second, never faster than the display refreshes, and half that on battery power.
// A monitor that cannot draw 20 frames a second (a slow or emulated machine) would only jerk:
// it shows its picture still instead.

#include <cstdint>

#include "platform/operating_system.h"

namespace transition {

inline constexpr std::uint32_t kFastestMotionRate = 60;
inline constexpr std::uint32_t kSlowestMotionRate = 20;

// Frames a second for the display's refresh rate (0 or 1: the hardware's own, unknown) and
// whether the machine runs on its battery.
std::uint32_t MotionFrameRate(std::uint32_t refreshRate, bool onBattery);
// The same for the system as it reports itself now.
std::uint32_t MotionFrameRate(platform::OperatingSystem& system);
// The timer's interval for a rate, rounded up: never faster than the rate.
inline std::uint32_t FrameInterval(std::uint32_t rate) { return (1000 + rate - 1) / rate; }

// Counts the frames one monitor draws during a hold, and judges after a second of them.
class FrameRateWatch {
 public:
  // How long the count runs before it is judged.
  static constexpr std::uint32_t kJudgedAfter = 1000;

  void Start(std::uint32_t tick);
  void Drawn() { ++FFrames; }
  // True once a second or more has passed since Start with fewer than 20 frames a second.
  bool TooSlow(std::uint32_t tick) const;
  // Frames a second since Start, for the show's report.
  double Rate(std::uint32_t tick) const;

 private:
  std::uint32_t FStart = 0;
  std::uint32_t FFrames = 0;
};

}  // namespace transition
