#pragma once
// The next picture of the slide show, decoded on a worker thread while the current one comes in
// and holds, so that the hold timer's tick can start the transition without waiting for the
// decoder.
//
// The prefetch only saves time; what the show displays, and the errors it reports, stay those
// of a load at the tick. Its result is used only for the same file, shown at the same size,
// when the file still holds the bytes it was decoded from (the tick reads it again to compare,
// piece by piece, which costs a fraction of a decode); in every other case, a failed decode
// included, the tick loads the file itself and meets whatever error the file gives then.

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/decode_scale.h"

namespace screensaver {

class PicturePrefetch {
 public:
  using ShownAt = std::optional<graphics::StretchTarget>;

  // onWorker runs on each worker thread before it decodes; the show lowers the thread's
  // priority there, so that on a single processor the decode takes only the time the
  // transition's frames leave.
  explicit PicturePrefetch(std::function<void()> onWorker = {}) : FOnWorker(std::move(onWorker)) {}
  // Waits for every decode still running: no worker outlives the show.
  ~PicturePrefetch() { Cancel(); }
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Starts decoding the file for this size on a worker thread, unless that very decode is under
  // way already. An earlier prefetch of something else is set aside without waiting for it (its
  // result is never used) and dropped once it has ended.
  void Start(const std::string& path, const ShownAt& shownAt);
  // The picture to show for this file at this size: the prefetched one when it still stands for
  // the file, otherwise the file decoded now. Either way the prefetch is used up. Raises what
  // loading the file raises.
  graphics::Bitmap Take(const std::string& path, const ShownAt& shownAt);
  // Waits for every decode still running and drops the results; afterwards no file is open.
  void Cancel();

 private:
  struct Decoded {
    std::vector<std::uint8_t> File;           // the bytes it was decoded from
    std::optional<graphics::Bitmap> Picture;  // none when reading or decoding failed
  };

  static Decoded Decode(const std::function<void()>& onWorker, const std::string& path, const ShownAt& shownAt);
  // Whether the prefetch under way decodes this file for this size.
  bool Pending(const std::string& path, const ShownAt& shownAt) const;
  // Moves the prefetch under way, if any, to the decodes set aside.
  void SetAsidePending();
  // Drops the set-aside decodes that have ended (dropping one still running would wait for it).
  void DropEndedSetAside();

  std::function<void()> FOnWorker;
  // The prefetch under way, and what it decodes.
  std::future<Decoded> FPending;
  std::string FPendingPath;
  ShownAt FPendingShownAt;
  std::vector<std::future<Decoded>> FSetAside;
};

}  // namespace screensaver
