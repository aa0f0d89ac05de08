#pragma once
// A rectangular area that holds other controls, framed by up to two bevels, with its caption
// centred in its font. A click on it runs OnClick.

#include "platform/control.h"

namespace platform {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl& parent) : TWinControl(&parent) {}

  // Read when the window is made: set them while the form is being built.
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value) { FBevelOuter = value; }
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value) { FBevelInner = value; }

  const TColor& Color() const { return FColor; }
  void SetColor(const TColor& value);

  // What a click does: runs OnClick.
  virtual void Click();

  TNotifyEvent OnClick;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  TColor FColor = clBtnFace;
};

}  // namespace platform
