#pragma once
// The next picture of the slide show, decoded on a worker thread while the current one holds,
// so that the hold timer's tick can start the transition without waiting for the decoder.
//
// The prefetch only saves time; what the show displays, and the errors it reports, stay those
// of a load at the tick. Its result is used only for the same file, shown at the same size,
// when the file still holds the bytes it was decoded from (the tick reads it again to compare,
// piece by piece, which costs a fraction of a decode); in every other case, a failed decode
// included, the tick loads the file itself and meets whatever error the file gives then.

#include <cstdint>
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

  PicturePrefetch() = default;
  // Waits for a decode still running: the worker never outlives the show.
  ~PicturePrefetch() { Cancel(); }
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Starts decoding the file on a worker thread, in place of any earlier prefetch.
  void Start(const std::string& path, const ShownAt& shownAt);
  // The picture to show for this file at this size: the prefetched one when it still stands for
  // the file, otherwise the file decoded now. Either way the prefetch is used up. Raises what
  // loading the file raises.
  graphics::Bitmap Take(const std::string& path, const ShownAt& shownAt);
  // Waits for a decode still running and drops its result; afterwards no file is open.
  void Cancel();

 private:
  struct Decoded {
    std::string path;
    ShownAt shownAt;
    std::vector<std::uint8_t> file;         // the bytes it was decoded from
    std::optional<graphics::Bitmap> picture;  // none when reading or decoding failed
  };

  static Decoded Decode(std::string path, ShownAt shownAt);

  std::future<Decoded> FPending;
};

}  // namespace screensaver
