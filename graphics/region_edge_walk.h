#pragma once
// Where a polygon's edge crosses each of its rows, stepped from row to row. The crossing of row
// y is x0 + ceil((y - y0) * dx / dy), the first pixel centre at or right of the edge; the walk
// keeps that quotient and its remainder and adds the per-row step to them, so no row divides.
// Coordinates are held within 2^27 either way, so every term fits in an int.

namespace graphics::bands {

class EdgeWalk {
 public:
  // The edge from (x0, y0) down to (x1, y1), y0 < y1, at its first row y0.
  EdgeWalk(int x0, int y0, int x1, int y1) : floorX_(x0), dy_(y1 - y0) {
    const int dx = x1 - x0;
    stepX_ = dx / dy_;
    stepRemainder_ = dx % dy_;
    if (stepRemainder_ < 0) {
      stepRemainder_ += dy_;
      --stepX_;
    }
  }

  int x() const { return floorX_ + (remainder_ != 0 ? 1 : 0); }

  // On to the next row.
  void step() {
    floorX_ += stepX_;
    remainder_ += stepRemainder_;
    if (remainder_ >= dy_) {
      remainder_ -= dy_;
      ++floorX_;
    }
  }

 private:
  int floorX_;         // x0 + floor((y - y0) * dx / dy)
  int remainder_ = 0;  // (y - y0) * dx - floor(...) * dy, in [0, dy)
  int dy_;
  int stepX_;          // floor(dx / dy)
  int stepRemainder_;  // dx - stepX_ * dy, in [0, dy)
};

}  // namespace graphics::bands
