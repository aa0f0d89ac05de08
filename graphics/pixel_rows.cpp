#include "graphics/pixel_rows.h"

#include <cstdint>
#include <cstring>

#include "graphics/instruction_set.h"
#include "graphics/pixel_vectors.h"

namespace graphics {
namespace {

using namespace vectors;

// The kernels below come in one variant per instruction set: hand-written vector code for the
// larger sets, or the plain code compiled for the set (wholly inlined, so that the compiler may
// widen it and nothing in it runs with the plain set's code). Every variant writes the same bytes.

// Four pixels at a time: 12 bytes in, 16 out, as 64-bit words (little-endian, as on x86). Every
// word goes straight from a register to memory: words assembled in a small array and then
// copied would be read back before their stores complete, a stall per block.
void Rgb24ToDevicePlain(const std::uint8_t* source, std::uint8_t* target, int count) {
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
}

// Eight pixels at a time: 32 bytes in, 24 out, as 64-bit words straight from registers.
void DeviceToRgb24Plain(const std::uint8_t* source, std::uint8_t* target, int count) {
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

// SSE2: four pixels at a time, each moved to its place by a whole-register byte shift. The
// 16-byte load reads 4 bytes past its pixels, so it runs while six pixels or more are left;
// the rest go the plain way.
[[gnu::target("sse2")]] void Rgb24ToDeviceSse2(const std::uint8_t* source, std::uint8_t* target, int count) {
  const __m128i pixel0 = _mm_set_epi32(0, 0, 0, 0x00FFFFFF);
  const __m128i pixel1 = _mm_slli_si128(pixel0, 4), pixel2 = _mm_slli_si128(pixel0, 8);
  const __m128i pixel3 = _mm_slli_si128(pixel0, 12);
  int i = 0;
  for (; i + 6 <= count; i += 4, source += 12, target += 16) {
    const __m128i in = Load16(source);
    const __m128i near = _mm_or_si128(_mm_and_si128(in, pixel0), _mm_and_si128(_mm_slli_si128(in, 1), pixel1));
    const __m128i far = _mm_or_si128(_mm_and_si128(_mm_slli_si128(in, 2), pixel2),
                                     _mm_and_si128(_mm_slli_si128(in, 3), pixel3));
    Store16(target, _mm_or_si128(near, far));
  }
  Rgb24ToDevicePlain(source, target, count - i);
}

[[gnu::target("sse2")]] void DeviceToRgb24Sse2(const std::uint8_t* source, std::uint8_t* target, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16, source += 64, target += 48) {
    const Packed48 packed = PackSixteenDevicePixels(source);
    Store16(target, packed.First);
    Store16(target + 16, packed.Second);
    Store16(target + 32, packed.Third);
  }
  DeviceToRgb24Plain(source, target, count - i);
}

// AVX2: eight pixels at a time, each half of the register taking four pixels from its own
// 16-byte load; the second load reads 4 bytes past its pixels, so the loop runs while ten
// pixels or more are left; the rest go the SSE2 way.
[[gnu::target("avx2")]] void Rgb24ToDeviceAvx2(const std::uint8_t* source, std::uint8_t* target, int count) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  for (; i + 10 <= count; i += 8, source += 24, target += 32) {
    const __m256i in = _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(source)), Load16(source + 12), 1);
    Store32(target, _mm256_shuffle_epi8(in, spread));
  }
  Rgb24ToDeviceSse2(source, target, count - i);
}

[[gnu::target("avx2")]] void DeviceToRgb24Avx2(const std::uint8_t* source, std::uint8_t* target, int count) {
  int i = 0;
  for (; i + 32 <= count; i += 32, source += 128, target += 96) {
    const Packed96 packed = PackThirtyTwoDevicePixels(source);
    Store32(target, packed.First);
    Store32(target + 32, packed.Second);
    Store32(target + 64, packed.Third);
  }
  DeviceToRgb24Sse2(source, target, count - i);
}

void SelectBytesPlain(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside,
                      const std::uint8_t* mask, std::size_t count) {
  std::size_t i = 0;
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

[[gnu::target("sse2")]] void SelectBytesSse2(std::uint8_t* target, const std::uint8_t* inside,
                                             const std::uint8_t* outside, const std::uint8_t* mask,
                                             std::size_t count) {
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i m = Load16(mask + i);
    Store16(target + i, _mm_or_si128(_mm_and_si128(m, Load16(inside + i)), _mm_andnot_si128(m, Load16(outside + i))));
  }
  SelectBytesPlain(target + i, inside + i, outside + i, mask + i, count - i);
}

