#include "platform/timer.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/control_backend.h"

namespace platform {

TTimer::TTimer(TApplication& application) : FApplication(application) { UpdateTimer(); }

TTimer::~TTimer() {
  if (FTimerId != 0) FApplication.GetBackend().Controls().StopTimer(FTimerId);
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t value) {
  value = std::min(value, kMaximumInterval);
  if (value == FInterval) return;
  FInterval = value;
  UpdateTimer();
}

// The running timer is replaced, so the count starts afresh; the tick runs OnTimer like every
// other handler, and an error in it is shown without stopping the timer.
void TTimer::UpdateTimer() {
  ControlBackend& controls = FApplication.GetBackend().Controls();
  if (FTimerId != 0) {
    controls.StopTimer(FTimerId);
    FTimerId = 0;
  }
  if (!FEnabled || FInterval == 0) return;
  FTimerId = controls.StartTimer(FInterval, [this] {
    FApplication.Dispatch([this] {
      if (OnTimer) OnTimer(*this);
    });
  });
}

}  // namespace platform
