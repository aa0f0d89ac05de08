#include "graphics/stretch_axis.h"

#include <algorithm>
#include <cstdint>

#include "graphics/stepped_quotient.h"

namespace graphics {
namespace {

// Floor division for a positive divisor.
std::int64_t FloorDiv(std::int64_t numerator, std::int64_t divisor) {
  const std::int64_t quotient = numerator / divisor;
  return quotient - ((numerator % divisor) < 0 ? 1 : 0);
}

// Which source step (0 .. sourceCount - 1, counted from the source origin in the direction of its
// extent) destination step j (counted likewise) shows, as the platform's colour-on-colour
// stretch picks it: nearest-neighbour sampling that drops whole pixels (deleted scans).
//  - Enlarging (or equal size): the source pixel under the destination pixel's centre; a centre
//    exactly on a source boundary takes the pixel before it.
//  - Shrinking: the source pixels are grouped by the destination pixel their centre falls in
//    (a centre on a boundary belongs to the pixel before it). Along a row the last pixel of each
//    group stays, down a column the first.
// Each rule is floor((2 * sourceCount * j + Offset) / (2 * destCount)) + Extra. The steps of
// neighbouring destination pixels are found from each other by a stepped quotient, without a
// division per pixel.
struct SourceStepRule {
  std::int64_t Offset = 0;
  std::int64_t Extra = 0;
};

SourceStepRule SourceStepRuleFor(StretchDirection direction, std::int64_t sourceCount, std::int64_t destCount,
                                 bool bothForward) {
  if (destCount >= sourceCount) return {sourceCount - 1, 0};
  if (direction == StretchDirection::Vertical) return {-destCount, 1};
  // A row shrunk to a single pixel by a forward copy shows the next-to-last pixel, not the last.
  if (destCount == 1 && bothForward) return {0, sourceCount - 2};
  return {2 * sourceCount - destCount, 0};
}

// The quotient of the rule at destination step j, stepping by one destination step.
SteppedQuotient<std::int64_t> SourceStepsFrom(std::int64_t j, std::int64_t sourceCount, std::int64_t destCount,
                                              const SourceStepRule& rule) {
  const std::int64_t numerator = 2 * sourceCount;
  const std::int64_t divisor = 2 * destCount;
  const std::int64_t value = numerator * j + rule.Offset;
  const std::int64_t quotient = FloorDiv(value, divisor);
  return {quotient, value - quotient * divisor, divisor, numerator};
}

}  // namespace

StretchAxis MapStretchAxis(StretchDirection direction, int destOrigin, int destExtent, int sourceOrigin,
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
  axis.Sources.resize(static_cast<std::size_t>(to - from));
  int* written = axis.Sources.data();
  std::size_t count = 0;
  // The single-pixel rule holds for step 0 only, the only step of a one-pixel destination.
  const SourceStepRule rule = SourceStepRuleFor(direction, sourceCount, destCount, bothForward);
  SteppedQuotient<std::int64_t> steps = SourceStepsFrom((from - destOrigin) * destStep, sourceCount, destCount, rule);
  for (std::int64_t d = from; d < to; ++d) {
    const std::int64_t s = sourceOrigin + sourceDirection * (steps.Quotient() + rule.Extra);
    if (destStep > 0)
      steps.Advance();
    else
      steps.Retreat();
    if (s < 0 || s >= sourceSize) {
      // The positions with a source inside it form one run.
      if (count == 0) continue;
      break;
    }
    if (count == 0) axis.First = static_cast<int>(d);
    written[count++] = static_cast<int>(s);
  }
  axis.Sources.resize(count);
  return axis;
}

}  // namespace graphics
