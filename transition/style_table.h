#pragma once
// The style table: one row per style number, its name and the family that draws it.

#include <array>

#include "transition/show_style.h"

namespace transition {

enum class Family { Swap, Rectangle, Bars, ShapedRegion, Pixel, RandomPattern };

struct StyleRow {
  const char* Name;
  Family family;
};

extern const std::array<StyleRow, StyleCount> StyleTable;

}  // namespace transition
