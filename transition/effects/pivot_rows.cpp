#include "transition/effects/pivot_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/instruction_set.h"

namespace transition {
namespace {

// (fraction + nearTie) mod 2^32 below 2 * nearTie: the fraction lies within nearTie of 0, where
// the rounding of the value (already offset by a half) changes.
inline bool NearTie(std::int64_t value, std::uint32_t nearTie) {
  return static_cast<std::uint32_t>(static_cast<std::uint32_t>(value) + nearTie) < 2 * nearTie;
}

// Whole inlined into each variant, so that the compiler may use the variant's instruction set.
[[gnu::always_inline]] inline int CopyTurnedPixels(std::uint8_t* __restrict frame, const SourceRows& source,
                                                   const TurnedRun& run, int first, int count) {
  const std::uint8_t* __restrict const pixels = source.Pixels;
  const std::size_t stride = source.Stride;
  const std::uint32_t nearTie = run.NearTie;
  const std::int64_t uStep = run.UStep, vStep = run.VStep;
  std::int64_t u = run.U + first * uStep;
  std::int64_t v = run.V + first * vStep;
  for (int k = first; k < count; ++k, u += uStep, v += vStep) {
    if (NearTie(u, nearTie) || NearTie(v, nearTie)) return k;
    const auto column = static_cast<std::size_t>(u >> 32);
    const auto row = static_cast<std::size_t>(v >> 32);
    std::memcpy(frame + 3 * static_cast<std::size_t>(k), pixels + row * stride + 3 * column, 3);
  }
  return count;
}

int CopyTurnedRunPlain(std::uint8_t* frame, const SourceRows& source, const TurnedRun& run, int count) {
  return CopyTurnedPixels(frame, source, run, 0, count);
}

// SSE2: four positions a step, carried in vectors from group to group and tested for ties in
// vector lanes; the pixels are moved one by one, as there is no gather before AVX2. Compiled for
// 32-bit processors, the pixel-by-pixel loop keeps its 64-bit positions on the stack.
[[gnu::target("sse2")]] int CopyTurnedRunSse2(std::uint8_t* frame, const SourceRows& source, const TurnedRun& run,
                                              int count) {
  const std::int64_t uStep = run.UStep, vStep = run.VStep;
  const __m128i uTwo = _mm_set1_epi64x(2 * uStep), vTwo = _mm_set1_epi64x(2 * vStep);
  const __m128i uFour = _mm_set1_epi64x(4 * uStep), vFour = _mm_set1_epi64x(4 * vStep);
  // The tie test in signed comparisons: both sides shifted by 2^31.
  const __m128i sign = _mm_set1_epi32(INT_MIN);
  const __m128i tieBias = _mm_set1_epi32(static_cast<int>(run.NearTie));
  const __m128i tieLimit = _mm_set1_epi32(static_cast<int>((2 * run.NearTie) ^ 0x80000000u));
  const std::uint8_t* const pixels = source.Pixels;
  const std::size_t stride = source.Stride;
  const std::ptrdiff_t prefetchAhead = run.PrefetchAhead;

  // Positions of pixels k and k + 1.
  __m128i u01 = _mm_add_epi64(_mm_set1_epi64x(run.U), _mm_set_epi64x(uStep, 0));
  __m128i v01 = _mm_add_epi64(_mm_set1_epi64x(run.V), _mm_set_epi64x(vStep, 0));
  int k = 0;
  for (; count - k >= 4; k += 4) {
    const __m128 u = _mm_castsi128_ps(u01), u23 = _mm_castsi128_ps(_mm_add_epi64(u01, uTwo));
    const __m128 v = _mm_castsi128_ps(v01), v23 = _mm_castsi128_ps(_mm_add_epi64(v01, vTwo));
    // The low halves of the four 64-bit positions are their fractions, the high ones the pixel.
    const __m128i uFraction = _mm_castps_si128(_mm_shuffle_ps(u, u23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i vFraction = _mm_castps_si128(_mm_shuffle_ps(v, v23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i nearTie =
        _mm_or_si128(_mm_cmpgt_epi32(tieLimit, _mm_xor_si128(_mm_add_epi32(uFraction, tieBias), sign)),
                     _mm_cmpgt_epi32(tieLimit, _mm_xor_si128(_mm_add_epi32(vFraction, tieBias), sign)));
    if (_mm_movemask_epi8(nearTie) != 0) break;  // pixel by pixel to the tie
    alignas(16) std::int32_t columns[4], rows[4];
    _mm_store_ps(reinterpret_cast<float*>(columns), _mm_shuffle_ps(u, u23, _MM_SHUFFLE(3, 1, 3, 1)));
    _mm_store_ps(reinterpret_cast<float*>(rows), _mm_shuffle_ps(v, v23, _MM_SHUFFLE(3, 1, 3, 1)));
    std::uint8_t* const out = frame + 3 * static_cast<std::size_t>(k);
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t* const pixel =
          pixels + static_cast<std::size_t>(rows[i]) * stride + 3 * static_cast<std::size_t>(columns[i]);
      // A prefetch never faults, so the address may lie outside the picture.
      if (prefetchAhead != 0) {
        const auto ahead = reinterpret_cast<std::uintptr_t>(pixel) + prefetchAhead;
        _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
      }
      std::memcpy(out + 3 * i, pixel, 3);
    }
    u01 = _mm_add_epi64(u01, uFour);
    v01 = _mm_add_epi64(v01, vFour);
  }
  return CopyTurnedPixels(frame, source, run, k, count);
}

// AVX2: eight positions a step. Each 64-bit position splits into its whole part (the pixel) and
// its fraction (the tie test) in 32-bit lanes; the pixels are gathered as four bytes each (the
// fourth is dropped), so a group is done pixel by pixel where such a read would pass the
// picture's last byte, as it does where a position lies near a tie. The processor's prefetchers
// do not follow gathers, so the run may ask for the lines of rows further on itself.
[[gnu::target("avx2")]] int CopyTurnedRunAvx2(std::uint8_t* frame, const SourceRows& source, const TurnedRun& run,
                                              int count) {
  if (source.Bytes > static_cast<std::size_t>(INT_MAX) || source.Bytes < 4) {
    return CopyTurnedPixels(frame, source, run, 0, count);
  }
  // Copied, as the frame's stores might otherwise be taken to change them.
  const std::ptrdiff_t prefetchAhead = run.PrefetchAhead;
  const std::int64_t uStep = run.UStep, vStep = run.VStep;
  // The positions of a group's eight pixels are carried in vectors from group to group: on 32-bit
  // processors, building them from 64-bit scalars for each group took longer than the gather.
  const __m256i uOffsets = _mm256_setr_epi64x(0, uStep, 2 * uStep, 3 * uStep);
  const __m256i vOffsets = _mm256_setr_epi64x(0, vStep, 2 * vStep, 3 * vStep);
  const __m256i uFour = _mm256_set1_epi64x(4 * uStep);
  const __m256i vFour = _mm256_set1_epi64x(4 * vStep);
  const __m256i uEight = _mm256_set1_epi64x(8 * uStep);
  const __m256i vEight = _mm256_set1_epi64x(8 * vStep);
  // The high halves of four 64-bit lanes into the low 128 bits, the low halves into the high.
  const __m256i highsFirst = _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6);
  // The tie test in signed comparisons: both sides shifted by 2^31.
  const __m256i sign = _mm256_set1_epi32(INT_MIN);
  const __m256i tieBias = _mm256_set1_epi32(static_cast<int>(run.NearTie));
  const __m256i tieLimit = _mm256_set1_epi32(static_cast<int>((2 * run.NearTie) ^ 0x80000000u));
  const __m256i stride = _mm256_set1_epi32(static_cast<int>(source.Stride));
  const __m256i lastRead = _mm256_set1_epi32(static_cast<int>(source.Bytes - 4));
  // Each 128-bit lane's four 4-byte pixels to 12 bytes, then both lanes' 12 bytes side by side.
  const __m256i packPixels =
      _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14,
                       -1, -1, -1, -1);
  const __m256i joinLanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  const auto* const pixels = reinterpret_cast<const int*>(source.Pixels);

  // Positions of pixels k to k + 3.
  __m256i u0 = _mm256_add_epi64(_mm256_set1_epi64x(run.U), uOffsets);
  __m256i v0 = _mm256_add_epi64(_mm256_set1_epi64x(run.V), vOffsets);
  int k = 0;
  while (k < count) {
    if (count - k >= 8) {
      const __m256i uLow = _mm256_permutevar8x32_epi32(u0, highsFirst);
      const __m256i uHigh = _mm256_permutevar8x32_epi32(_mm256_add_epi64(u0, uFour), highsFirst);
      const __m256i vLow = _mm256_permutevar8x32_epi32(v0, highsFirst);
      const __m256i vHigh = _mm256_permutevar8x32_epi32(_mm256_add_epi64(v0, vFour), highsFirst);
      const __m256i column = _mm256_permute2x128_si256(uLow, uHigh, 0x20);
      const __m256i uFraction = _mm256_permute2x128_si256(uLow, uHigh, 0x31);
      const __m256i row = _mm256_permute2x128_si256(vLow, vHigh, 0x20);
      const __m256i vFraction = _mm256_permute2x128_si256(vLow, vHigh, 0x31);
      const __m256i nearTie = _mm256_or_si256(
          _mm256_cmpgt_epi32(tieLimit, _mm256_xor_si256(_mm256_add_epi32(uFraction, tieBias), sign)),
          _mm256_cmpgt_epi32(tieLimit, _mm256_xor_si256(_mm256_add_epi32(vFraction, tieBias), sign)));
      const __m256i offset = _mm256_add_epi32(_mm256_mullo_epi32(row, stride),
                                              _mm256_add_epi32(column, _mm256_add_epi32(column, column)));
      const __m256i pastEnd = _mm256_cmpgt_epi32(offset, lastRead);
      if (_mm256_testz_si256(_mm256_or_si256(nearTie, pastEnd), _mm256_or_si256(nearTie, pastEnd))) {
        if (prefetchAhead != 0) {
          alignas(32) std::int32_t offsets[8];
          _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), offset);
          const auto base = reinterpret_cast<std::uintptr_t>(source.Pixels) + prefetchAhead;
          // A prefetch never faults, so the address may lie outside the picture.
          for (const std::int32_t lane : offsets) _mm_prefetch(reinterpret_cast<const char*>(base + lane), _MM_HINT_T0);
        }
        const __m256i gathered = _mm256_i32gather_epi32(pixels, offset, 1);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(gathered, packPixels), joinLanes);
        std::uint8_t* const out = frame + 3 * static_cast<std::size_t>(k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(packed, 1));
        k += 8;
        u0 = _mm256_add_epi64(u0, uEight);
        v0 = _mm256_add_epi64(v0, vEight);
        continue;
      }
    }
    const int groupEnd = std::min(count, k + 8);
    const int copied = CopyTurnedPixels(frame, source, run, k, groupEnd);
    if (copied < groupEnd) return copied;
    u0 = _mm256_add_epi64(u0, _mm256_set1_epi64x((groupEnd - k) * uStep));
    v0 = _mm256_add_epi64(v0, _mm256_set1_epi64x((groupEnd - k) * vStep));
    k = groupEnd;
  }
  return count;
}

using CopyTurnedRunKernel = int (*)(std::uint8_t*, const SourceRows&, const TurnedRun&, int);
constexpr CopyTurnedRunKernel CopyTurnedRunVariants[] = {CopyTurnedRunPlain, CopyTurnedRunSse2, CopyTurnedRunAvx2};

}  // namespace

int CopyTurnedRun(std::uint8_t* frame, const SourceRows& source, const TurnedRun& run, int count) {
  return graphics::ChooseKernel(CopyTurnedRunVariants)(frame, source, run, count);
}

}  // namespace transition
