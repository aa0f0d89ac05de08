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
#include "screensaver/show/framed_picture.h"

namespace screensaver {

class PicturePrefetch {
 public:
  using ShownAt = std::optional<graphics::StretchTarget>;
  // A turn of the show: the picture, and for a framed show its framing and the files of the
  // portraits that may join it, in the order they are tried (framed_picture.h).
  struct Request {
    std::string Path;
    ShownAt At;
    std::optional<Framing> Frame;
    std::vector<std::string> Candidates;
    // The framings of the other monitors whose size differs from the show's own.
    std::vector<Framing> OtherFrames;
    bool operator==(const Request&) const = default;
  };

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
  void Start(const std::string& path, const ShownAt& shownAt) { Start(Request{path, shownAt, std::nullopt, {}, {}}); }
  void Start(const Request& request);
  // The picture to show for this file at this size: the prefetched one when it still stands for
  // the file, otherwise the file decoded now. Either way the prefetch is used up. Raises what
  // loading the file raises.
  graphics::Bitmap Take(const std::string& path, const ShownAt& shownAt) {
    return std::move(Take(Request{path, shownAt, std::nullopt, {}, {}}).Picture);
  }
  // The same for a turn; a candidate that fails to load or changed is only left out. Without a
  // framing, the turn's picture is the file's picture as it is.
  FramedTurn Take(const Request& request);
  // Waits for every decode still running and drops the results; afterwards no file is open.
  void Cancel();

 private:
  struct Decoded {
    std::vector<std::uint8_t> File;         // the bytes it was decoded from
    std::vector<std::uint8_t> PartnerFile;  // the bytes of the partner that joined it
    std::optional<FramedTurn> Turn;         // none when reading or decoding failed
  };

  static Decoded Decode(const std::function<void()>& onWorker, const Request& request);
  // The turn made now, from the files as they are.
  static FramedTurn Load(const Request& request);
  // The turn of a decoded picture: as it is, or framed.
  static FramedTurn Turn(graphics::Bitmap picture, const Request& request, const CandidateLoader& load);
  // Whether the prefetch under way makes this turn.
  bool Pending(const Request& request) const;
  // Moves the prefetch under way, if any, to the decodes set aside.
  void SetAsidePending();
  // Drops the set-aside decodes that have ended (dropping one still running would wait for it).
  void DropEndedSetAside();

  std::function<void()> FOnWorker;
  // The prefetch under way, and what it decodes.
  std::future<Decoded> FPending;
  Request FPendingRequest;
  std::vector<std::future<Decoded>> FSetAside;
};

}  // namespace screensaver
