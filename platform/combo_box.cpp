/*
 * Keeps the items, the pick and the list width in the object and mirrors them to the native window
 * once there is one, so they can be set before it exists. FItemIndex is either -1 or a valid
 * index, which Text relies on when it indexes the items.
 */
#include "platform/combo_box.h"

namespace platform {

void TComboBox::SetItems(std::vector<std::string> items) {
  FItems = std::move(items);
  // The old index could lie past the end of the new list.
  FItemIndex = -1;
  if (Peer()) Peer()->SetItems(FItems);
}

void TComboBox::SetItemIndex(int value) {
  // With three items, 3 becomes -1 just as -5 does.
  if (value < 0 || value >= static_cast<int>(FItems.size())) value = -1;
  FItemIndex = value;
  if (Peer()) Peer()->SetItemIndex(value);
}

std::string TComboBox::Text() const { return FItemIndex < 0 ? std::string() : FItems[FItemIndex]; }

void TComboBox::UserPicked(int index) {
  if (index < 0 || index >= static_cast<int>(FItems.size())) return;
  // The peer is not told, since the pick came from the user; unlike SetItemIndex, this runs
  // OnChange.
  FItemIndex = index;
  if (OnChange) OnChange(*this);
}

void TComboBox::SetDroppedWidth(int value) {
  FDroppedWidth = value;
  if (Peer()) Peer()->SetDroppedWidth(value);
}

std::unique_ptr<WindowPeer> TComboBox::CreatePeer(Backend& backend, WindowPeer* parent) {
  auto peer = backend.CreateComboBox(*this, *parent);
  // The items go first because the index refers to them.
  peer->SetItems(FItems);
  peer->SetItemIndex(FItemIndex);
  if (FDroppedWidth > 0) peer->SetDroppedWidth(FDroppedWidth);
  return peer;
}

}  // namespace platform
