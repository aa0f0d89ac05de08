#include "graphics/pixel_rows.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace graphics {

void convertRow(const std::uint8_t* source, PixelFormat sourceFormat, std::uint8_t* target,
                PixelFormat targetFormat, int count) {
  if (count <= 0) return;
  if (sourceFormat == targetFormat) {
    std::memmove(target, source, static_cast<std::size_t>(count) * bytesPerPixelOf(sourceFormat));
    return;
  }
  if (sourceFormat == PixelFormat::Rgb24) {
    // Four pixels at a time: 12 bytes in, 16 out, as 64-bit words (little-endian, as on x86).
    // Every word goes straight from a register to memory: words assembled in a small array
    // and then copied would be read back before their stores complete, a stall per block.
    int i = 0;
    for (; i + 4 <= count; i += 4, source += 12, target += 16) {
      std::uint64_t low;
      std::uint32_t high;
      std::memcpy(&low, source, 8);
      std::memcpy(&high, source + 8, 4);
      const std::uint64_t first = (low & 0xFFFFFFu) | ((low << 8) & 0x00FFFFFF00000000u);
      const std::uint64_t second = ((low >> 48) | (std::uint64_t{high} << 16)) & 0xFFFFFFu;
      const std::uint64_t pair = second | ((std::uint64_t{high} << 24) & 0x00FFFFFF00000000u);
      std::memcpy(target, &first, 8);
      std::memcpy(target + 8, &pair, 8);
    }
    for (; i < count; ++i, source += 3, target += 4) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
      target[3] = 0;
    }
  } else {
    // Eight pixels at a time: 32 bytes in, 24 out, as 64-bit words straight from registers.
    int i = 0;
    for (; i + 8 <= count; i += 8, source += 32, target += 24) {
      std::uint64_t in[4];
      std::memcpy(in, source, sizeof in);
      auto pixel = [&](int k) { return (in[k / 2] >> (32 * (k % 2))) & 0xFFFFFFu; };
      const std::uint64_t out0 = pixel(0) | (pixel(1) << 24) | (pixel(2) << 48);
      const std::uint64_t out1 = (pixel(2) >> 16) | (pixel(3) << 8) | (pixel(4) << 32) | (pixel(5) << 56);
      const std::uint64_t out2 = (pixel(5) >> 8) | (pixel(6) << 16) | (pixel(7) << 40);
      std::memcpy(target, &out0, 8);
      std::memcpy(target + 8, &out1, 8);
      std::memcpy(target + 16, &out2, 8);
    }
    for (; i < count; ++i, source += 4, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
  }
}

void selectBytes(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside,
                 const std::uint8_t* mask, std::size_t count) {
  std::size_t i = 0;
#ifdef __SSE2__
  for (; i + 16 <= count; i += 16) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(inside + i));
    const __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(outside + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_or_si128(_mm_and_si128(m, in), _mm_andnot_si128(m, out)));
  }
#endif
  for (; i + 8 <= count; i += 8) {
    std::uint64_t m, in, out;
    std::memcpy(&m, mask + i, 8);
    std::memcpy(&in, inside + i, 8);
    std::memcpy(&out, outside + i, 8);
    const std::uint64_t selected = (in & m) | (out & ~m);
    std::memcpy(target + i, &selected, 8);
  }
  for (; i < count; ++i) target[i] = static_cast<std::uint8_t>((inside[i] & mask[i]) | (outside[i] & ~mask[i]));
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
