#pragma once
// The show's window on a monitor other than the primary one: borderless, topmost, covering
// that monitor, filled by a transition view that follows the show's own view, or black where
// the settings keep the show to the primary monitor. Input here counts as input to the show.

#include <cstdint>
#include <functional>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/operating_system.h"
#include "transition/view/transition_view.h"

namespace screensaver {

class TMonitorWindow : public platform::TForm {
 public:
  // withView false: the monitor stays black.
  TMonitorWindow(platform::TApplication& application, const platform::MonitorArea& monitor, bool withView);

  const platform::MonitorArea& Monitor() const { return FMonitor; }
  // The view that shows the show here; nullptr on a black monitor.
  transition::TTransitionView* View() const { return FView; }

  // A key released or a system key pressed here.
  std::function<void()> OnInput;
  // The pointer moved over the view, in view pixels.
  std::function<void(platform::TObject& Sender, int X, int Y)> OnPointerMove;

  void WMSysKeyDown(platform::TWMKey& Message) override;

 protected:
  void CreateParams(platform::TCreateParams& Params) override;

 private:
  platform::MonitorArea FMonitor;
  transition::TTransitionView* FView = nullptr;
};

}  // namespace screensaver
