// An arbitrary file read as a WebP photo by the maker: decoded over a background colour, or
// refused with an error.

#include <webp/decode.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/errors.h"
#include "tests/fuzz/picture_fuzz.h"
#include "codecs/webp_decoder.h"

namespace {

// As for the other formats: pictures within the limits but far larger than the input are
// correct, only slow to decode under the sanitizers. The size is the one the decoder reads.
constexpr std::int64_t kMaxPixelsDecoded = 1 << 22;

bool StatesLargePicture(std::span<const std::uint8_t> file) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) return false;
  return std::int64_t{features.width} * features.height > kMaxPixelsDecoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (StatesLargePicture(file)) return 0;
  try {
    fuzz::KeepInPictureHolder(codecs::DecodeWebp(file, {16, 32, 64}));
  } catch (const saver::Exception&) {
  }
  return 0;
}
