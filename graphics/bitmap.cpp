#include "graphics/bitmap.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "common/errors.h"
#include "graphics/pixel_rows.h"

namespace graphics {
namespace {

std::uint64_t StrideFor(int width, PixelFormat format) {
  const std::uint64_t w = static_cast<std::uint64_t>(width);
  return format == PixelFormat::Device32 ? w * 4 : (w * 3 + 3) & ~std::uint64_t{3};
}

// No bitmap is larger than this (the picture loaders stop far below it); a larger request is
// refused before anything is allocated.
constexpr std::uint64_t kMaxBitmapBytes = 1ull << 32;

// A pixel buffer of the given size, or EOutOfMemory when the size cannot be had.
using Pixels = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

Pixels AllocatePixels(std::uint64_t stride, int height) {
  const std::uint64_t bytes = stride * static_cast<std::uint64_t>(height);
  if (bytes > kMaxBitmapBytes || stride > kMaxBitmapBytes || bytes > std::numeric_limits<std::size_t>::max() ||
      stride > std::numeric_limits<std::size_t>::max())
    throw saver::EOutOfMemory();
  try {
    return Pixels(static_cast<std::size_t>(bytes));
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  } catch (const std::length_error&) {
    throw saver::EOutOfMemory();
  }
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format) : FFormat(format) { SetSize(width, height); }

Bitmap Bitmap::Clone() const {
  Bitmap copy;
  copy.FWidth = FWidth;
  copy.FHeight = FHeight;
  copy.FFormat = FFormat;
  copy.FStride = FStride;
  copy.FPixels = AllocatePixels(FStride, FHeight);
  std::copy(FPixels.begin(), FPixels.end(), copy.FPixels.begin());
  return copy;
}

void Bitmap::SetSize(int width, int height) {
  // A negative size means no pixels, as an empty picture.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  const std::uint64_t stride = StrideFor(width, FFormat);
  FPixels = AllocatePixels(stride, height);
  FWidth = width;
  FHeight = height;
  FStride = static_cast<std::size_t>(stride);
}

void Bitmap::SetFormat(PixelFormat format) {
  if (format == FFormat) return;
  Bitmap converted(FWidth, FHeight, format);
  for (int y = 0; y < FHeight; ++y) ConvertRow(Row(y), FFormat, converted.Row(y), format, FWidth);
  *this = std::move(converted);
}

Color Bitmap::Pixel(int x, int y) const {
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * BytesPerPixel();
  return Color{p[2], p[1], p[0]};
}

void Bitmap::SetPixel(int x, int y, Color color) {
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * BytesPerPixel();
  p[0] = color.Blue;
  p[1] = color.Green;
  p[2] = color.Red;
}

}  // namespace graphics
