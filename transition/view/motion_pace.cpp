/*
 * Picks a frame rate between 20 and 60 from the display's refresh rate and the power source, and
 * judges from a count of drawn frames and the caller's ticks whether a monitor keeps up.
 */
#include "transition/view/motion_pace.h"

#include <algorithm>

#include "platform/system_values.h"

namespace transition {

std::uint32_t MotionFrameRate(std::uint32_t refreshRate, bool onBattery) {
  std::uint32_t rate = refreshRate > 1 ? std::min(refreshRate, kFastestMotionRate) : kFastestMotionRate;
  if (onBattery) rate /= 2;
  // The floor comes after the halving: 50 Hz on battery gives 25, but 30 Hz gives 15 and is raised
  // to 20.
  return std::max(rate, kSlowestMotionRate);
}

std::uint32_t MotionFrameRate(platform::OperatingSystem& system) {
  platform::DisplayMode mode;
  const std::uint32_t refresh =
      system.EnumDisplaySettingsA(platform::display_mode::kCurrentSettings, mode) ? mode.DisplayFrequency : 0;
  platform::PowerStatus power;
  const bool onBattery =
      system.GetSystemPowerStatus(power) && power.ACLineStatus == platform::power_line::kOffline;
  return MotionFrameRate(refresh, onBattery);
}

void FrameRateWatch::Start(std::uint32_t tick) {
  FStart = tick;
  FFrames = 0;
}

bool FrameRateWatch::TooSlow(std::uint32_t tick) const {
  const std::uint32_t elapsed = tick - FStart;
  // Compared without division: after 1500 ms, 29 frames are too slow (29000 < 30000), 30 are not.
  return elapsed >= kJudgedAfter && FFrames * 1000ull < static_cast<unsigned long long>(kSlowestMotionRate) * elapsed;
}

double FrameRateWatch::Rate(std::uint32_t tick) const {
  const std::uint32_t elapsed = tick - FStart;
  return elapsed == 0 ? 0 : FFrames * 1000.0 / elapsed;
}

}  // namespace transition
