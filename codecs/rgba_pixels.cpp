/*
 * Composites RGBA rows over an opaque background colour, pixel by pixel, into a bitmap of
 * four-byte blue-green-red pixels.
 */
#include "codecs/rgba_pixels.h"

namespace codecs {
namespace {

// Adding 127 rounds to nearest: over 200, under 0 and alpha 103 give 20727 / 255 = 81, where plain
// division gives 80.
std::uint8_t Blend(unsigned over, unsigned under, unsigned alpha) {
  return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

graphics::Bitmap OverBackground(const std::uint8_t* rgba, int width, int height, std::size_t stride,
                                graphics::Color background) {
  graphics::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = rgba + static_cast<std::size_t>(y) * stride;
    std::uint8_t* target = bitmap.Row(y);
    for (int x = 0; x < width; ++x, source += 4, target += 4) {
      const unsigned alpha = source[3];
      target[0] = Blend(source[2], background.Blue, alpha);
      target[1] = Blend(source[1], background.Green, alpha);
      target[2] = Blend(source[0], background.Red, alpha);
      target[3] = 0;
    }
  }
  return bitmap;
}

}  // namespace codecs
