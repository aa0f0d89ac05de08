#pragma once
// JPEG decoding. Natively libjpeg-turbo does the work (native/), in the Windows build the
// Windows Imaging Component (win32/); both give the same result type and errors.

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"

namespace graphics {

// Decodes a whole JPEG file (colour, grayscale or CMYK) into a device-format bitmap. A corrupt,
// truncated or unsupported file throws EInvalidGraphic with the decoder's reason; a picture
// beyond the size limits is refused from its header, before its pixels are allocated.
Bitmap decodeJpeg(std::span<const std::uint8_t> file);

}  // namespace graphics
