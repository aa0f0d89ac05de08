/*
 * Reads time from the monotonic steady clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

std::uint32_t SteadyClock::GetTickCount() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits: after 4294967295 (about 49.7 days) comes 0, so compare ticks
  // by unsigned subtraction.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SteadyClock::Sleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
