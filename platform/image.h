#pragma once
// A picture control: shows its picture at the top left, or scaled to the control with
// Stretch. While AutoSize holds (and the control is not aligned), the control takes the
// picture's size whenever the picture changes.

#include "codecs/picture.h"
#include "platform/custom_control.h"

namespace platform {

class TImage : public TCustomControl {
 public:
  explicit TImage(TWinControl& parent);

  codecs::Picture& Picture() { return FPicture; }
  const codecs::Picture& Picture() const { return FPicture; }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);

 protected:
  void Paint() override;

 private:
  void PictureChanged();

  codecs::Picture FPicture;
  graphics::Bitmap FScaled;  // the picture scaled to the client area while Stretch holds; empty when stale
  bool FAutoSize = false;
  bool FStretch = false;
};

}  // namespace platform
