#pragma once
#include <cstdint>

namespace graphics {

// An opaque colour as red, green and blue.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace graphics
