#pragma once
// Rectangles of one axis, written as if horizontal: "along" is the direction the pattern runs or
// moves in (x for horizontal bars), "across" the other. The vertical ones are the same rectangles
// with the axes exchanged, so that one builder serves both axes.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "graphics/geometry.h"

namespace transition {

class AxisRectangles {
 public:
  AxisRectangles(std::vector<graphics::Rect>& rectangles, bool vertical)
      : FRectangles(rectangles), FVertical(vertical) {}

  void Add(int alongStart, int acrossStart, int alongEnd, int acrossEnd) {
    if (FVertical) {
      FRectangles.push_back({acrossStart, alongStart, acrossEnd, alongEnd});
    } else {
      FRectangles.push_back({alongStart, acrossStart, alongEnd, acrossEnd});
    }
  }
  std::size_t Count() const { return FRectangles.size(); }
  // Reverses the order of the rectangles added since Count() returned first.
  void ReverseFrom(std::size_t first) {
    std::reverse(FRectangles.begin() + static_cast<std::ptrdiff_t>(first), FRectangles.end());
  }

 private:
  std::vector<graphics::Rect>& FRectangles;
  bool FVertical;
};

}  // namespace transition
