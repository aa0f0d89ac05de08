#pragma once
// JPEG decoding with libjpeg-turbo, the same version in every build, so the Windows programs
// show the pixels the native tests check.

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/bitmap.h"
#include "graphics/decode_scale.h"

namespace codecs {

// Decodes a whole JPEG file (colour, grayscale or CMYK) into a device-format bitmap. A corrupt,
// truncated or unsupported file throws EInvalidGraphic with the decoder's reason; a picture
// beyond the size limits is refused from its header, before its pixels are allocated. The
// limits apply to the size it is decoded at (picture_limits.h).
//
// With a target, a picture much larger than it is shown is decoded at the reduction
// ReductionFor allows (its width and height divided, rounding up); otherwise whole.
graphics::Bitmap DecodeJpeg(std::span<const std::uint8_t> file,
                            const std::optional<graphics::StretchTarget>& shownAt = std::nullopt);

}  // namespace codecs
