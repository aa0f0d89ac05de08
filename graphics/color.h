#pragma once
#include <cstdint>

namespace graphics {

// An opaque colour as red, green and blue.
struct Color {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace graphics
