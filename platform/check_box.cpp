/*
 * Sends user toggles and changes from code through SetChecked, which tells the peer only when the
 * value differs; OnClick follows user toggles alone.
 */
#include "platform/check_box.h"

namespace platform {

void TCheckBox::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  if (Peer()) Peer()->SetChecked(value);
}

void TCheckBox::UserToggled() {
  SetChecked(!FChecked);
  if (OnClick) OnClick(*this);
}

std::unique_ptr<WindowPeer> TCheckBox::CreatePeer(Backend& backend, WindowPeer* parent) {
  return backend.CreateCheckBox(*this, *parent);
}

}  // namespace platform
