#include "platform/headless/headless_clock.h"

namespace platform::headless {

void HeadlessClock::Script(std::uint32_t start) {
  FNow.store(start, std::memory_order_relaxed);
  FScripted.store(true, std::memory_order_release);
}

std::vector<std::uint32_t> HeadlessClock::Sleeps() const {
  std::lock_guard lock(FSleepsMutex);
  return FSleeps;
}

std::uint32_t HeadlessClock::GetTickCount() {
  return Scripted() ? FNow.load(std::memory_order_relaxed) : FMachine.GetTickCount();
}

void HeadlessClock::Sleep(std::uint32_t milliseconds) {
  {
    std::lock_guard lock(FSleepsMutex);
    FSleeps.push_back(milliseconds);
  }
  if (Scripted())
    Advance(milliseconds);
  else
    FMachine.Sleep(milliseconds);
}

}  // namespace platform::headless
