#pragma once
// A picture in memory in one of the two pixel formats the frame model uses.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/color.h"
#include "graphics/pixel_memory.h"

namespace graphics {

enum class PixelFormat {
  Device32,  // 4 bytes a pixel: blue, green, red, unused; what the screen takes
  Rgb24,     // 3 bytes a pixel: blue, green, red; rows padded to a multiple of 4 bytes
};

// Rows are stored top-down. Copying is explicit (clone) because frames are large; moves are free.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, PixelFormat format = PixelFormat::Device32);
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  Bitmap Clone() const;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  PixelFormat Format() const { return FFormat; }
  int BytesPerPixel() const { return FFormat == PixelFormat::Device32 ? 4 : 3; }
  std::size_t Stride() const { return FStride; }

  // New size; the content is undefined afterwards (black in practice).
  void SetSize(int width, int height);
  // Converts the pixels to the other format in place.
  void SetFormat(PixelFormat format);

  std::uint8_t* Row(int y) { return FPixels.data() + static_cast<std::size_t>(y) * FStride; }
  const std::uint8_t* Row(int y) const { return FPixels.data() + static_cast<std::size_t>(y) * FStride; }

  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);

 private:
  int FWidth = 0;
  int FHeight = 0;
  PixelFormat FFormat = PixelFormat::Device32;
  std::size_t FStride = 0;
  std::vector<std::uint8_t, PixelAllocator<std::uint8_t>> FPixels;
};

}  // namespace graphics
