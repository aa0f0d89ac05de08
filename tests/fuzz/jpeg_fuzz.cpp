// An arbitrary file decoded as a ".jpg" picture: whole and turned by its EXIF orientation, and,
// when that succeeds, again at the largest reduction, as for a picture shown in a much smaller
// area.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "codecs/exif_orientation.h"
#include "codecs/jpeg_decoder.h"
#include "tests/fuzz/picture_fuzz.h"

namespace {

// libjpeg decodes a truncated file to its full stated size, filling in what is missing, so a
// file of a hundred bytes may stand for a picture of a hundred million pixels within the
// limits. Such a picture is correct, only slow to decode (seconds under the sanitizers), and
// would stall the run; sizes beyond the limits still reach the decoder, which refuses them from
// the header. The size is taken from the first frame header, as the decoder takes it.
constexpr std::uint64_t kMaxPixelsDecoded = 1u << 20;

bool StatesLargePictureWithinLimits(std::span<const std::uint8_t> file) {
  for (std::size_t k = 0; k + 8 < file.size(); ++k) {
    const std::uint8_t marker = file[k + 1];
    const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (file[k] != 0xFF || !frameHeader) continue;
    const std::uint64_t height = (file[k + 5] << 8) | file[k + 6];
    const std::uint64_t width = (file[k + 7] << 8) | file[k + 8];
    return width * height > kMaxPixelsDecoded && width <= graphics::kMaxPictureSide &&
           height <= graphics::kMaxPictureSide && width * height <= graphics::kMaxPicturePixels;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (StatesLargePictureWithinLimits(file)) return 0;
  graphics::Bitmap whole;
  try {
    whole = codecs::DecodeJpeg(file);
  } catch (const saver::Exception&) {
    return 0;
  }
  const int width = whole.Width();
  const int height = whole.Height();
  // Turned upright by the file's EXIF orientation, as the picture holder does.
  const codecs::Orientation orientation = codecs::JpegOrientation(file);
  graphics::Bitmap upright = codecs::TurnedUpright(std::move(whole), orientation);
  const bool swapped = codecs::SwapsAxes(orientation);
  fuzz::Expect(upright.Width() == (swapped ? height : width) && upright.Height() == (swapped ? width : height),
               "a picture turned to " + std::to_string(upright.Width()) + " x " + std::to_string(upright.Height()));
  fuzz::KeepInPictureHolder(std::move(upright));

  const graphics::StretchTarget tiny{1, 1, false};
  const int reduction = graphics::ReductionFor(width, height, tiny);
  graphics::Bitmap reduced;
  fuzz::Refusing([&] { reduced = codecs::DecodeJpeg(file, tiny); });
  if (reduced.Empty()) return 0;
  fuzz::Expect(reduced.Width() <= width && reduced.Height() <= height &&
                   reduced.Width() >= (width + reduction - 1) / reduction &&
                   reduced.Height() >= (height + reduction - 1) / reduction,
               "a reduced picture of " + std::to_string(reduced.Width()) + " x " + std::to_string(reduced.Height()) +
                   " from " + std::to_string(width) + " x " + std::to_string(height));
  fuzz::gSink = fuzz::TouchEveryPixel(reduced);
  return 0;
}
