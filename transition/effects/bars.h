#pragma once
// Bars and criss-cross: strips 5 pixels thick on a 10-pixel pitch that grow in from the edges.

#include <optional>
#include <vector>

#include "graphics/region.h"

namespace transition {

// Direction codes of the bars along one axis. Horizontal bars grow along x, vertical bars
// along y; "far" is the right or the bottom edge, "near" the left or the top edge. The first
// set of bars starts at 0, 10, 20, ..., the second at 5, 15, 25, ....
enum BarCode : int {
  BarsNone = 0,
  BarsFromFar = 1,            // both sets from the far edge
  BarsFromNear = 2,           // both sets from the near edge
  BarsBothWays = 3,           // at once: first set from the far edge, second from the near one
  BarsNearThenFar = 4,        // first set from the near edge, then the second from the far one
  BarsFarThenNear = 5,        // first set from the far edge, then the second from the near one
};

// The union of the horizontal bars (codeX) and the vertical bars (codeY); none when both codes
// are 0. XP and YP are the extents: up to W and H for one pass, up to 2W and 2H for styles that
// fill the second set in a second pass. A first pass closer than snap to its end completes;
// snap 0 never snaps.
std::optional<graphics::Region> BarsRegion(int XP, int YP, int W, int H, int snap, int codeX,
                                           int codeY);

// The bars BarsRegion unites, as rectangles (horizontal bars first).
std::vector<graphics::Rect> BarRectangles(int XP, int YP, int W, int H, int snap, int codeX, int codeY);

// Where the bars from the far edges (code 1 on both axes) cross those from the near edges
// (code 2 on both axes).
graphics::Region OverlappingBarsRegion(int XP, int YP, int W, int H, int snap);

}  // namespace transition
