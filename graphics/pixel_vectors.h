#pragma once
// Vector helpers shared by the pixel kernels. Each carries the instruction set it needs, so it
// can be used by a kernel variant for that set (or a larger one) in code compiled for
// processors without it; see graphics/instruction_set.h.

#include <immintrin.h>

#include <cstdint>

namespace graphics::vectors {

[[gnu::target("sse2")]] inline __m128i Load16(const std::uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

[[gnu::target("sse2")]] inline void Store16(std::uint8_t* bytes, __m128i value) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}

[[gnu::target("sse2")]] inline void StoreAligned16(std::uint8_t* bytes, __m128i value) {
  _mm_store_si128(reinterpret_cast<__m128i*>(bytes), value);
}

// Four device pixels (16 bytes) as four 24-bit pixels in the low 12 bytes, the rest zero.
[[gnu::target("sse2")]] inline __m128i PackDevicePixels(__m128i pixels) {
  const __m128i lowPixel = _mm_set1_epi64x(0x0000000000FFFFFF);
  const __m128i highPixel = _mm_set1_epi64x(0x0000FFFFFF000000);
  // Each 64-bit half: its two pixels side by side in its low six bytes.
  const __m128i halves =
      _mm_or_si128(_mm_and_si128(pixels, lowPixel), _mm_and_si128(_mm_srli_epi64(pixels, 8), highPixel));
  const __m128i firstSix = _mm_set_epi32(0, 0, 0x0000FFFF, -1);
  const __m128i nextSix = _mm_set_epi32(0, -1, static_cast<int>(0xFFFF0000), 0);
  return _mm_or_si128(_mm_and_si128(halves, firstSix), _mm_and_si128(_mm_srli_si128(halves, 2), nextSix));
}

// Sixteen device pixels (64 bytes) packed into 48 bytes of 24-bit pixels, as three vectors.
struct Packed48 {
  __m128i First, Second, Third;
};

[[gnu::target("sse2")]] inline Packed48 PackSixteenDevicePixels(const std::uint8_t* pixels) {
  const __m128i a = PackDevicePixels(Load16(pixels));
  const __m128i b = PackDevicePixels(Load16(pixels + 16));
  const __m128i c = PackDevicePixels(Load16(pixels + 32));
  const __m128i d = PackDevicePixels(Load16(pixels + 48));
  return {_mm_or_si128(a, _mm_slli_si128(b, 12)), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)),
          _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4))};
}

[[gnu::target("avx2")]] inline __m256i Load32(const std::uint8_t* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

[[gnu::target("avx2")]] inline void Store32(std::uint8_t* bytes, __m256i value) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value);
}

[[gnu::target("avx2")]] inline void StoreAligned32(std::uint8_t* bytes, __m256i value) {
  _mm256_store_si256(reinterpret_cast<__m256i*>(bytes), value);
}

// Eight device pixels with the colour bytes of each 16-byte half packed into its first twelve
// bytes (three 32-bit words), then the words picked by order.
[[gnu::target("avx2")]] inline __m256i PackedWords(const std::uint8_t* pixels, __m256i order) {
  const __m256i colours = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(Load32(pixels), colours), order);
}

// Thirty-two device pixels (128 bytes) packed into 96 bytes of 24-bit pixels, as three vectors.
// The packed words of each eight pixels are words 0, 1, 2, 4, 5, 6 after the shuffle; each
// eight are ordered so that their words land where the output vectors want them, and the
// vectors are then put together a word at a time.
struct Packed96 {
  __m256i First, Second, Third;
};

[[gnu::target("avx2")]] inline Packed96 PackThirtyTwoDevicePixels(const std::uint8_t* pixels) {
  const __m256i a = PackedWords(pixels, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0));        // words 0-5
  const __m256i b = PackedWords(pixels + 32, _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 1));   // 6-7, 8-11
  const __m256i c = PackedWords(pixels + 64, _mm256_setr_epi32(5, 6, 0, 0, 0, 1, 2, 4));   // 12-15, 16-17
  const __m256i d = PackedWords(pixels + 96, _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 6));   // 18-23
  return {_mm256_blend_epi32(a, b, 0b11000000), _mm256_blend_epi32(b, c, 0b11110000),
          _mm256_blend_epi32(c, d, 0b11111100)};
}

}  // namespace graphics::vectors
