/*
 * Hands a photo's bytes to the decoder of its format. JPEG is decoded without a target size, hence
 * whole, and neither JPEG nor BMP takes the background.
 */
#include "codecs/photo_decoder.h"

#include "codecs/bmp_format.h"
#include "codecs/heif_decoder.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/png_decoder.h"
#include "codecs/webp_decoder.h"

namespace codecs {

graphics::Bitmap DecodePhoto(PictureFormat format, std::span<const std::uint8_t> file, graphics::Color background) {
  switch (format) {
    case PictureFormat::Jpeg:
      return DecodeJpeg(file);
    case PictureFormat::Bmp:
      return DecodeBmp(file);
    case PictureFormat::Png:
      return DecodePng(file, background);
    case PictureFormat::Heif:
      return DecodeHeif(file, background);
    case PictureFormat::Webp:
      return DecodeWebp(file, background);
  }
  // Reached only by a value outside the cases above, which gives a default-made bitmap, not an
  // exception.
  return {};
}

}  // namespace codecs
