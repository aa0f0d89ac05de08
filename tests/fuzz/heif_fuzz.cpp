// An arbitrary file read as a HEIC photo by the maker: its primary image decoded upright over a
// background colour, or refused with an error.

#include <libheif/heif.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "common/errors.h"
#include "heif_decoder.h"
#include "picture_fuzz.h"

namespace {

// A file of a few hundred bytes may state a picture of a hundred million pixels within the
// limits; decoding it is correct, only slow under the sanitizers, and would stall the run. The
// size is taken as the decoder takes it, from the primary image's properties.
constexpr std::int64_t kMaxPixelsDecoded = 1 << 22;

bool StatesLargePicture(std::span<const std::uint8_t> file) {
  struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
  };
  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context || file.size() > static_cast<std::size_t>(INT_MAX)) return false;
  if (heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(), nullptr).code != heif_error_Ok)
    return false;
  heif_image_handle* handle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok) return false;
  const std::int64_t pixels =
      std::int64_t{heif_image_handle_get_width(handle)} * heif_image_handle_get_height(handle);
  heif_image_handle_release(handle);
  return pixels > kMaxPixelsDecoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (StatesLargePicture(file)) return 0;
  try {
    fuzz::KeepInPictureHolder(maker::DecodeHeif(file, {16, 32, 64}));
  } catch (const saver::Exception&) {
  }
  return 0;
}
