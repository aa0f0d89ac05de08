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
#include "common/text_case.h"

namespace codecs {
namespace {

using ShownAt = std::optional<graphics::StretchTarget>;

struct PictureKind {
  const char* extension;  // lower case, with the dot
  graphics::Bitmap (*decode)(std::span<const std::uint8_t> file, const ShownAt& shownAt);
  bool mayCarryExif;  // turned upright by its EXIF orientation
};

// Bitmaps are stored whole: nothing to gain from a target.
graphics::Bitmap DecodeWholeBmp(std::span<const std::uint8_t> file, const ShownAt&) { return DecodeBmp(file); }

const PictureKind kPictureKinds[] = {
    {".jpg", DecodeJpeg, true},
    {".jpeg", DecodeJpeg, true},
    {".bmp", DecodeWholeBmp, false},
};

// The extension of the last path component, with its dot, or "" when it has none.
std::string ExtensionOf(const std::string& path) {
  const std::size_t nameStart = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return "";
  return path.substr(dot);
}

const PictureKind& KindFor(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  const std::string key = saver::Lowercase(extension);
  for (const auto& kind : kPictureKinds) {
    if (key == kind.extension) return kind;
  }
  throw saver::EInvalidGraphic("Unknown picture file extension (" + extension + ")");
}

// The orientation is applied here, after whichever decoder the build has: the decoder sees the
// stored picture, so a picture stored on its side is decoded for a target turned the same way.
graphics::Bitmap DecodeAs(const PictureKind& kind, std::span<const std::uint8_t> file, const ShownAt& shownAt) {
  try {
    const Orientation orientation = kind.mayCarryExif ? JpegOrientation(file) : Orientation::Upright;
    ShownAt storedShownAt = shownAt;
    if (shownAt && SwapsAxes(orientation))
      storedShownAt = graphics::StretchTarget{shownAt->height, shownAt->width, shownAt->keepAspect};
    graphics::Bitmap decoded = TurnedUpright(kind.decode(file, storedShownAt), orientation);
    if (!shownAt) return decoded;
    return graphics::fittedToShownSize(std::move(decoded), *shownAt);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
}

}  // namespace

graphics::Bitmap LoadPictureFile(const std::string& path, const ShownAt& shownAt) {
  const PictureKind& kind = KindFor(path);
  std::vector<std::uint8_t> file;
  try {
    file = ReadPictureFile(path);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  return DecodeAs(kind, file, shownAt);
}

graphics::Bitmap DecodePictureFile(const std::string& path, std::span<const std::uint8_t> file,
                                   const ShownAt& shownAt) {
  return DecodeAs(KindFor(path), file, shownAt);
}

void Picture::SetGraphic(graphics::Bitmap bitmap) {
  graphic_ = std::move(bitmap);
  Changed();
}

void Picture::Assign(const Picture& other) {
  if (&other == this) return;
  if (other.graphic_) {
    graphic_ = other.graphic_->clone();
  } else {
    graphic_.reset();
  }
  Changed();
}

void Picture::Clear() {
  graphic_.reset();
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
