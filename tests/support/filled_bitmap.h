#pragma once
// Pictures of one colour, for tests that need pictures but not their content.

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/color.h"

namespace test_support {

inline graphics::Bitmap Filled(int width, int height, graphics::Color color,
                               graphics::PixelFormat format = graphics::PixelFormat::Device32) {
  graphics::Bitmap bitmap(width, height, format);
  graphics::Canvas(bitmap).Fill({0, 0, width, height}, color);
  return bitmap;
}

}  // namespace test_support
