#include "screensaver/windows/picture_prefetch.h"

#include <new>
#include <system_error>
#include <utility>

#include "common/errors.h"
#include "graphics/picture.h"
#include "graphics/picture_file.h"

namespace screensaver {

void PicturePrefetch::Start(const std::string& path, const ShownAt& shownAt) {
  Cancel();
  try {
    FPending = std::async(std::launch::async, &PicturePrefetch::Decode, path, shownAt);
  } catch (const std::system_error&) {
    // No thread to be had: the tick loads the picture itself, as it would without a prefetch.
  }
}

graphics::Bitmap PicturePrefetch::Take(const std::string& path, const ShownAt& shownAt) {
  if (!FPending.valid()) return graphics::loadPictureFile(path, shownAt);
  Decoded decoded = FPending.get();
  if (!decoded.picture || decoded.path != path || decoded.shownAt != shownAt) {
    return graphics::loadPictureFile(path, shownAt);
  }
  // Read as the load at this moment would read it: a file that is gone or unreadable now fails
  // as it would have without the prefetch, and one that changed is loaded afresh.
  bool unchanged = false;
  try {
    unchanged = graphics::pictureFileHolds(path, decoded.file);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  if (!unchanged) return graphics::loadPictureFile(path, shownAt);
  return std::move(*decoded.picture);
}

void PicturePrefetch::Cancel() {
  if (FPending.valid()) FPending.wait();
  FPending = {};
}

PicturePrefetch::Decoded PicturePrefetch::Decode(std::string path, ShownAt shownAt) {
  Decoded decoded{std::move(path), shownAt, {}, std::nullopt};
  // Any failure is met again, and reported, by the load at the tick.
  try {
    decoded.file = graphics::readPictureFile(decoded.path);
    decoded.picture = graphics::decodePictureFile(decoded.path, decoded.file, decoded.shownAt);
  } catch (...) {
    decoded.file.clear();
    decoded.picture.reset();
  }
  return decoded;
}

}  // namespace screensaver
