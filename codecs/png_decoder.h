#pragma once
// Reading PNG pictures for the maker (libpng); the screensaver itself carries no PNG.

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"
#include "graphics/color.h"

namespace codecs {

// Decodes a whole PNG file into a device-format bitmap. Transparent parts are laid over
// background, since the carried pictures have no transparency. A damaged file throws
// EInvalidGraphic with libpng's reason; a picture beyond the loaders' size limits is refused
// from its header.
graphics::Bitmap DecodePng(std::span<const std::uint8_t> file, graphics::Color background);

}  // namespace codecs
