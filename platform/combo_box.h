#pragma once
// A drop-down list to pick one of its items from; typing a letter in it jumps to the next item
// that starts with it. ItemIndex is -1 while none is picked. OnChange runs after the user picked.

#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

class TComboBox : public TControl {
 public:
  explicit TComboBox(TWinControl& parent) : TControl(&parent) {}

  const std::vector<std::string>& Items() const { return FItems; }
  // The pick goes (ItemIndex -1).
  void SetItems(std::vector<std::string> items);

  int ItemIndex() const { return FItemIndex; }
  // An index outside the items picks none.
  void SetItemIndex(int value);
  // The picked item's text; empty when none is picked.
  std::string Text() const;

  // The width of the opened list, for items longer than the box is wide; 0: the box's width.
  int DroppedWidth() const { return FDroppedWidth; }
  void SetDroppedWidth(int value);

  bool TabStop() const override { return true; }

  // The user picked the item at index.
  void UserPicked(int index);

  TNotifyEvent OnChange;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  std::vector<std::string> FItems;
  int FItemIndex = -1;
  int FDroppedWidth = 0;
};

}  // namespace platform
