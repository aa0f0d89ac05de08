/*
 * Holds a thumbnail list's items and selection and passes changes made by code on to the window
 * peer, if there is one. The user's actions come in the other way and run the handlers. Both
 * selection paths go through Checked, so FSelection stays ascending, unique and within the items.
 */
#include "platform/list_view.h"

#include <algorithm>

namespace platform {

void TListView::SetItems(std::vector<TListItem> items) {
  FItems = std::move(items);
  FSelection.clear();
  if (Peer()) Peer()->SetListItems(FItems);
}

void TListView::SetThumbnail(int index, std::shared_ptr<const graphics::Bitmap> thumbnail) {
  if (index < 0 || index >= static_cast<int>(FItems.size())) return;
  FItems[index].Thumbnail = std::move(thumbnail);
  if (Peer()) Peer()->SetListThumbnail(index, FItems[index]);
}

void TListView::SetSelection(std::vector<int> indices) {
  FSelection = Checked(std::move(indices));
  if (Peer()) Peer()->SetSelection(FSelection);
}

void TListView::UserSelected(std::vector<int> indices) {
  std::vector<int> selection = Checked(std::move(indices));
  // Compared after Checked, so the same selection reported in another order runs no handler.
  if (selection == FSelection) return;
  FSelection = std::move(selection);
  if (OnSelectionChange) OnSelectionChange(*this);
}

void TListView::KeyDown(std::uint16_t key) {
  if (OnKeyDown) OnKeyDown(*this, key);
}

void TListView::UserDropped(int index) {
  if (FSelection.empty() || !OnDragDrop) return;
  OnDragDrop(*this, std::clamp(index, 0, static_cast<int>(FItems.size())));
}

std::vector<int> TListView::Checked(std::vector<int> indices) const {
  // With 3 items, {2, 0, 5, 2} loses the 5 here and ends as {0, 2}.
  std::erase_if(indices, [this](int index) { return index < 0 || index >= static_cast<int>(FItems.size()); });
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

std::unique_ptr<WindowPeer> TListView::CreatePeer(Backend& backend, WindowPeer* parent) {
  auto peer = backend.CreateListView(*this, *parent);
  // Items and selection may have been set before the peer existed, so it gets them now.
  peer->SetListItems(FItems);
  peer->SetSelection(FSelection);
  return peer;
}

}  // namespace platform
