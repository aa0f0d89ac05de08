#pragma once
// Pictures for the benchmarks: made in memory, so that a benchmark needs no files, and busy
// enough (gradients and stripes) that no effect can take a short cut on uniform colour.

#include <cstdint>

#include "graphics/bitmap.h"

namespace bench {

inline graphics::Bitmap MakeTestPicture(int width, int height, int seed, graphics::PixelFormat format) {
  graphics::Bitmap picture(width, height, format);
  const int bytesPerPixel = picture.BytesPerPixel();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* pixel = picture.Row(y);
    for (int x = 0; x < width; ++x, pixel += bytesPerPixel) {
      pixel[0] = static_cast<std::uint8_t>((x * 255) / width + seed * 40);
      pixel[1] = static_cast<std::uint8_t>((y * 255) / height);
      pixel[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) * 128 + seed * 60);
    }
  }
  return picture;
}

}  // namespace bench
