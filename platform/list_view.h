#pragma once
// A list of items shown as thumbnails with their captions beneath, in rows that wrap with the
// control's width. The user selects several (Shift, Ctrl) or one; OnSelectionChange runs after
// the user changed the selection, OnKeyDown for the keys pressed on the list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/control.h"

namespace platform {

struct TListItem {
  std::string Caption;
  // None until one is given: the item shows an empty square.
  std::shared_ptr<const graphics::Bitmap> Thumbnail;
};

class TListView : public TControl {
 public:
  explicit TListView(TWinControl& parent) : TControl(&parent) {}

  // The side of the square each thumbnail is drawn into. Read when the window is made.
  int ThumbnailSize() const { return FThumbnailSize; }
  void SetThumbnailSize(int value) { FThumbnailSize = value; }

  const std::vector<TListItem>& Items() const { return FItems; }
  // Replaces every item; the selection goes.
  void SetItems(std::vector<TListItem> items);
  // An index outside the items is ignored (the item may have gone meanwhile).
  void SetThumbnail(int index, std::shared_ptr<const graphics::Bitmap> thumbnail);

  // The selected items' indices, ascending.
  const std::vector<int>& Selection() const { return FSelection; }
  // Indices outside the items are dropped.
  void SetSelection(std::vector<int> indices);

  bool TabStop() const override { return true; }

  // The user changed the selection to indices.
  void UserSelected(std::vector<int> indices);
  // A key the user pressed on the list.
  void KeyDown(std::uint16_t key);
  // The user dragged the selected items and dropped them before the item at index (the
  // number of items: after the last).
  void UserDropped(int index);

  TNotifyEvent OnSelectionChange;
  TKeyEvent OnKeyDown;
  std::function<void(TObject& Sender, int DropIndex)> OnDragDrop;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  std::vector<int> Checked(std::vector<int> indices) const;

  int FThumbnailSize = 96;
  std::vector<TListItem> FItems;
  std::vector<int> FSelection;
};

}  // namespace platform
