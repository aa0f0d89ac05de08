#pragma once
// Writing pictures as JPEG files (libjpeg-turbo) for the screensaver to carry.

#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"

namespace codecs {

inline constexpr int kDefaultJpegQuality = 90;

// The bytes of a baseline colour JPEG file of the bitmap (either pixel format), at quality
// 1..100. Throws EInvalidGraphic when the library fails or the bitmap is empty.
std::vector<std::uint8_t> EncodeJpeg(const graphics::Bitmap& bitmap, int quality);

}  // namespace codecs
