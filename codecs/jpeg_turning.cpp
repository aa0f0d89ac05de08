/*
 * Turns a JPEG upright through TurboJPEG's block transform, or works out its upright size from the
 * header alone. kTransforms maps an orientation to the library's operation. Library failures,
 * empty input and an orientation without a row come back as nullopt, not as exceptions.
 */
#include "codecs/jpeg_turning.h"

#include <turbojpeg.h>

#include <memory>

namespace codecs {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboHandle = std::unique_ptr<void, HandleCloser>;

struct BufferFreer {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

struct TransformRow {
  Orientation orientation;
  int Operation;
};

// The turn that brings each stored orientation upright.
constexpr TransformRow kTransforms[] = {
    {Orientation::Mirrored, TJXOP_HFLIP},         {Orientation::UpsideDown, TJXOP_ROT180},
    {Orientation::Flipped, TJXOP_VFLIP},          {Orientation::Transposed, TJXOP_TRANSPOSE},
    {Orientation::TurnedRight, TJXOP_ROT90},      {Orientation::Transversed, TJXOP_TRANSVERSE},
    {Orientation::TurnedLeft, TJXOP_ROT270},
};

}  // namespace

std::optional<std::vector<std::uint8_t>> TurnJpegLosslessly(std::span<const std::uint8_t> file,
                                                             Orientation orientation) {
  const TransformRow* row = nullptr;
  for (const TransformRow& candidate : kTransforms)
    if (candidate.orientation == orientation) row = &candidate;
  // Upright has no row, so a picture that needs no turn also gives nullopt.
  if (!row || file.empty()) return std::nullopt;
  const TurboHandle handle(tjInitTransform());
  if (!handle) return std::nullopt;
  tjtransform transform{};
  transform.op = row->Operation;
  // With the perfect option the call fails instead of leaving partial edge blocks unturned: with
  // blocks 16 pixels wide, a width of 100 (6 x 16 + 4) cannot be mirrored, while 96 can.
  transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE;
  unsigned char* output = nullptr;
  unsigned long outputSize = 0;
  const int result = tjTransform(handle.get(), file.data(), file.size(), 1, &output, &outputSize, &transform, 0);
  // Owned before the result is looked at, so that a buffer left by a failed call is freed too.
  const std::unique_ptr<unsigned char, BufferFreer> owned(output);
  if (result != 0 || !output) return std::nullopt;
  return std::vector<std::uint8_t>(output, output + outputSize);
}

std::optional<graphics::PixelSize> JpegSizeAsShown(std::span<const std::uint8_t> file) {
  const TurboHandle handle(tjInitDecompress());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (!handle || file.empty() ||
      tjDecompressHeader3(handle.get(), file.data(), file.size(), &width, &height, &subsampling, &colorspace) != 0)
    return std::nullopt;
  // Bytes that end before the frame's header read as tables alone, of no size.
  if (width <= 0 || height <= 0) return std::nullopt;
  // A stored 4000 x 3000 with TurnedRight (6, so at least 5) is reported as 3000 x 4000.
  if (SwapsAxes(JpegOrientation(file))) return graphics::PixelSize{height, width};
  return graphics::PixelSize{width, height};
}

}  // namespace codecs
