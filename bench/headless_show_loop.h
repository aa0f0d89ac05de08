#pragma once
// The GUI thread's message loop, run by hand on the headless desktop, for the benchmarks that
// time the screensaver's show.

#include <chrono>
#include <stdexcept>

#include "platform/headless/desktop.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Pumps messages until the condition holds. An error box means the show failed, and a show that
// has not got there after a minute is stuck: either way a figure would mean nothing.
template <class Condition>
void PumpUntil(platform::headless::HeadlessDesktop& desktop, Condition condition) {
  const auto start = Clock::now();
  while (!condition()) {
    if (!desktop.System().MessageBoxes().empty()) {
      throw std::runtime_error("the show failed: " + desktop.System().MessageBoxes().front().Text);
    }
    if (SecondsSince(start) > 60) throw std::runtime_error("the show did not get there within a minute");
    desktop.ProcessMessages();
    desktop.WaitMessage(1);
  }
}

// Pumps messages for the given time, waking at least every wakeMilliseconds.
inline void PumpFor(platform::headless::HeadlessDesktop& desktop, int milliseconds, int wakeMilliseconds) {
  const auto start = Clock::now();
  while (SecondsSince(start) * 1000 < milliseconds) {
    desktop.ProcessMessages();
    desktop.WaitMessage(wakeMilliseconds);
  }
}

}  // namespace bench
