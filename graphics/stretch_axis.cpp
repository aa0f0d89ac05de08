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
// Each rule is floor((numerator * j + offset) / divisor) + extra. The steps of neighbouring
// destination pixels are found from each other by adding the quotient and remainder of the
// numerator, without a division per pixel.
class SourceSteps {
 public:
  SourceSteps(StretchDirection direction, std::int64_t j, std::int64_t sourceCount, std::int64_t destCount,
              bool bothForward)
      : divisor_(2 * destCount), stepQuotient_(sourceCount / destCount), stepRemainder_(2 * (sourceCount % destCount)) {
    const std::int64_t numerator = 2 * sourceCount;
    std::int64_t offset;
    if (destCount >= sourceCount) {
      offset = sourceCount - 1;
    } else if (direction == StretchDirection::Vertical) {
      offset = -destCount;
      extra_ = 1;
    } else if (destCount == 1 && bothForward) {
      // A row shrunk to a single pixel by a forward copy shows the next-to-last pixel, not the last.
      offset = 0;
      extra_ = sourceCount - 2;
    } else {
      offset = numerator - destCount;
    }
    const std::int64_t value = numerator * j + offset;
    quotient_ = floorDiv(value, divisor_);
    remainder_ = value - quotient_ * divisor_;
  }

  std::int64_t step() const { return quotient_ + extra_; }

  void next() {
    quotient_ += stepQuotient_;
    remainder_ += stepRemainder_;
    if (remainder_ >= divisor_) {
      remainder_ -= divisor_;
      ++quotient_;
    }
  }

  void previous() {
    quotient_ -= stepQuotient_;
    remainder_ -= stepRemainder_;
    if (remainder_ < 0) {
      remainder_ += divisor_;
      --quotient_;
    }
  }

 private:
  std::int64_t divisor_;
  std::int64_t stepQuotient_;   // of 2 * sourceCount by divisor
  std::int64_t stepRemainder_;  // likewise
  std::int64_t extra_ = 0;
  std::int64_t quotient_ = 0;   // floor of the current value by divisor
  std::int64_t remainder_ = 0;  // 0 .. divisor - 1
};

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
  if (from >= to) return axis;
  axis.sources.resize(static_cast<std::size_t>(to - from));
  int* written = axis.sources.data();
  std::size_t count = 0;
  // The single-pixel rule holds for step 0 only, the only step of a one-pixel destination.
  SourceSteps steps(direction, (from - destOrigin) * destStep, sourceCount, destCount, bothForward);
  for (std::int64_t d = from; d < to; ++d) {
    const std::int64_t s = sourceOrigin + sourceDirection * steps.step();
    if (destStep > 0)
      steps.next();
    else
      steps.previous();
    if (s < 0 || s >= sourceSize) {
      // The positions with a source inside it form one run.
      if (count == 0) continue;
      break;
    }
    if (count == 0) axis.first = static_cast<int>(d);
    written[count++] = static_cast<int>(s);
  }
  axis.sources.resize(count);
  return axis;
}

}  // namespace graphics
