#include "platform/image.h"

#include "graphics/canvas.h"

namespace platform {

TImage::TImage(TWinControl& parent) : TCustomControl(parent) {
  FPicture.OnChange = [this] { PictureChanged(); };
}

void TImage::SetAutoSize(bool value) {
  FAutoSize = value;
  if (FAutoSize) PictureChanged();
}

void TImage::SetStretch(bool value) {
  if (value == FStretch) return;
  FStretch = value;
  Invalidate();
}

void TImage::PictureChanged() {
  FScaled = graphics::Bitmap();
  if (FAutoSize && Align() == TAlign::alNone && FPicture.HasGraphic())
    SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
  Invalidate();
}

// What the picture leaves uncovered shows the control's colour, from the erase before.
void TImage::Paint() {
  const graphics::Bitmap* graphic = FPicture.Graphic();
  if (!graphic || graphic->Empty()) return;
  if (!FStretch) {
    Canvas().Draw(0, 0, *graphic);
    return;
  }
  if (ClientWidth() <= 0 || ClientHeight() <= 0) return;
  // Scaled once for each picture and size: a window repaints far more often than it changes.
  if (FScaled.Width() != ClientWidth() || FScaled.Height() != ClientHeight()) {
    FScaled = graphics::Bitmap(ClientWidth(), ClientHeight());
    graphics::Canvas(FScaled).SmoothStretchDraw(ClientRect(), *graphic);
  }
  Canvas().Draw(0, 0, FScaled);
}

}  // namespace platform
