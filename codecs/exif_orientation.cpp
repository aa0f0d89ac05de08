#include "codecs/exif_orientation.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "codecs/tiff_reader.h"

namespace codecs {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// The orientation in the TIFF structure that follows "Exif\0\0".
Orientation OrientationInTiff(std::span<const std::uint8_t> tiff) {
  if (tiff.size() < 8) return Orientation::Upright;
  bool bigEndian;
  if (tiff[0] == 'I' && tiff[1] == 'I')
    bigEndian = false;
  else if (tiff[0] == 'M' && tiff[1] == 'M')
    bigEndian = true;
  else
    return Orientation::Upright;
  const TiffReader read(tiff, bigEndian);
  if (read.U16(2) != 42) return Orientation::Upright;
  const auto directory = read.U32(4);
  if (!directory) return Orientation::Upright;
  const auto entries = read.U16(*directory);
  if (!entries) return Orientation::Upright;
  for (std::size_t i = 0; i < *entries; ++i) {
    const std::size_t entry = *directory + 2 + 12 * i;
    const auto tag = read.U16(entry);
    if (!tag) break;
    if (*tag != kOrientationTag) continue;
    if (read.U16(entry + 2) != kShortType || read.U32(entry + 4) != 1u) return Orientation::Upright;
    const auto value = read.U16(entry + 8);
    if (!value || *value < 1 || *value > 8) return Orientation::Upright;
    return static_cast<Orientation>(*value);
  }
  return Orientation::Upright;
}

// Where each pixel of the upright picture comes from in the stored one (w x h):
// x = x0 + xByX * x' + xByY * y', y = y0 + yByX * x' + yByY * y', where x0 and y0 count
// w - 1 or h - 1 when their flags say so.
struct SourceMapping {
  Orientation orientation;
  bool XFromRight;
  bool YFromBottom;
  int XByX, XByY, YByX, YByY;
};

constexpr SourceMapping kMappings[] = {
    {Orientation::Upright, false, false, 1, 0, 0, 1},
    {Orientation::Mirrored, true, false, -1, 0, 0, 1},
    {Orientation::UpsideDown, true, true, -1, 0, 0, -1},
    {Orientation::Flipped, false, true, 1, 0, 0, -1},
    {Orientation::Transposed, false, false, 0, 1, 1, 0},
    {Orientation::TurnedRight, false, true, 0, 1, -1, 0},
    {Orientation::Transversed, true, true, 0, -1, -1, 0},
    {Orientation::TurnedLeft, true, false, 0, -1, 1, 0},
};

}  // namespace

Orientation JpegOrientation(std::span<const std::uint8_t> file) {
  if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return Orientation::Upright;
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    if (file[at] != 0xFF) return Orientation::Upright;
    const std::uint8_t marker = file[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // The scan starts (or the file ends) before any EXIF block that counts.
    if (marker == 0xDA || marker == 0xD9) return Orientation::Upright;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    const std::size_t length = (std::size_t{file[at + 2]} << 8) | file[at + 3];
    if (length < 2 || file.size() - (at + 2) < length) return Orientation::Upright;
    const std::span<const std::uint8_t> segment = file.subspan(at + 4, length - 2);
    if (marker == 0xE1 && segment.size() >= 6 && std::memcmp(segment.data(), "Exif\0\0", 6) == 0)
      return OrientationInTiff(segment.subspan(6));
    at += 2 + length;
  }
  return Orientation::Upright;
}

graphics::Bitmap TurnedUpright(graphics::Bitmap picture, Orientation orientation) {
  if (orientation == Orientation::Upright || picture.Empty()) return picture;
  const SourceMapping* mapping = nullptr;
  for (const SourceMapping& row : kMappings)
    if (row.orientation == orientation) mapping = &row;
  if (!mapping) return picture;
  const int width = SwapsAxes(orientation) ? picture.Height() : picture.Width();
  const int height = SwapsAxes(orientation) ? picture.Width() : picture.Height();
  graphics::Bitmap upright(width, height, picture.Format());
  const int bytes = picture.BytesPerPixel();
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(picture.Stride());
  const int x0 = mapping->XFromRight ? picture.Width() - 1 : 0;
  const int y0 = mapping->YFromBottom ? picture.Height() - 1 : 0;
  // Moving one pixel right in the upright picture moves this far in the stored one.
  const std::ptrdiff_t stepRight = mapping->XByX * bytes + mapping->YByX * stride;
  const std::uint8_t* const origin = picture.Row(0);
  for (int y = 0; y < height; ++y) {
    const std::ptrdiff_t sourceX = x0 + mapping->XByY * y;
    const std::ptrdiff_t sourceY = y0 + mapping->YByY * y;
    const std::uint8_t* source = origin + sourceY * stride + sourceX * bytes;
    std::uint8_t* target = upright.Row(y);
    for (int x = 0; x < width; ++x, source += stepRight, target += bytes) std::memcpy(target, source, bytes);
  }
  return upright;
}

}  // namespace codecs
