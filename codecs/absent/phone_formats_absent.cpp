// The Windows maker is built without libheif and libwebp: their decoders (libde265 among them)
// have no Windows build in Debian to take them from. A HEIC or WebP photo is refused with a
// reason the user can act on, and nothing is written.

#include "common/errors.h"
#include "codecs/heif_decoder.h"
#include "codecs/webp_decoder.h"

namespace codecs {

graphics::Bitmap DecodeHeif(std::span<const std::uint8_t>, graphics::Color, int) {
  throw saver::EInvalidGraphic(
      "the Windows saver-maker reads no HEIC pictures; save the photo as JPEG first, or use the Linux saver-maker");
}

PhotoMetadata HeifMetadata(std::span<const std::uint8_t>) { return {}; }

graphics::Bitmap DecodeWebp(std::span<const std::uint8_t>, graphics::Color) {
  throw saver::EInvalidGraphic(
      "the Windows saver-maker reads no WebP pictures; save the photo as JPEG first, or use the Linux saver-maker");
}

}  // namespace codecs
