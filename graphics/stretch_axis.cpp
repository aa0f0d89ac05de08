#include "graphics/stretch_axis.h"

#include <algorithm>
#include <cstdint>

namespace graphics {
namespace {

// Floor division for a positive divisor.
std::int64_t floorDiv(std::int64_t numerator, std::int64_t divisor) {
  const std::int64_t quotient = numerator / divisor;
  return quotient - ((numerator % divisor) < 0 ? 1 : 0);
}

// The source step (0 .. sourceCount - 1, counted from the source origin in the direction of its
// extent) that destination step j (counted likewise) shows, as the platform's colour-on-colour
// stretch picks it: nearest-neighbour sampling that drops whole pixels (deleted scans).
//  - Enlarging (or equal size): the source pixel under the destination pixel's centre; a centre
//    exactly on a source boundary takes the pixel before it.
//  - Shrinking: the source pixels are grouped by the destination pixel their centre falls in
//    (a centre on a boundary belongs to the pixel before it). Along a row the last pixel of each
//    group stays, down a column the first.
std::int64_t sourceStep(StretchDirection direction, std::int64_t j, std::int64_t sourceCount,
                        std::int64_t destCount, bool bothForward) {
  if (destCount >= sourceCount) return floorDiv((2 * j + 1) * sourceCount - 1, 2 * destCount);
  if (direction == StretchDirection::Vertical) return floorDiv(2 * j * sourceCount - destCount, 2 * destCount) + 1;
  // A row shrunk to a single pixel by a forward copy shows the next-to-last pixel, not the last.
  if (destCount == 1 && bothForward) return sourceCount - 2;
  return floorDiv((2 * j + 2) * sourceCount - destCount, 2 * destCount);
}

}  // namespace

StretchAxis mapStretchAxis(StretchDirection direction, int destOrigin, int destExtent, int sourceOrigin,
                           int sourceExtent, int sourceSize, int limitFrom, int limitTo) {
  StretchAxis axis;
  if (destExtent == 0 || sourceExtent == 0) return axis;
  const std::int64_t destCount = destExtent < 0 ? -static_cast<std::int64_t>(destExtent) : destExtent;
  const std::int64_t sourceCount = sourceExtent < 0 ? -static_cast<std::int64_t>(sourceExtent) : sourceExtent;
  const int destStep = destExtent < 0 ? -1 : 1;
  const int sourceDirection = sourceExtent < 0 ? -1 : 1;
  const bool bothForward = destExtent > 0 && sourceExtent > 0;
  // Destination positions covered: origin .. origin + extent - 1, or origin + extent + 1 .. origin.
  const std::int64_t low = destExtent < 0 ? static_cast<std::int64_t>(destOrigin) - destCount + 1 : destOrigin;
  const std::int64_t from = std::max<std::int64_t>(low, limitFrom);
  const std::int64_t to = std::min<std::int64_t>(low + destCount, limitTo);
  for (std::int64_t d = from; d < to; ++d) {
    const std::int64_t j = (d - destOrigin) * destStep;
    const std::int64_t s = sourceOrigin + sourceDirection * sourceStep(direction, j, sourceCount, destCount, bothForward);
    if (s < 0 || s >= sourceSize) {
      // The positions with a source inside it form one run.
      if (axis.sources.empty()) continue;
      break;
    }
    if (axis.sources.empty()) axis.first = static_cast<int>(d);
    axis.sources.push_back(static_cast<int>(s));
  }
  return axis;
}

}  // namespace graphics
