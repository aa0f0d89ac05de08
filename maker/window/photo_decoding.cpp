#include "maker/window/photo_decoding.h"

#include <utility>

#include "graphics/decode_scale.h"
#include "codecs/picture.h"
#include "codecs/picture_file.h"
#include "codecs/heif_decoder.h"
#include "maker/core/maker_error.h"
#include "maker/core/picture_files.h"
#include "codecs/png_decoder.h"
#include "maker/core/text_paths.h"
#include "codecs/webp_decoder.h"

namespace maker_window {

graphics::Bitmap DecodePhotoToFit(const std::string& path, int width, int height, graphics::Color background) {
  const auto kind = maker::KindOfPictureFile(path);
  if (!kind) throw maker::EMakerError(path + ": not a JPEG, BMP, PNG, HEIC or WebP file");
  const graphics::StretchTarget box{width, height, true};
  // JPEG and BMP as the show loads them: upright, a JPEG decoded reduced for the box.
  if (*kind == maker::PictureKind::Jpeg || *kind == maker::PictureKind::Bmp) {
    return codecs::LoadPictureFile(maker::SystemPath(path), box);
  }
  const std::vector<std::uint8_t> file = codecs::ReadPictureFile(maker::SystemPath(path));
  graphics::Bitmap picture;
  switch (*kind) {
    case maker::PictureKind::Png:
      picture = codecs::DecodePng(file, background);
      break;
    case maker::PictureKind::Heif:
      picture = codecs::DecodeHeif(file, background);
      break;
    case maker::PictureKind::Webp:
      picture = codecs::DecodeWebp(file, background);
      break;
    case maker::PictureKind::Jpeg:
    case maker::PictureKind::Bmp:
      break;
  }
  return graphics::fittedToShownSize(std::move(picture), box);
}

}  // namespace maker_window
