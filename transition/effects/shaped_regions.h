#pragma once
// Shaped regions: curved and circular fronts, corner triangles, sweeps, the starburst and the
// triangular shred, each a few rounded-rectangle or polygon regions per frame.

#include "graphics/region.h"

namespace transition {

// The triangle (x1, y1), (x2, y2), (x3, y3) as a polygon region filled with the winding rule.
graphics::Region TriangleRegion(int x1, int y1, int x2, int y2, int x3, int y3);

}  // namespace transition
