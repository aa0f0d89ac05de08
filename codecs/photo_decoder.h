#pragma once
// The maker's photos of every format, each read by its own decoder.

#include <cstdint>
#include <span>

#include "codecs/picture_formats.h"
#include "graphics/bitmap.h"
#include "graphics/color.h"

namespace codecs {

// Decodes the file as the format says: JPEG and BMP as they are stored (not turned by their
// EXIF orientation), PNG, HEIC and WebP upright with their transparent parts laid over
// background. The decoder's errors pass on.
graphics::Bitmap DecodePhoto(PictureFormat format, std::span<const std::uint8_t> file, graphics::Color background);

}  // namespace codecs
