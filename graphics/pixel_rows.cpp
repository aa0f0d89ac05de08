#include "graphics/pixel_rows.h"

#include <cstring>

namespace graphics {

void convertRow(const std::uint8_t* source, PixelFormat sourceFormat, std::uint8_t* target,
                PixelFormat targetFormat, int count) {
  if (count <= 0) return;
  if (sourceFormat == targetFormat) {
    std::memmove(target, source, static_cast<std::size_t>(count) * bytesPerPixelOf(sourceFormat));
    return;
  }
  if (sourceFormat == PixelFormat::Rgb24) {
    for (int i = 0; i < count; ++i, source += 3, target += 4) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
      target[3] = 0;
    }
  } else {
    for (int i = 0; i < count; ++i, source += 4, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
}

void gatherRow(const std::uint8_t* source, PixelFormat sourceFormat, const int* columns, std::uint8_t* target,
               PixelFormat targetFormat, int count) {
  if (sourceFormat == PixelFormat::Device32 && targetFormat == PixelFormat::Device32) {
    for (int i = 0; i < count; ++i) std::memcpy(target + 4 * i, source + 4 * columns[i], 4);
    return;
  }
  const int sourceBytes = bytesPerPixelOf(sourceFormat);
  const int targetBytes = bytesPerPixelOf(targetFormat);
  for (int i = 0; i < count; ++i, target += targetBytes) {
    const std::uint8_t* p = source + sourceBytes * columns[i];
    target[0] = p[0];
    target[1] = p[1];
    target[2] = p[2];
    if (targetBytes == 4) target[3] = 0;
  }
}

void fillRow(std::uint8_t* target, PixelFormat format, int count, Color color) {
  const std::uint8_t pixel[4] = {color.blue, color.green, color.red, 0};
  const int bytes = bytesPerPixelOf(format);
  if (count <= 0) return;
  // Write one pixel, then double the written part: a few memcpy calls for any length.
  std::memcpy(target, pixel, bytes);
  std::size_t written = bytes;
  const std::size_t total = static_cast<std::size_t>(count) * bytes;
  while (written < total) {
    const std::size_t chunk = written < total - written ? written : total - written;
    std::memcpy(target + written, target, chunk);
    written += chunk;
  }
}

}  // namespace graphics
