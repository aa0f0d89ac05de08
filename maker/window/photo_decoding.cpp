/*
 * Turns a picture path into a bitmap that fits a box, taking one of two decoding routes according
 * to the format row found for the path.
 */
#include "maker/window/photo_decoding.h"

#include <utility>

#include "graphics/decode_scale.h"
#include "codecs/picture.h"
#include "codecs/picture_file.h"
#include "codecs/photo_decoder.h"
#include "maker/core/maker_error.h"
#include "maker/core/picture_files.h"
#include "maker/core/text_paths.h"

namespace maker_window {

graphics::Bitmap DecodePhotoToFit(const std::string& path, int width, int height, graphics::Color background) {
  const codecs::PictureFormatRow* format = maker::FormatOfPictureFile(path);
  if (!format) {
    throw maker::EMakerError(path + ": not a " + codecs::PictureFormatNames(codecs::EveryPictureFormat, " or ") +
                             " file");
  }
  const graphics::StretchTarget box{width, height, true};
  // The formats the show reads as the show loads them: upright, a JPEG decoded reduced for the box.
  if (format->ShownByScreensaver) {
    // The background is not used on this route; only DecodePhoto below is given it.
    return codecs::LoadPictureFile(maker::SystemPath(path), box);
  }
  // DecodePhoto is not told of the box, so fitting the picture is a separate step after it.
  const std::vector<std::uint8_t> file = codecs::ReadPictureFile(maker::SystemPath(path));
  return graphics::FittedToShownSize(codecs::DecodePhoto(format->Format, file, background), box);
}

}  // namespace maker_window
