#include "codecs/picture.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <span>
#include <vector>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "codecs/exif_orientation.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture_file.h"
#include "codecs/picture_formats.h"
#include "common/text_case.h"

namespace codecs {
namespace {

using ShownAt = std::optional<graphics::StretchTarget>;

// The extension of the last path component, with its dot, or "" when it has none.
std::string ExtensionOf(const std::string& path) {
  const std::size_t nameStart = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return "";
  return path.substr(dot);
}

// The formats the show reads: the other rows of the table are the maker's alone.
PictureFormat ShownFormatFor(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  const PictureFormatRow* row = PictureFormatOfExtension(extension);
  if (!row || !row->ShownByScreensaver) {
    throw saver::EInvalidGraphic("Unknown picture file extension (" + extension + ")");
  }
  return row->Format;
}

// A JPEG file may carry an EXIF orientation and is decoded reduced for a target; a bitmap is
// stored whole and upright, with nothing to gain from a target.
graphics::Bitmap DecodeStored(PictureFormat format, std::span<const std::uint8_t> file, const ShownAt& shownAt) {
  if (format == PictureFormat::Jpeg) return DecodeJpeg(file, shownAt);
  return DecodeBmp(file);
}

// The orientation is applied here, after whichever decoder the build has: the decoder sees the
// stored picture, so a picture stored on its side is decoded for a target turned the same way.
graphics::Bitmap DecodeAs(PictureFormat format, std::span<const std::uint8_t> file, const ShownAt& shownAt) {
  try {
    const Orientation orientation = format == PictureFormat::Jpeg ? JpegOrientation(file) : Orientation::Upright;
    ShownAt storedShownAt = shownAt;
    if (shownAt && SwapsAxes(orientation))
      storedShownAt = graphics::StretchTarget{shownAt->Height, shownAt->Width, shownAt->KeepAspect};
    graphics::Bitmap decoded = TurnedUpright(DecodeStored(format, file, storedShownAt), orientation);
    if (!shownAt) return decoded;
    return graphics::FittedToShownSize(std::move(decoded), *shownAt);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
}

}  // namespace

graphics::Bitmap LoadPictureFile(const std::string& path, const ShownAt& shownAt) {
  const PictureFormat format = ShownFormatFor(path);
  std::vector<std::uint8_t> file;
  try {
    file = ReadPictureFile(path);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  return DecodeAs(format, file, shownAt);
}

graphics::Bitmap DecodePictureFile(const std::string& path, std::span<const std::uint8_t> file,
                                   const ShownAt& shownAt) {
  return DecodeAs(ShownFormatFor(path), file, shownAt);
}

void Picture::SetGraphic(graphics::Bitmap bitmap) {
  FGraphic = std::move(bitmap);
  Changed();
}

void Picture::Assign(const Picture& other) {
  if (&other == this) return;
  if (other.FGraphic) {
    FGraphic = other.FGraphic->Clone();
  } else {
    FGraphic.reset();
  }
  Changed();
}

void Picture::Clear() {
  FGraphic.reset();
  Changed();
}

void Picture::LoadFromFile(const std::string& path) {
  // Decoded into a local first, so that a failure leaves the current picture in place.
  SetGraphic(LoadPictureFile(path));
}

void Picture::Changed() {
  if (OnChange) OnChange();
}

}  // namespace codecs
