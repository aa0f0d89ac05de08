#include "graphics/stretch_axis.h"

#include <algorithm>
#include <cstdint>

namespace graphics {

StretchAxis mapStretchAxis(int destOrigin, int destExtent, int sourceOrigin, int sourceExtent, int sourceSize,
                           int limitFrom, int limitTo) {
  StretchAxis axis;
  if (destExtent == 0 || sourceExtent == 0) return axis;
  // Provisional: centre sampling.
  const bool mirrored = (destExtent < 0) != (sourceExtent < 0);
  const std::int64_t destCount = destExtent < 0 ? -static_cast<std::int64_t>(destExtent) : destExtent;
  const std::int64_t sourceCount = sourceExtent < 0 ? -static_cast<std::int64_t>(sourceExtent) : sourceExtent;
  const std::int64_t destLow = destExtent < 0 ? static_cast<std::int64_t>(destOrigin) + destExtent + 1 : destOrigin;
  const std::int64_t sourceLow = sourceExtent < 0 ? static_cast<std::int64_t>(sourceOrigin) + sourceExtent + 1 : sourceOrigin;
  const std::int64_t from = std::max<std::int64_t>(destLow, limitFrom);
  const std::int64_t to = std::min<std::int64_t>(destLow + destCount, limitTo);
  for (std::int64_t d = from; d < to; ++d) {
    std::int64_t i = d - destLow;
    if (mirrored) i = destCount - 1 - i;
    const std::int64_t s = sourceLow + (2 * i + 1) * sourceCount / (2 * destCount);
    if (s < 0 || s >= sourceSize) {
      if (axis.sources.empty()) continue;
      break;
    }
    if (axis.sources.empty()) axis.first = static_cast<int>(d);
    axis.sources.push_back(static_cast<int>(s));
  }
  return axis;
}

}  // namespace graphics
