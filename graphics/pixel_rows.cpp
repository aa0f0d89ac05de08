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
    // Four pixels at a time: three 32-bit words in, four out (little-endian words, as on x86).
    int i = 0;
    for (; i + 4 <= count; i += 4, source += 12, target += 16) {
      std::uint32_t in[3];
      std::memcpy(in, source, sizeof in);
      const std::uint32_t out[4] = {in[0] & 0x00FFFFFFu, ((in[0] >> 24) | (in[1] << 8)) & 0x00FFFFFFu,
                                    ((in[1] >> 16) | (in[2] << 16)) & 0x00FFFFFFu, in[2] >> 8};
      std::memcpy(target, out, sizeof out);
    }
    for (; i < count; ++i, source += 3, target += 4) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
      target[3] = 0;
    }
  } else {
    int i = 0;
    for (; i + 4 <= count; i += 4, source += 16, target += 12) {
      std::uint32_t in[4];
      std::memcpy(in, source, sizeof in);
      const std::uint32_t out[3] = {(in[0] & 0x00FFFFFFu) | (in[1] << 24), ((in[1] >> 8) & 0xFFFFu) | (in[2] << 16),
                                    ((in[2] >> 16) & 0xFFu) | (in[3] << 8)};
      std::memcpy(target, out, sizeof out);
    }
    for (; i < count; ++i, source += 4, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
}

void gatherRow(const std::uint8_t* source, PixelFormat sourceFormat, const int* columns, std::uint8_t* target,
               PixelFormat targetFormat, int count) {
  if (sourceFormat == PixelFormat::Device32 && targetFormat == PixelFormat::Device32) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      std::uint32_t pixels[4];
      for (int k = 0; k < 4; ++k) std::memcpy(&pixels[k], source + 4 * columns[i + k], 4);
      std::memcpy(target + 4 * i, pixels, sizeof pixels);
    }
    for (; i < count; ++i) std::memcpy(target + 4 * i, source + 4 * columns[i], 4);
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
