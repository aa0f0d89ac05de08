#pragma once
// The turns the show made last, kept as they were made: going back to the picture before (the
// Left key of a steered show) shows it at once instead of decoding the photo again, which for a
// phone's photograph takes longer than a key may wait.

#include <cstddef>
#include <deque>
#include <optional>

#include "screensaver/show/framed_picture.h"
#include "screensaver/show/picture_prefetch.h"

namespace screensaver {

class RecentTurns {
 public:
  // kept: how many turns are kept, the latest first; 0 keeps none.
  explicit RecentTurns(std::size_t kept = 0) : FKept(kept) {}

  void SetKept(std::size_t kept);
  // A copy of the turn made for request, when it is one of those kept.
  std::optional<FramedTurn> Find(const PicturePrefetch::Request& request) const;
  // The turn made for request has been shown; the oldest kept goes when there are too many.
  void Keep(const PicturePrefetch::Request& request, const FramedTurn& turn);

 private:
  struct Kept {
    PicturePrefetch::Request Request;
    FramedTurn Turn;
  };

  std::size_t FKept;
  std::deque<Kept> FTurns;
};

// The turn with copies of its pictures.
FramedTurn CopyOf(const FramedTurn& turn);

}  // namespace screensaver
