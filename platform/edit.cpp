#include "platform/edit.h"

namespace platform {

void TEdit::UserChangedText(const std::string& text) {
  // The window shows the text already; the peer is told nothing new.
  SetCaption(text);
  if (OnChange) OnChange(*this);
}

void TEdit::UserLeft() {
  if (OnExit) OnExit(*this);
}

void TEdit::SelectAll() {
  if (Peer()) Peer()->SelectAllText();
}

std::unique_ptr<WindowPeer> TEdit::CreatePeer(Backend& backend, WindowPeer* parent) {
  return backend.CreateEdit(*this, *parent);
}

}  // namespace platform
