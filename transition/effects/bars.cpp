#include "transition/effects/bars.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "transition/effect.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;

enum class Extent { None, Once, Twice };  // 0, the frame's extent, or twice it (two passes)
enum class Snap { Never, Step };          // 0, or the frame's snap distance S

struct BarStyle {
  int style;
  Extent xp;
  Extent yp;
  Snap snap;
  int codeX;
  int codeY;
};

// One row per style; style 99 is built by OverlappingCrissCross below.
constexpr BarStyle BarStyles[] = {
    {60, Extent::Twice, Extent::None, Snap::Step, 1, 0},   // Bars in from right
    {61, Extent::Twice, Extent::None, Snap::Step, 2, 0},   // Bars in from left
    {62, Extent::Twice, Extent::None, Snap::Step, 4, 0},   // Bars left then right
    {63, Extent::Twice, Extent::None, Snap::Step, 5, 0},   // Bars right then left
    {64, Extent::Once, Extent::None, Snap::Never, 3, 0},   // Bars from both sides
    {71, Extent::None, Extent::Twice, Snap::Step, 0, 1},   // Bars from bottom
    {72, Extent::None, Extent::Twice, Snap::Step, 0, 2},   // Bars from top
    {73, Extent::None, Extent::Twice, Snap::Step, 0, 4},   // Bars top then bottom
    {74, Extent::None, Extent::Twice, Snap::Step, 0, 5},   // Bars bottom then top
    {75, Extent::None, Extent::Once, Snap::Never, 0, 3},   // Bars from top and bottom
    {86, Extent::Twice, Extent::Twice, Snap::Step, 1, 1},  // Criss Cross from bottom right
    {87, Extent::Twice, Extent::Twice, Snap::Step, 1, 2},  // ... from top right
    {88, Extent::Twice, Extent::Twice, Snap::Step, 2, 1},  // ... from bottom left
    {89, Extent::Twice, Extent::Twice, Snap::Step, 2, 2},  // ... from top left
    {90, Extent::Twice, Extent::Twice, Snap::Step, 4, 4},  // ... bounce from top left
    {91, Extent::Twice, Extent::Twice, Snap::Step, 4, 5},  // ... bounce from bottom left
    {92, Extent::Twice, Extent::Twice, Snap::Step, 5, 4},  // ... bounce from top right
    {93, Extent::Twice, Extent::Twice, Snap::Step, 5, 5},  // ... bounce from bottom right
    {94, Extent::Once, Extent::Once, Snap::Step, 1, 3},    // ... from right top and bottom
    {95, Extent::Once, Extent::Once, Snap::Step, 2, 3},    // ... from left top and bottom
    {96, Extent::Once, Extent::Once, Snap::Step, 3, 1},    // ... from left right and bottom
    {97, Extent::Once, Extent::Once, Snap::Step, 3, 2},    // ... from left right and top
    {98, Extent::Once, Extent::Once, Snap::Never, 3, 3},   // ... from top left right and bottom
};

constexpr int CrissCrossOverlapStyle = 99;  // Criss Cross reveal from bottom left top right

int ExtentValue(Extent extent, int value) {
  switch (extent) {
    case Extent::Once: return value;
    case Extent::Twice: return 2 * value;
    case Extent::None: break;
  }
  return 0;
}

// Bars of one axis, written as if horizontal: "along" runs with the bars (x for horizontal
// bars), "across" over them. Vertical bars are the same rectangles with the axes exchanged.
class BarSink {
 public:
  BarSink(std::vector<Rect>& bars, bool vertical) : bars_(bars), vertical_(vertical) {}
  void add(int alongStart, int acrossStart, int alongEnd, int acrossEnd) {
    if (vertical_) {
      bars_.push_back({acrossStart, alongStart, acrossEnd, alongEnd});
    } else {
      bars_.push_back({alongStart, acrossStart, alongEnd, acrossEnd});
    }
  }

 private:
  std::vector<Rect>& bars_;
  bool vertical_;
};

void AddBars(BarSink sink, int extent, int length, int breadth, int snap, int code) {
  if (code == BarsNone) return;
  if (extent > length) {
    // Second pass: the first set is complete and the second grows to extent - length.
    for (int k = 5; k < breadth + 5; k += 10) {
      sink.add(0, k - 5, length, k);
      if (code == BarsFromFar || code == BarsNearThenFar) {
        sink.add(2 * length - extent, k, length, k + 5);
      } else if (code == BarsFromNear || code == BarsFarThenNear) {
        sink.add(0, k, extent - length, k + 5);
      }
      // BarsBothWays runs in one pass and never gets here; its second set stays empty.
    }
    return;
  }
  if (snap > 0 && extent + snap > length) extent = length;
  for (int k = 0; k < breadth + 5; k += 10) {
    switch (code) {
      case BarsFromFar:
      case BarsFarThenNear:
        sink.add(length - extent, k, length, k + 5);
        break;
      case BarsFromNear:
      case BarsNearThenFar:
        sink.add(0, k, extent, k + 5);
        break;
      case BarsBothWays:
        sink.add(length - extent, k, length, k + 5);
        sink.add(0, k + 5, extent, k + 10);
        break;
      default:
        break;
    }
  }
}

std::optional<Region> OverlappingCrissCross(const FrameGeometry& g) {
  const std::optional<Region> fromBottomRight =
      BarsRegion(2 * g.X, 2 * g.Y, g.W, g.H, g.S, BarsFromFar, BarsFromFar);
  std::optional<Region> fromTopLeft =
      BarsRegion(2 * g.X, 2 * g.Y, g.W, g.H, g.S, BarsFromNear, BarsFromNear);
  fromTopLeft->intersect(*fromBottomRight);
  return fromTopLeft;
}

}  // namespace

std::optional<Region> BarsRegion(int XP, int YP, int W, int H, int snap, int codeX, int codeY) {
  if (codeX == BarsNone && codeY == BarsNone) return std::nullopt;
  std::vector<Rect> bars;
  bars.reserve(static_cast<std::size_t>(std::max(0, H / 5 + W / 5 + 8)));
  AddBars(BarSink(bars, false), XP, W, H, snap, codeX);
  AddBars(BarSink(bars, true), YP, H, W, snap, codeY);
  return Region::fromRectangles(bars);
}

std::optional<Region> BarEffect(int style, const FrameGeometry& geometry) {
  if (style == CrissCrossOverlapStyle) return OverlappingCrissCross(geometry);
  for (const BarStyle& row : BarStyles) {
    if (row.style != style) continue;
    return BarsRegion(ExtentValue(row.xp, geometry.X), ExtentValue(row.yp, geometry.Y),
                      geometry.W, geometry.H, row.snap == Snap::Step ? geometry.S : 0,
                      row.codeX, row.codeY);
  }
  return std::nullopt;
}

}  // namespace transition
