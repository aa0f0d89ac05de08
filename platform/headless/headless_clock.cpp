/*
 * Serves ticks and sleeps from the machine's clock until Script switches it to an atomic counter;
 * sleeps are logged either way.
 */
#include "platform/headless/headless_clock.h"

namespace platform::headless {

void HeadlessClock::Script(std::uint32_t start) {
  now_.store(start, std::memory_order_relaxed);
  // Stored last, with release: a thread whose acquire load sees true also sees start.
  scripted_.store(true, std::memory_order_release);
}

std::vector<std::uint32_t> HeadlessClock::Sleeps() const {
  std::lock_guard lock(sleepsMutex_);
  return sleeps_;
}

std::uint32_t HeadlessClock::GetTickCount() {
  return Scripted() ? now_.load(std::memory_order_relaxed) : machine_.GetTickCount();
}

void HeadlessClock::Sleep(std::uint32_t milliseconds) {
  {
    std::lock_guard lock(sleepsMutex_);
    sleeps_.push_back(milliseconds);
  }
  if (Scripted())
    Advance(milliseconds);
  else
    machine_.Sleep(milliseconds);
}

}  // namespace platform::headless
