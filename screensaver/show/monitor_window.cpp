#include "screensaver/show/monitor_window.h"

#include "platform/system_values.h"

namespace screensaver {

using namespace platform;

TMonitorWindow::TMonitorWindow(TApplication& application, const MonitorArea& monitor, bool withView)
    : TForm(application), FMonitor(monitor) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetCaption("Saver");
  SetColor(clBlack);
  SetBounds(monitor.Left, monitor.Top, monitor.Right - monitor.Left, monitor.Bottom - monitor.Top);
  OnKeyUp = [this](TObject&, std::uint16_t&) {
    if (OnInput) OnInput();
  };
  if (!withView) return;
  FView = AddControl<transition::TTransitionView>();
  FView->SetAlign(TAlign::alClient);
  FView->SetCenter(true);
  FView->SetColor(clBlack);
  // The show's own view paces the frames; this one draws the same progress when told.
  FView->SetManual(true);
  FView->OnMouseMove = [this](TObject& sender, int x, int y) {
    if (OnPointerMove) OnPointerMove(sender, x, y);
  };
}

void TMonitorWindow::WMSysKeyDown(TWMKey& Message) {
  if (OnInput) OnInput();
  TForm::WMSysKeyDown(Message);
}

// Above every other window, and without a taskbar button of its own.
void TMonitorWindow::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.ExStyle |= window_style::kExTopmost | window_style::kExToolWindow;
  Params.ExStyle &= ~window_style::kExAppWindow;
}

}  // namespace screensaver