[[gnu::target("avx2")]] void SelectBytesAvx2(std::uint8_t* target, const std::uint8_t* inside,
                                             const std::uint8_t* outside, const std::uint8_t* mask,
                                             std::size_t count) {
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32)
    Store32(target + i, _mm256_blendv_epi8(Load32(outside + i), Load32(inside + i), Load32(mask + i)));
  SelectBytesSse2(target + i, inside + i, outside + i, mask + i, count - i);
}

void GatherRowPlain(const std::uint8_t* source, PixelFormat sourceFormat, const int* columns, std::uint8_t* target,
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
  const int sourceBytes = BytesPerPixelOf(sourceFormat);
  const int targetBytes = BytesPerPixelOf(targetFormat);
  for (int i = 0; i < count; ++i, target += targetBytes) {
    const std::uint8_t* p = source + sourceBytes * columns[i];
    target[0] = p[0];
    target[1] = p[1];
    target[2] = p[2];
    if (targetBytes == 4) target[3] = 0;
  }
}

[[gnu::target("sse2"), gnu::flatten]] void GatherRowSse2(const std::uint8_t* source, PixelFormat sourceFormat,
                                                         const int* columns, std::uint8_t* target,
                                                         PixelFormat targetFormat, int count) {
  GatherRowPlain(source, sourceFormat, columns, target, targetFormat, count);
}

// AVX2's gather instruction loses to separate loads on the processors measured; the plain code
// compiled for each set is used.
[[gnu::target("avx2"), gnu::flatten]] void GatherRowAvx2(const std::uint8_t* source, PixelFormat sourceFormat,
                                                         const int* columns, std::uint8_t* target,
                                                         PixelFormat targetFormat, int count) {
  GatherRowPlain(source, sourceFormat, columns, target, targetFormat, count);
}

// Rows of 64 bytes or more. The C library's copy is the plain variant; the vector variants
// exist because the Windows programs get the system's msvcrt copy, which need not use the
// processor's vectors (under Wine, frames made of row copies took up to one and a half times as
// long with it).
void CopyLongRowPlain(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
  std::memcpy(target, source, count);
}

// 64 bytes as they lie; 128 bytes, and one vector, to a target aligned to the vector.
struct Sse2CopyBlocks {
  static constexpr std::size_t Width = 16;
  [[gnu::target("sse2")]] static void Copy64(std::uint8_t* target, const std::uint8_t* source) {
    const __m128i a = Load16(source), b = Load16(source + 16), c = Load16(source + 32), d = Load16(source + 48);
    Store16(target, a);
    Store16(target + 16, b);
    Store16(target + 32, c);
    Store16(target + 48, d);
  }
  // Named values: an array of them went through the stack.
  [[gnu::target("sse2")]] static void Copy128Aligned(std::uint8_t* target, const std::uint8_t* source) {
    const __m128i a = Load16(source), b = Load16(source + 16), c = Load16(source + 32), d = Load16(source + 48);
    const __m128i e = Load16(source + 64), f = Load16(source + 80), g = Load16(source + 96), h = Load16(source + 112);
    StoreAligned16(target, a);
    StoreAligned16(target + 16, b);
    StoreAligned16(target + 32, c);
    StoreAligned16(target + 48, d);
    StoreAligned16(target + 64, e);
    StoreAligned16(target + 80, f);
    StoreAligned16(target + 96, g);
    StoreAligned16(target + 112, h);
  }
  [[gnu::target("sse2")]] static void CopyVectorAligned(std::uint8_t* target, const std::uint8_t* source) {
    StoreAligned16(target, Load16(source));
  }
};

struct Avx2CopyBlocks {
  static constexpr std::size_t Width = 32;
  [[gnu::target("avx2")]] static void Copy64(std::uint8_t* target, const std::uint8_t* source) {
    const __m256i a = Load32(source), b = Load32(source + 32);
    Store32(target, a);
    Store32(target + 32, b);
  }
  [[gnu::target("avx2")]] static void Copy128Aligned(std::uint8_t* target, const std::uint8_t* source) {
    const __m256i a = Load32(source), b = Load32(source + 32), c = Load32(source + 64), d = Load32(source + 96);
    StoreAligned32(target, a);
    StoreAligned32(target + 32, b);
    StoreAligned32(target + 64, c);
    StoreAligned32(target + 96, d);
  }
  [[gnu::target("avx2")]] static void CopyVectorAligned(std::uint8_t* target, const std::uint8_t* source) {
    StoreAligned32(target, Load32(source));
  }
};

