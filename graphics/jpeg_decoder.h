#pragma once
// JPEG decoding. Natively libjpeg-turbo does the work (native/), in the Windows build the
// Windows Imaging Component (win32/); both give the same result type and errors.

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/bitmap.h"
#include "graphics/decode_scale.h"

namespace graphics {

// Decodes a whole JPEG file (colour, grayscale or CMYK) into a device-format bitmap. A corrupt,
// truncated or unsupported file throws EInvalidGraphic with the decoder's reason; a picture
// beyond the size limits is refused from its header, before its pixels are allocated. The
// limits apply to the size the file stores, also when the picture is decoded smaller.
//
// With a target, a picture much larger than it is shown is decoded at the reduction
// reductionFor allows (its width and height divided, rounding up), where the decoder can scale
// while it decodes; otherwise, and for the parts of a file the decoder cannot scale, whole.
Bitmap decodeJpeg(std::span<const std::uint8_t> file, const std::optional<StretchTarget>& shownAt = std::nullopt);

}  // namespace graphics
