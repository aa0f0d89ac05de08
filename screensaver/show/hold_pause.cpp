/*
 * Carries a hold across a pause by rewriting the timer's interval: Pause stores the remainder
 * there, and Resume notes a new start time and lets that remainder run.
 */
#include "screensaver/show/hold_pause.h"

namespace screensaver {

void HoldPause::BeginHold() {
  FHolding = true;
  FStartedAt = FClock.GetTickCount();
  FTimer.SetEnabled(!FPaused);
}

void HoldPause::Pause() {
  if (FPaused) return;
  FPaused = true;
  if (!FHolding || !FTimer.Enabled()) return;
  // What is left of the interval waits for the resume; a hold for good (0) stays so.
  const std::uint32_t elapsed = FClock.GetTickCount() - FStartedAt;
  const std::uint32_t interval = FTimer.Interval();
  FTimer.SetEnabled(false);
  // With an interval of 5000 and 1200 elapsed, 3800 is left. An overdue hold gets 1, since 0 would
  // turn it into one without end.
  if (interval > 0) FTimer.SetInterval(elapsed < interval ? interval - elapsed : 1);
}

std::optional<std::uint32_t> HoldPause::MillisecondsLeft() const {
  if (FPaused || !FHolding || !FTimer.Enabled() || FTimer.Interval() == 0) return std::nullopt;
  const std::uint32_t elapsed = FClock.GetTickCount() - FStartedAt;
  return elapsed < FTimer.Interval() ? FTimer.Interval() - elapsed : 0;
}

void HoldPause::Resume() {
  if (!FPaused) return;
  FPaused = false;
  if (!FHolding) return;
  FStartedAt = FClock.GetTickCount();
  FTimer.SetEnabled(true);
}

}  // namespace screensaver
