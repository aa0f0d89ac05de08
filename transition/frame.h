#pragma once
// One frame of a transition: what goes in, and the procedure that composes it.

#include <cstdint>
#include <functional>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "transition/show_style.h"

namespace transition {

// Sender is left to the caller (it binds the control); Picture is the new image, Screen the frame.
using CustomDrawEvent = std::function<void(graphics::Bitmap& picture, graphics::Bitmap& screen)>;

// Everything a frame reads and writes. The view control fills it from its own fields; the
// frame renderer fills it from two pictures. Unassigned handlers are skipped.
struct FrameInputs {
  const graphics::Bitmap* OldImage = nullptr;
  graphics::Bitmap* NewImage = nullptr;  // handlers receive it writable, as the platform does
  graphics::Bitmap* Screen = nullptr;
  std::uint8_t Progress = 0;  // 0..100; style 0 without a custom handler sets it to 100
  TShowStyle Style = 51;
  std::uint16_t Step = 4;     // 1..100
  CustomDrawEvent OnBeforeNewFrame;
  CustomDrawEvent OnCustomDraw;
  CustomDrawEvent OnAfterNewFrame;
  // Marks a rectangle of the picture (in Screen coordinates) for repainting.
  std::function<void(const graphics::Rect&)> InvalidatePicRect;
};

// Rebuilds frame.Screen for frame.Progress from the old and the new image in frame.Style. The
// caller updates the window afterwards (unless it is painting) and rereads Progress.
void DrawFrame(FrameInputs& frame);

}  // namespace transition
