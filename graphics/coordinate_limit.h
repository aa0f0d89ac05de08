#pragma once
// The coordinate range the drawing code works in. The platform's own drawing keeps coordinates
// within 2^27 either way; holding them there keeps every intermediate sum and product in range.

#include <algorithm>
#include <cstdint>

#include "graphics/geometry.h"

namespace graphics {

inline constexpr int kCoordinateLimit = 1 << 27;

inline int HeldCoordinate(int value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

inline Rect HeldRect(const Rect& rect) {
  return {HeldCoordinate(rect.Left), HeldCoordinate(rect.Top), HeldCoordinate(rect.Right), HeldCoordinate(rect.Bottom)};
}

}  // namespace graphics
