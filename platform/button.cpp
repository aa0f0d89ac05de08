/*
 * Runs OnClick if set; CreatePeer needs a non-null parent.
 */
#include "platform/button.h"

namespace platform {

void TButton::Click() {
  if (OnClick) OnClick(*this);
}

std::unique_ptr<WindowPeer> TButton::CreatePeer(Backend& backend, WindowPeer* parent) {
  return backend.CreateButton(*this, *parent);
}

}  // namespace platform
