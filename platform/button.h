#pragma once
// A push button. The form's default button answers Enter, its cancel button Esc.

#include "platform/control.h"

namespace platform {

class TButton : public TControl {
 public:
  explicit TButton(TWinControl& parent) : TControl(&parent) {}

  // Read when the window is made: set them while the form is being built.
  bool Default() const { return FDefault; }
  void SetDefault(bool value) { FDefault = value; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }

  bool TabStop() const override { return true; }

  // What a click does: runs OnClick.
  virtual void Click();

  TNotifyEvent OnClick;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  bool FDefault = false;
  bool FCancel = false;
};

}  // namespace platform
