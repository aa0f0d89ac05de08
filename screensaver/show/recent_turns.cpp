/*
 * Keeps finished turns in a deque, newest at the front, and hands out copies, so a caller can use
 * up what Find returns while the kept turn stays for another visit.
 */
#include "screensaver/show/recent_turns.h"

#include <algorithm>

namespace screensaver {

FramedTurn CopyOf(const FramedTurn& turn) {
  FramedTurn copy{turn.Picture.Clone(), turn.Shape, turn.Partner, turn.CandidateShapes, {}};
  copy.Others.reserve(turn.Others.size());
  for (const graphics::Bitmap& other : turn.Others) copy.Others.push_back(other.Clone());
  return copy;
}

void RecentTurns::SetKept(std::size_t kept) {
  FKept = kept;
  while (FTurns.size() > FKept) FTurns.pop_back();
}

std::optional<FramedTurn> RecentTurns::Find(const PicturePrefetch::Request& request) const {
  const auto found = std::find_if(FTurns.begin(), FTurns.end(), [&request](const Kept& kept) { return kept.Request == request; });
  if (found == FTurns.end()) return std::nullopt;
  return CopyOf(found->Turn);
}

void RecentTurns::Keep(const PicturePrefetch::Request& request, const FramedTurn& turn) {
  if (FKept == 0) return;
  // Removing the equal request first avoids duplicates and renews its age: with two kept, A, B, A,
  // C leaves C and A.
  std::erase_if(FTurns, [&request](const Kept& kept) { return kept.Request == request; });
  FTurns.push_front({request, CopyOf(turn)});
  while (FTurns.size() > FKept) FTurns.pop_back();
}

}  // namespace screensaver
