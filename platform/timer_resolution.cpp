/*
 * Pairs each granted timeBeginPeriod with one timeEndPeriod of the same period.
 */
#include "platform/timer_resolution.h"

namespace platform {

FineTimerResolution::FineTimerResolution(OperatingSystem& system)
    : FSystem(system), FGranted(system.timeBeginPeriod(kMilliseconds) == 0) {}

FineTimerResolution::~FineTimerResolution() {
  // A refused request leaves nothing to undo.
  if (FGranted) FSystem.timeEndPeriod(kMilliseconds);
}

}  // namespace platform
