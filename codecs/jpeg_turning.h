#pragma once
// JPEG files turned upright without decoding and encoding their pixels again (libjpeg-turbo's
// lossless transform, which moves the compressed blocks), and their size as shown.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/decode_scale.h"
#include "codecs/exif_orientation.h"

namespace codecs {

// The file turned by the orientation, every extra block (the EXIF one among them) left out, so
// that nothing turns it again. None when the picture's width or height is not a whole number
// of the file's blocks in a direction the turn moves, which the transform could only trim off,
// or when the library refuses the file.
std::optional<std::vector<std::uint8_t>> TurnJpegLosslessly(std::span<const std::uint8_t> file,
                                                            Orientation orientation);

// The width and height the file's header gives, turned by its EXIF orientation; none for a file
// whose header does not read.
std::optional<graphics::PixelSize> JpegSizeAsShown(std::span<const std::uint8_t> file);

}  // namespace codecs
