/*
 * Decodes one picture file into a bitmap fitted to a box of the given width and height. The kind
 * found for the path picks the decoder; JPEG alone is given the box while decoding, the others
 * decode without it, and all five kinds then pass through the same final fitting.
 */
#include "photo_decoding.h"

#include <utility>

#include "graphics/bmp_format.h"
#include "graphics/decode_scale.h"
#include "graphics/exif_orientation.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/picture_file.h"
#include "heif_decoder.h"
#include "maker_error.h"
#include "picture_files.h"
#include "png_decoder.h"
#include "text_paths.h"
#include "webp_decoder.h"

namespace maker_window {

graphics::Bitmap DecodePhotoToFit(const std::string& path, int width, int height, graphics::Color background) {
  const auto kind = maker::KindOfPictureFile(path);
  if (!kind) throw maker::EMakerError(path + ": not a JPEG, BMP, PNG, HEIC or WebP file");
  const std::vector<std::uint8_t> file = graphics::readPictureFile(maker::SystemPath(path));
  const graphics::StretchTarget box{width, height, true};
  graphics::Bitmap picture;
  switch (*kind) {
    case maker::PictureKind::Jpeg: {
      // Stored on its side, the photo fits the box turned: it is reduced against the turned box.
      const graphics::Orientation orientation = graphics::jpegOrientation(file);
      // For a box of 400 by 300, a photo stored on its side is decoded against 300 by 400; turning
      // it swaps the sides back.
      const graphics::StretchTarget stored =
          graphics::swapsAxes(orientation) ? graphics::StretchTarget{height, width, true} : box;
      picture = graphics::turnedUpright(graphics::decodeJpeg(file, stored), orientation);
      break;
    }
    case maker::PictureKind::Bmp:
      picture = graphics::decodeBmp(file);
      break;
    case maker::PictureKind::Png:
      picture = maker::DecodePng(file, background);
      break;
    case maker::PictureKind::Heif:
      picture = maker::DecodeHeif(file, background);
      break;
    case maker::PictureKind::Webp:
      picture = maker::DecodeWebp(file, background);
      break;
  }
  // The unturned box is right here even for a turned JPEG, because the picture is already upright.
  return graphics::fittedToShownSize(std::move(picture), box);
}

}  // namespace maker_window