// The row's first and last 64 bytes are copied as they lie; between them every store is
// aligned to the vector, 128 bytes a round. A copied part of a row starts at any pixel of a
// bitmap the heap aligned to 16 bytes at best (8 under 32-bit Windows), and an unaligned store
// that straddles two cache lines costs two: frames split left and right, two copies a row,
// were the ones that paid most for it.
template <typename Blocks>
[[gnu::always_inline]] inline void CopyLongRowIn(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
  constexpr std::size_t EndBytes = 64, Width = Blocks::Width;
  Blocks::Copy64(target, source);
  const std::size_t end = count - EndBytes;
  std::size_t at = EndBytes - (reinterpret_cast<std::uintptr_t>(target) & (Width - 1));
  for (; at + 128 <= end; at += 128) Blocks::Copy128Aligned(target + at, source + at);
  // The last aligned vectors may reach into the last 64 bytes, never past them.
  for (; at < end; at += Width) Blocks::CopyVectorAligned(target + at, source + at);
  Blocks::Copy64(target + end, source + end);
}

[[gnu::target("sse2"), gnu::flatten]] void CopyLongRowSse2(std::uint8_t* target, const std::uint8_t* source,
                                                           std::size_t count) {
  CopyLongRowIn<Sse2CopyBlocks>(target, source, count);
}

[[gnu::target("avx2"), gnu::flatten]] void CopyLongRowAvx2(std::uint8_t* target, const std::uint8_t* source,
                                                           std::size_t count) {
  CopyLongRowIn<Avx2CopyBlocks>(target, source, count);
}

using ConvertKernel = void (*)(const std::uint8_t*, std::uint8_t*, int);
using SelectKernel = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                              std::size_t);
using GatherKernel = void (*)(const std::uint8_t*, PixelFormat, const int*, std::uint8_t*, PixelFormat, int);
using CopyKernel = void (*)(std::uint8_t*, const std::uint8_t*, std::size_t);

constexpr ConvertKernel Rgb24ToDeviceVariants[] = {Rgb24ToDevicePlain, Rgb24ToDeviceSse2, Rgb24ToDeviceAvx2};
constexpr ConvertKernel DeviceToRgb24Variants[] = {DeviceToRgb24Plain, DeviceToRgb24Sse2, DeviceToRgb24Avx2};
constexpr SelectKernel SelectBytesVariants[] = {SelectBytesPlain, SelectBytesSse2, SelectBytesAvx2};
constexpr GatherKernel GatherRowVariants[] = {GatherRowPlain, GatherRowSse2, GatherRowAvx2};
constexpr CopyKernel CopyLongRowVariants[] = {CopyLongRowPlain, CopyLongRowSse2, CopyLongRowAvx2};

}  // namespace

void ConvertRow(const std::uint8_t* source, PixelFormat sourceFormat, std::uint8_t* target,
                PixelFormat targetFormat, int count) {
  if (count <= 0) return;
  if (sourceFormat == targetFormat) {
    const std::size_t bytes = static_cast<std::size_t>(count) * BytesPerPixelOf(sourceFormat);
    const auto from = reinterpret_cast<std::uintptr_t>(source), to = reinterpret_cast<std::uintptr_t>(target);
    if (bytes >= 64 && (to + bytes <= from || from + bytes <= to)) {
      CopyLongRow(target, source, bytes);
    } else {
      std::memmove(target, source, bytes);  // rows that overlap, or too short to matter
    }
  } else if (sourceFormat == PixelFormat::Rgb24) {
    ChooseKernel(Rgb24ToDeviceVariants)(source, target, count);
  } else {
    ChooseKernel(DeviceToRgb24Variants)(source, target, count);
  }
}

void CopyLongRow(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
  ChooseKernel(CopyLongRowVariants)(target, source, count);
}

void SelectBytes(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside,
                 const std::uint8_t* mask, std::size_t count) {
  ChooseKernel(SelectBytesVariants)(target, inside, outside, mask, count);
}

void GatherRow(const std::uint8_t* source, PixelFormat sourceFormat, const int* columns, std::uint8_t* target,
               PixelFormat targetFormat, int count) {
  if (count <= 0) return;
  ChooseKernel(GatherRowVariants)(source, sourceFormat, columns, target, targetFormat, count);
}

void FillRow(std::uint8_t* target, PixelFormat format, int count, Color color) {
  const std::uint8_t pixel[4] = {color.Blue, color.Green, color.Red, 0};
  const int bytes = BytesPerPixelOf(format);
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
