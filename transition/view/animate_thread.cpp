#include "transition/view/animate_thread.h"

#include <cstdint>

#include "platform/application.h"
#include "platform/control_backend.h"
#include "transition/view/transition_view.h"

namespace transition {

TAnimateThread::TAnimateThread(TCustomTransitionView& control) : TThread(control.Application()), Control(&control) {
  control.FThreadRunning = true;
  SetPriority(control.ThreadPriority());
  OnTerminate = [&control](platform::TObject& Sender) { control.AnimationFinished(&Sender); };
  Resume();
}

// The control's flags are atomics, read here between hand-offs; the terminate request is
// checked first, because a control that told the thread to end may be gone.
void TAnimateThread::Execute() {
  platform::Clock& clock = Controls().SystemClock();
  auto toldToEnd = [this] {
    return Terminated() || Control->FStopping.load(std::memory_order_relaxed) || Control->Manual();
  };
  while (!toldToEnd()) {
    const std::uint32_t started = clock.GetTickCount();
    Synchronize([this] { StepFrame(); });
    if (toldToEnd()) break;
    const std::uint32_t elapsed = clock.GetTickCount() - started;
    const std::uint16_t delay = Control->Delay();
    if (Control->EndReached())
      Terminate();
    else if (elapsed < delay)
      clock.Sleep(delay - elapsed);
  }
}

void TAnimateThread::StepFrame() {
  bool failed = true;
  Application().Dispatch([this, &failed] {
    Control->AutomaticStep();
    failed = false;
  });
  if (failed) {
    FStepFailed = true;
    Terminate();
  }
}

}  // namespace transition
