#include "transition/effects/fade_rows.h"

#include <immintrin.h>

#include "graphics/instruction_set.h"
#include "graphics/pixel_vectors.h"

namespace transition {
namespace {

using namespace graphics::vectors;

// The sum (100 - p) * old + p * new stays below 2^16, so bytes are blended in 16-bit lanes; the
// division by 100 is a multiply by ceil(2^21 / 100) keeping the high half, then a shift by 5,
// which gives the exact quotient for every sum up to 100 * 255 (checked over all byte pairs by
// the tests).
constexpr short Reciprocal = 20972;
constexpr int ReciprocalShift = 5;

inline std::uint8_t BlendByte(std::uint8_t old, std::uint8_t fresh, std::uint16_t p) {
  return static_cast<std::uint8_t>(((100 - p) * old + p * fresh) / 100);
}

void BlendRowPlain(std::uint8_t* __restrict frame, const std::uint8_t* __restrict source, std::size_t count,
                   std::uint16_t p) {
  // The fixed-size inner loop lets the compiler vectorise it where the target has vectors.
  const std::uint16_t q = 100 - p;
  constexpr std::size_t Block = 32;
  std::size_t i = 0;
  for (; i + Block <= count; i += Block) {
    for (std::size_t k = 0; k < Block; ++k) {
      frame[i + k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(q * frame[i + k] + p * source[i + k]) / 100);
    }
  }
  for (; i < count; ++i) frame[i] = BlendByte(frame[i], source[i], p);
}

void BlendDeviceRowInto24Plain(std::uint8_t* __restrict frame, const std::uint8_t* __restrict old,
                               const std::uint8_t* __restrict source, int count, std::uint16_t p) {
  for (int i = 0; i < count; ++i, old += 4, source += 3, frame += 3) {
    for (int k = 0; k < 3; ++k) frame[k] = BlendByte(old[k], source[k], p);
  }
}

// SSE2: sixteen bytes at a time, widened to 16-bit lanes.

struct BlendWeights {
  [[gnu::target("sse2")]] explicit BlendWeights(std::uint16_t p)
      : OldWeight(_mm_set1_epi16(static_cast<short>(100 - p))), NewWeight(_mm_set1_epi16(static_cast<short>(p))) {}
  __m128i OldWeight;
  __m128i NewWeight;
};

[[gnu::target("sse2")]] inline __m128i BlendWords(__m128i old, __m128i fresh, const BlendWeights& weights) {
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(old, weights.OldWeight), _mm_mullo_epi16(fresh, weights.NewWeight));
  return _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(Reciprocal)), ReciprocalShift);
}

[[gnu::target("sse2")]] inline __m128i Blend16(__m128i old, __m128i fresh, const BlendWeights& weights) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = BlendWords(_mm_unpacklo_epi8(old, zero), _mm_unpacklo_epi8(fresh, zero), weights);
  const __m128i high = BlendWords(_mm_unpackhi_epi8(old, zero), _mm_unpackhi_epi8(fresh, zero), weights);
  return _mm_packus_epi16(low, high);
}

[[gnu::target("sse2")]] void BlendRowSse2(std::uint8_t* __restrict frame, const std::uint8_t* __restrict source,
                                          std::size_t count, std::uint16_t p) {
  const BlendWeights weights(p);
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) Store16(frame + i, Blend16(Load16(frame + i), Load16(source + i), weights));
  for (; i < count; ++i) frame[i] = BlendByte(frame[i], source[i], p);
}

// Sixteen pixels a time: 64 bytes of the old row, 48 of the new one and of the frame. Returns
// the number of pixels done.
[[gnu::target("sse2")]] inline int BlendDeviceBlocksSse2(std::uint8_t* __restrict frame,
                                                         const std::uint8_t* __restrict old,
                                                         const std::uint8_t* __restrict source, int count,
                                                         std::uint16_t p) {
  const BlendWeights weights(p);
  int i = 0;
  for (; i + 16 <= count; i += 16, old += 64, source += 48, frame += 48) {
    const Packed48 packed = PackSixteenDevicePixels(old);
    Store16(frame, Blend16(packed.First, Load16(source), weights));
    Store16(frame + 16, Blend16(packed.Second, Load16(source + 16), weights));
    Store16(frame + 32, Blend16(packed.Third, Load16(source + 32), weights));
  }
  return i;
}

