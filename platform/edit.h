#pragma once
// A box of one line of text the user types. Its text is the caption; OnChange runs after every
// change the user makes.

#include "platform/control.h"

namespace platform {

class TEdit : public TControl {
 public:
  explicit TEdit(TWinControl& parent) : TControl(&parent) {}

  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& value) { SetCaption(value); }

  bool TabStop() const override { return true; }

  // The user changed the text in the window: it is taken, then OnChange runs.
  void UserChangedText(const std::string& text);

  TNotifyEvent OnChange;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;
};

}  // namespace platform
