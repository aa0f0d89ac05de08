#pragma once
// The EXIF orientation of a JPEG file: how the stored pixels must be turned to stand upright,
// as cameras and phones record it rather than turning the pixels themselves.

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"

namespace codecs {

// The EXIF orientation values: the stored picture shown upright after...
enum class Orientation : std::uint8_t {
  Upright = 1,      // nothing
  Mirrored = 2,     // a left-right mirror
  UpsideDown = 3,   // half a turn
  Flipped = 4,      // a top-bottom mirror
  Transposed = 5,   // a mirror along the diagonal from the top-left corner
  TurnedRight = 6,  // a quarter turn clockwise
  Transversed = 7,  // a mirror along the other diagonal
  TurnedLeft = 8,   // a quarter turn anticlockwise
};

// The orientation the file's EXIF block (APP1 "Exif") gives in its first image directory.
// Upright when the file has none, when the value is not one of the eight, and for data that
// does not hold together: a damaged block never refuses the picture.
Orientation JpegOrientation(std::span<const std::uint8_t> file);

// Orientations that make the stored width the upright height.
inline bool SwapsAxes(Orientation orientation) { return static_cast<int>(orientation) >= 5; }

// The picture turned upright (same pixel format); an upright one is returned as it is.
graphics::Bitmap TurnedUpright(graphics::Bitmap picture, Orientation orientation);

}  // namespace codecs
