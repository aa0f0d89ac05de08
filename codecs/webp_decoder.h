#pragma once
// Reading WebP photos for the maker (libwebp).

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"
#include "graphics/color.h"

namespace codecs {

// Decodes a still WebP file into a device-format bitmap, transparent parts laid over
// background. A damaged or animated file and a picture beyond the loaders' size limits throw
// EInvalidGraphic naming the reason.
graphics::Bitmap DecodeWebp(std::span<const std::uint8_t> file, graphics::Color background);

}  // namespace codecs
