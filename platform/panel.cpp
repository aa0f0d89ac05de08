/*
 * Remembers the panel's colour, forwards it to the peer when there is one, and creates that peer.
 */
#include "platform/panel.h"

namespace platform {

void TPanel::SetColor(const TColor& value) {
  FColor = value;
  if (Peer()) Peer()->SetColor(value);
}

void TPanel::Click() {
  if (OnClick) OnClick(*this);
}

std::unique_ptr<WindowPeer> TPanel::CreatePeer(Backend& backend, WindowPeer* parent) {
  return backend.CreatePanel(*this, *parent);
}

}  // namespace platform
