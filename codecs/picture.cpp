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

namespace graphics {
namespace {

using ShownAt = std::optional<StretchTarget>;

struct PictureKind {
  const char* extension;  // lower case, with the dot
  Bitmap (*decode)(std::span<const std::uint8_t> file, const ShownAt& shownAt);
  bool mayCarryExif;  // turned upright by its EXIF orientation
};

// Bitmaps are stored whole: nothing to gain from a target.
Bitmap decodeWholeBmp(std::span<const std::uint8_t> file, const ShownAt&) { return decodeBmp(file); }

const PictureKind kPictureKinds[] = {
    {".jpg", decodeJpeg, true},
    {".jpeg", decodeJpeg, true},
    {".bmp", decodeWholeBmp, false},
};

// The extension of the last path component, with its dot, or "" when it has none.
std::string extensionOf(const std::string& path) {
  const std::size_t nameStart = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return "";
  return path.substr(dot);
}

const PictureKind& kindFor(const std::string& path) {
  const std::string extension = extensionOf(path);
  const std::string key = saver::Lowercase(extension);
  for (const auto& kind : kPictureKinds) {
    if (key == kind.extension) return kind;
  }
  throw saver::EInvalidGraphic("Unknown picture file extension (" + extension + ")");
}

// The orientation is applied here, after whichever decoder the build has: the decoder sees the
// stored picture, so a picture stored on its side is decoded for a target turned the same way.
Bitmap decodeAs(const PictureKind& kind, std::span<const std::uint8_t> file, const ShownAt& shownAt) {
  try {
    const Orientation orientation = kind.mayCarryExif ? jpegOrientation(file) : Orientation::Upright;
    ShownAt storedShownAt = shownAt;
    if (shownAt && swapsAxes(orientation))
      storedShownAt = StretchTarget{shownAt->height, shownAt->width, shownAt->keepAspect};
    Bitmap decoded = turnedUpright(kind.decode(file, storedShownAt), orientation);
    if (!shownAt) return decoded;
    return fittedToShownSize(std::move(decoded), *shownAt);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
}

}  // namespace

Bitmap loadPictureFile(const std::string& path, const ShownAt& shownAt) {
  const PictureKind& kind = kindFor(path);
  std::vector<std::uint8_t> file;
  try {
    file = readPictureFile(path);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  return decodeAs(kind, file, shownAt);
}

Bitmap decodePictureFile(const std::string& path, std::span<const std::uint8_t> file, const ShownAt& shownAt) {
  return decodeAs(kindFor(path), file, shownAt);
}

void Picture::setGraphic(Bitmap bitmap) {
  graphic_ = std::move(bitmap);
  changed();
}

void Picture::assign(const Picture& other) {
  if (&other == this) return;
  if (other.graphic_) {
    graphic_ = other.graphic_->clone();
  } else {
    graphic_.reset();
  }
  changed();
}

void Picture::clear() {
  graphic_.reset();
  changed();
}

void Picture::LoadFromFile(const std::string& path) {
  // Decoded into a local first, so that a failure leaves the current picture in place.
  setGraphic(loadPictureFile(path));
}

void Picture::changed() {
  if (OnChange) OnChange();
}

}  // namespace graphics
