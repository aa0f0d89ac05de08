#pragma once
// A line of text. While AutoSize holds, the label takes the size of its text in its font.

#include "platform/control.h"

namespace platform {

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl& parent);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;
  void CaptionChanged() override;
  void FontChanged() override;

 private:
  void AdjustSize();

  bool FAutoSize = true;
};

}  // namespace platform
