// An arbitrary file read as a HEIC photo by the maker: its primary image decoded upright over a
// background colour, or refused with an error.

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/errors.h"
#include "codecs/heif_decoder.h"
#include "tests/fuzz/picture_fuzz.h"

namespace {

// A file of a few hundred bytes may state a picture (or a grid of tiles) of a hundred million
// pixels within the limits; decoding it is correct, only slow under the sanitizers, and would
// stall the run. Larger images are refused by libheif before it allocates them, as the maker's
// limit refuses those beyond 16384 on a side.
constexpr int kMaxSideDecoded = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  try {
    fuzz::KeepInPictureHolder(codecs::DecodeHeif(file, {16, 32, 64}, kMaxSideDecoded));
  } catch (const saver::Exception&) {
  }
  return 0;
}
