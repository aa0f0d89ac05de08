#include "graphics/geometry.h"

#include <algorithm>
#include <cstdint>

namespace graphics {

Rect Rect::Intersected(const Rect& other) const {
  const Rect common{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                    std::min(Bottom, other.Bottom)};
  if (IsEmpty() || other.IsEmpty() || common.IsEmpty()) return {};
  return common;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t divisor = c;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  // Move the product half a divisor away from zero, then truncate: rounds halves away from zero.
  const std::int64_t half = divisor / 2;
  const std::int64_t quotient = (product >= 0 ? product + half : product - half) / divisor;
  // The operating system answers -1 when the result does not fit.
  if (quotient > INT32_MAX || quotient < -INT32_MAX) return -1;
  return static_cast<int>(quotient);
}

}  // namespace graphics
