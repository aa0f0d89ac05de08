#pragma once
// A box the user ticks, with its caption beside it. OnClick runs after the user changed it.

#include "platform/control.h"

namespace platform {

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TWinControl& parent) : TControl(&parent) {}

  bool Checked() const { return FChecked; }
  void SetChecked(bool value);

  bool TabStop() const override { return true; }

  // The user ticked or cleared the box.
  void UserToggled();

  TNotifyEvent OnClick;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  bool FChecked = false;
};

}  // namespace platform
