#pragma once
// Reading HEIC/HEIF photos for the maker (libheif with its HEVC decoder): the primary image,
// turned and mirrored as the file's properties say.

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "graphics/picture_limits.h"
#include "codecs/photo_metadata.h"

namespace codecs {

// Decodes the file's primary image into a device-format bitmap, upright, transparent parts
// laid over background. A damaged file, a picture beyond the loaders' size limits and a
// missing HEVC decoder throw EInvalidGraphic naming the reason. maxSide bounds every image
// libheif puts together on the way (a grid of tiles states its size apart from the primary
// image's own), before it allocates it.
graphics::Bitmap DecodeHeif(std::span<const std::uint8_t> file, graphics::Color background,
                            int maxSide = graphics::kMaxPictureSide);

// What the primary image's EXIF and XMP blocks say of the photo (photo_metadata.h); nothing for
// a file libheif cannot read, and in a build without libheif.
PhotoMetadata HeifMetadata(std::span<const std::uint8_t> file);

}  // namespace codecs
