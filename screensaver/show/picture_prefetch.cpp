#include "screensaver/show/picture_prefetch.h"

#include <chrono>
#include <new>
#include <system_error>
#include <utility>

#include "common/errors.h"
#include "codecs/picture.h"
#include "codecs/picture_file.h"

namespace screensaver {

void PicturePrefetch::Start(const std::string& path, const ShownAt& shownAt) {
  DropEndedSetAside();
  if (Pending(path, shownAt)) return;
  SetAsidePending();
  try {
    // The worker gets its own copies: the caller's may be gone before it runs.
    FPending = std::async(std::launch::async, &PicturePrefetch::Decode, FOnWorker, path, shownAt);
    FPendingPath = path;
    FPendingShownAt = shownAt;
  } catch (const std::system_error&) {
    // No thread to be had: the tick loads the picture itself, as it would without a prefetch.
  }
}

graphics::Bitmap PicturePrefetch::Take(const std::string& path, const ShownAt& shownAt) {
  DropEndedSetAside();
  if (!Pending(path, shownAt)) {
    SetAsidePending();
    return codecs::LoadPictureFile(path, shownAt);
  }
  Decoded decoded = FPending.get();
  if (!decoded.Picture) return codecs::LoadPictureFile(path, shownAt);
  // Read as the load at this moment would read it: a file that is gone or unreadable now fails
  // as it would have without the prefetch, and one that changed is loaded afresh.
  bool unchanged = false;
  try {
    unchanged = codecs::PictureFileHolds(path, decoded.File);
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  if (!unchanged) return codecs::LoadPictureFile(path, shownAt);
  return std::move(*decoded.Picture);
}

void PicturePrefetch::Cancel() {
  if (FPending.valid()) FPending.wait();
  FPending = {};
  for (std::future<Decoded>& decode : FSetAside) decode.wait();
  FSetAside.clear();
}

bool PicturePrefetch::Pending(const std::string& path, const ShownAt& shownAt) const {
  return FPending.valid() && FPendingPath == path && FPendingShownAt == shownAt;
}

void PicturePrefetch::SetAsidePending() {
  if (!FPending.valid()) return;
  try {
    FSetAside.push_back(std::move(FPending));
  } catch (const std::bad_alloc&) {
    FPending.wait();
  }
  FPending = {};
}

void PicturePrefetch::DropEndedSetAside() {
  std::erase_if(FSetAside, [](const std::future<Decoded>& decode) {
    return decode.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

PicturePrefetch::Decoded PicturePrefetch::Decode(const std::function<void()>& onWorker, const std::string& path,
                                                 const ShownAt& shownAt) {
  Decoded decoded;
  // Any failure is met again, and reported, by the load at the tick.
  try {
    if (onWorker) onWorker();
    decoded.File = codecs::ReadPictureFile(path);
    decoded.Picture = codecs::DecodePictureFile(path, decoded.File, shownAt);
  } catch (...) {
    decoded.File.clear();
    decoded.Picture.reset();
  }
  return decoded;
}

}  // namespace screensaver
