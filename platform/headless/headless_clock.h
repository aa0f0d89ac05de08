#pragma once
// The clock of the headless backend: the machine's clock until a test scripts it. Scripted,
// time moves only when the test advances it or when a thread sleeps (the sleep returns at
// once, having moved time on), so pacing can be tested without waiting.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/clock.h"

namespace platform::headless {

class HeadlessClock : public Clock {
 public:
  // From now on the clock reads start and moves only by Advance and Sleep.
  void Script(std::uint32_t start = 0);
  bool Scripted() const { return FScripted.load(std::memory_order_acquire); }
  void Advance(std::uint32_t milliseconds) { FNow.fetch_add(milliseconds, std::memory_order_relaxed); }

  // Every Sleep so far, in order.
  std::vector<std::uint32_t> Sleeps() const;

  std::uint32_t GetTickCount() override;
  void Sleep(std::uint32_t milliseconds) override;

 private:
  SteadyClock FMachine;
  std::atomic<bool> FScripted{false};
  std::atomic<std::uint32_t> FNow{0};
  mutable std::mutex FSleepsMutex;
  std::vector<std::uint32_t> FSleeps;
};

}  // namespace platform::headless