[[gnu::target("sse2")]] void BlendDeviceRowInto24Sse2(std::uint8_t* __restrict frame,
                                                      const std::uint8_t* __restrict old,
                                                      const std::uint8_t* __restrict source, int count,
                                                      std::uint16_t p) {
  const int done = BlendDeviceBlocksSse2(frame, old, source, count, p);
  BlendDeviceRowInto24Plain(frame + 3 * done, old + 4 * done, source + 3 * done, count - done, p);
}

// AVX2: 32 bytes at a time. Old and new bytes are interleaved, so that one multiply-add of
// byte pairs by the pair (100 - p, p) gives each 16-bit sum; the weights fit a signed byte and
// the sum stays below 2^15, so the multiply-add never saturates.

[[gnu::target("avx2")]] inline __m256i PairWeights(std::uint16_t p) {
  return _mm256_set1_epi16(static_cast<short>((100 - p) | (p << 8)));
}

[[gnu::target("avx2")]] inline __m256i DivideBy100(__m256i sums) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(sums, _mm256_set1_epi16(Reciprocal)), ReciprocalShift);
}

// Unpacking and packing both work within each 16-byte half, so the bytes come back in order.
[[gnu::target("avx2")]] inline __m256i Blend32(__m256i old, __m256i fresh, __m256i weights) {
  const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(old, fresh), weights);
  const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(old, fresh), weights);
  return _mm256_packus_epi16(DivideBy100(low), DivideBy100(high));
}

[[gnu::target("avx2")]] void BlendRowAvx2(std::uint8_t* __restrict frame, const std::uint8_t* __restrict source,
                                          std::size_t count, std::uint16_t p) {
  const __m256i weights = PairWeights(p);
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) Store32(frame + i, Blend32(Load32(frame + i), Load32(source + i), weights));
  BlendRowSse2(frame + i, source + i, count - i, p);
}

[[gnu::target("avx2")]] void BlendDeviceRowInto24Avx2(std::uint8_t* __restrict frame,
                                                      const std::uint8_t* __restrict old,
                                                      const std::uint8_t* __restrict source, int count,
                                                      std::uint16_t p) {
  const __m256i weights = PairWeights(p);
  int i = 0;
  for (; i + 32 <= count; i += 32, old += 128, source += 96, frame += 96) {
    const Packed96 packed = PackThirtyTwoDevicePixels(old);
    Store32(frame, Blend32(packed.First, Load32(source), weights));
    Store32(frame + 32, Blend32(packed.Second, Load32(source + 32), weights));
    Store32(frame + 64, Blend32(packed.Third, Load32(source + 64), weights));
  }
  BlendDeviceRowInto24Sse2(frame, old, source, count - i, p);
}

using BlendRowKernel = void (*)(std::uint8_t*, const std::uint8_t*, std::size_t, std::uint16_t);
using BlendDeviceRowKernel = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, std::uint16_t);

constexpr BlendRowKernel BlendRowVariants[] = {BlendRowPlain, BlendRowSse2, BlendRowAvx2};
constexpr BlendDeviceRowKernel BlendDeviceRowVariants[] = {BlendDeviceRowInto24Plain, BlendDeviceRowInto24Sse2,
                                                           BlendDeviceRowInto24Avx2};

}  // namespace

void BlendRow(std::uint8_t* frame, const std::uint8_t* source, std::size_t count, std::uint16_t p) {
  graphics::ChooseKernel(BlendRowVariants)(frame, source, count, p);
}

void BlendDeviceRowInto24(std::uint8_t* frame, const std::uint8_t* old, const std::uint8_t* source, int count,
                          std::uint16_t p) {
  graphics::ChooseKernel(BlendDeviceRowVariants)(frame, old, source, count, p);
}

}  // namespace transition
