#pragma once
// Where a polygon's edge crosses each of its rows, stepped from row to row. The crossing of row
// y is x0 + ceil((y - y0) * dx / dy), the first pixel centre at or right of the edge; the walk
// keeps that quotient and its remainder and adds the per-row step to them, so no row divides.
// Coordinates are held within 2^27 either way, so every term fits in an int.

#include "graphics/stepped_quotient.h"

namespace graphics::bands {

class EdgeWalk {
 public:
  // The edge from (x0, y0) down to (x1, y1), y0 < y1, at its first row y0.
  EdgeWalk(int x0, int y0, int x1, int y1) : FFloorX(x0, 0, y1 - y0, x1 - x0) {}

  int X() const { return FFloorX.Quotient() + (FFloorX.Remainder() != 0 ? 1 : 0); }

  // On to the next row.
  void Step() { FFloorX.Advance(); }

 private:
  SteppedQuotient<int> FFloorX;  // x0 + floor((y - y0) * dx / dy), with its remainder
};

}  // namespace graphics::bands
