#pragma once
// Renders single frames of any style at any progress from an old and a new picture, the way
// the view control composes them during a transition.

#include <cstdint>

#include "graphics/bitmap.h"

namespace render {

class FrameRenderer {
 public:
  // The frame takes the size of newPicture; oldPicture is stretched to it when the sizes
  // differ, with the same stretching copy the control uses to snapshot what it showed.
  FrameRenderer(const graphics::Bitmap& oldPicture, const graphics::Bitmap& newPicture, int step);

  int Width() const { return FOldImage.Width(); }
  int Height() const { return FOldImage.Height(); }

  // The frame for style at progress. The random generator is seeded with seed first, so a
  // frame never depends on which frames were rendered before it. The result stays valid until
  // the next call.
  const graphics::Bitmap& Render(int style, int progress, std::uint32_t seed);

 private:
  int FStep;
  graphics::Bitmap FOldImage;
  // The new image in both pixel formats, so that each style gets the one it needs.
  graphics::Bitmap FNewImageDevice;
  graphics::Bitmap FNewImage24;
  graphics::Bitmap FScreen;
};

}  // namespace render
