/*
 * Limits progress to a valid range and mirrors it to the peer.
 */
#include "platform/progress_bar.h"

#include <algorithm>

namespace platform {

void TProgressBar::SetProgress(int position, int max) {
  FMax = std::max(max, 1);
  FPosition = std::clamp(position, 0, FMax);
  if (Peer()) Peer()->SetProgress(FPosition, FMax);
}

std::unique_ptr<WindowPeer> TProgressBar::CreatePeer(Backend& backend, WindowPeer* parent) {
  auto peer = backend.CreateProgressBar(*this, *parent);
  // Progress set before the peer existed reached only the fields.
  peer->SetProgress(FPosition, FMax);
  return peer;
}

}  // namespace platform
