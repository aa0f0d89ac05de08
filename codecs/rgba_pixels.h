#pragma once
// Rows of RGBA pixels, as the HEIC and WebP libraries give them, laid over a background colour:
// the carried pictures have no transparency.

#include <cstddef>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/color.h"

namespace codecs {

graphics::Bitmap OverBackground(const std::uint8_t* rgba, int width, int height, std::size_t stride,
                                graphics::Color background);

}  // namespace codecs
