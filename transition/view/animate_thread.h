#pragma once
// The animation thread of one threaded transition: it times each step, hands it to the GUI
// thread and waits for it there, then sleeps out the rest of the view's Delay.

#include "platform/thread.h"

namespace transition {

class TCustomTransitionView;

class TAnimateThread : public platform::TThread {
 public:
  // Starts at once, with the control's thread priority; its termination notice is the
  // control's AnimationFinished.
  explicit TAnimateThread(TCustomTransitionView& control);

  TCustomTransitionView* const Control;

  // One automatic step; runs on the GUI thread. An error it raises is shown in the error box
  // and ends the thread's run, and the transition with it (StepFailed).
  void StepFrame();
  bool StepFailed() const { return FStepFailed; }

 protected:
  void Execute() override;

 private:
  bool FStepFailed = false;  // GUI thread only
};

}  // namespace transition
