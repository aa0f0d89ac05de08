#pragma once
// The hold of a picture that can be paused and resumed (the show's Space key): the hold timer
// stops where it stands, and on resume runs only the time that was left of the hold.

#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/timer.h"

namespace screensaver {

class HoldPause {
 public:
  HoldPause(platform::Clock& clock, platform::TTimer& timer) : FClock(clock), FTimer(timer) {}

  bool Paused() const { return FPaused; }
  // The hold begins with the timer's interval: the timer runs, unless paused (then it runs at
  // the resume).
  void BeginHold();
  // A new picture is coming in: no hold runs until it is in.
  void EndHold() { FHolding = false; }
  void Pause();
  void Resume();
  // What is left of a hold that is counting down; none while paused, between holds, or for a
  // hold that lasts for good.
  std::optional<std::uint32_t> MillisecondsLeft() const;

 private:
  platform::Clock& FClock;
  platform::TTimer& FTimer;
  bool FPaused = false;
  bool FHolding = false;
  std::uint32_t FStartedAt = 0;  // when the timer last started counting its interval
};

}  // namespace screensaver
