#include "graphics/picture_limits.h"

#include <string>

#include "common/errors.h"

namespace graphics {

void checkPictureSize(std::int64_t width, std::int64_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    throw saver::EInvalidGraphic("Picture too large (" + size + "; the limit is " +
                                 std::to_string(kMaxPictureSide) + " on a side)");
  }
  if (width > 0 && height > 0 && static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPicturePixels) {
    throw saver::EInvalidGraphic("Picture too large (" + size + "; the limit is " +
                                 std::to_string(kMaxPicturePixels) + " pixels, " +
                                 std::to_string(kMaxPictureBytes / (1024 * 1024)) + " MiB decoded)");
  }
}

}  // namespace graphics
