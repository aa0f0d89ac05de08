#include "transition/view/framed_sampler.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/instruction_set.h"

namespace transition {

using graphics::Bitmap;
using graphics::Rect;

namespace {

// Where one target column (or row) samples the source: the first of the two source pixels it
// blends, and the weight of the second in 1/256. The first is at most the second-last pixel,
// so that both are always in the source; the last pixel is reached with a weight of 256.
struct Tap {
  int First;
  std::uint32_t Weight;
};

std::vector<Tap> Taps(int count, double start, double step, int sourceCount) {
  std::vector<Tap> taps(static_cast<std::size_t>(count));
  const int lastFirst = std::max(sourceCount - 2, 0);
  for (int i = 0; i < count; ++i) {
    // The centre of target pixel i, in source pixels, from the centre of source pixel 0.
    const double at = std::clamp(start + (i + 0.5) * step - 0.5, 0.0, static_cast<double>(sourceCount - 1));
    int first = static_cast<int>(at);
    std::uint32_t weight = static_cast<std::uint32_t>(std::lround((at - first) * 256));
    if (first > lastFirst) {
      weight += 256 * static_cast<std::uint32_t>(first - lastFirst);
      first = lastFirst;
    }
    taps[static_cast<std::size_t>(i)] = {first, std::min(weight, 256u)};
  }
  return taps;
}

constexpr std::uint32_t kLanes = 0x00FF00FF;

// Blue and red (or green and the unused byte) of two pixels, mixed in 1/256: each 16-bit lane
// holds at most 255 * 256, so the lanes never carry into each other.
inline std::uint32_t MixLanes(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  return ((a * (256 - weight) + b * weight) >> 8) & kLanes;
}

inline std::uint32_t MixPixels(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  return MixLanes(a & kLanes, b & kLanes, weight) | (MixLanes((a >> 8) & kLanes, (b >> 8) & kLanes, weight) << 8);
}

inline std::uint32_t PixelAt(const std::uint8_t* row, int x) {
  std::uint32_t pixel;
  std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
  return pixel;
}

// A frame is sampled a row at a time in two passes: the two source rows a target row lies
// between are mixed over the columns it reads (contiguous, so cheap), then each target pixel
// mixes its two neighbours in that mixed row. Both variants round after each pass alike.

void PlainRows(std::uint32_t* mixed, const std::uint8_t* top, const std::uint8_t* bottom, std::uint32_t weight,
               int count) {
  for (int i = 0; i < count; ++i) mixed[i] = MixPixels(PixelAt(top, i), PixelAt(bottom, i), weight);
}

// How a target row's columns read the vertically mixed row, laid out once a frame for each
// variant: the taps for the plain one, each tap's weight in the four lanes of a widened pixel for SSE2, and for AVX2
// the columns in groups of four, each group's pixel pairs gathered from a window of eight
// mixed pixels (where the zoom keeps every group inside one; else AVX2 does as SSE2 does).
struct ColumnPlan {
  std::vector<Tap> Taps;
  int Next = 1;
  std::vector<std::uint16_t> LaneWeights;
  bool Windowed = false;
  std::vector<int> WindowStarts;
  std::vector<std::int32_t> WindowPicks;
  std::vector<std::uint32_t> SecondWeights;
};

// The weights of a pixel's two 16-bit lanes.
constexpr std::uint32_t BothLanes(std::uint32_t weight) { return weight * 0x10001u; }

ColumnPlan PlanColumns(std::vector<Tap> taps, int next) {
  ColumnPlan plan;
  plan.Next = next;
  const std::size_t count = taps.size();
  plan.LaneWeights.resize(count * 4);
  plan.SecondWeights.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (int lane = 0; lane < 4; ++lane) plan.LaneWeights[i * 4 + lane] = static_cast<std::uint16_t>(taps[i].Weight);
    plan.SecondWeights[i] = BothLanes(taps[i].Weight);
  }
  plan.Windowed = next == 1;
  const std::size_t groups = count / 4;
  plan.WindowStarts.resize(groups);
  plan.WindowPicks.resize(groups * 8);
  for (std::size_t g = 0; g < groups && plan.Windowed; ++g) {
    const int start = taps[g * 4].First;
    plan.WindowStarts[g] = start;
    for (std::size_t k = 0; k < 4; ++k) {
      const int pick = taps[g * 4 + k].First - start;
      if (pick < 0 || pick + next > 7) plan.Windowed = false;
      plan.WindowPicks[g * 8 + k] = pick;
      plan.WindowPicks[g * 8 + 4 + k] = pick + next;
    }
  }
  plan.Taps = std::move(taps);
  return plan;
}

void PlainColumnsFrom(std::uint8_t* out, const std::uint32_t* mixed, const ColumnPlan& plan, int from, int count) {
  const Tap* columns = plan.Taps.data();
  const int next = plan.Next;
  for (int i = from; i < count; ++i) {
    const Tap& tap = columns[i];
    const std::uint32_t pixel = MixPixels(mixed[tap.First], mixed[tap.First + next], tap.Weight);
    std::memcpy(out + static_cast<std::size_t>(i) * 4, &pixel, 4);
  }
}

void PlainColumns(std::uint8_t* out, const std::uint32_t* mixed, const ColumnPlan& plan, int count) {
  PlainColumnsFrom(out, mixed, plan, 0, count);
}

// Each 16-bit lane's (a * (256 - w) + b * w) >> 8, as the plain variant's, with one multiply:
// the sum is a * 256 + (b - a) * w, which lies in 0..65280, so working modulo 2^16 (where a
// negative difference wraps) still gives it exactly.
[[gnu::target("sse2")]] inline __m128i MixLanes16(__m128i a, __m128i b, __m128i weight) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), weight)), 8);
}

[[gnu::target("sse2")]] void Sse2Rows(std::uint32_t* mixed, const std::uint8_t* top, const std::uint8_t* bottom,
                                      std::uint32_t weight, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i second = _mm_set1_epi16(static_cast<short>(weight));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + static_cast<std::size_t>(i) * 4));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + static_cast<std::size_t>(i) * 4));
    const __m128i low = MixLanes16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), second);
    const __m128i high = MixLanes16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + i), _mm_packus_epi16(low, high));
  }
  PlainRows(mixed + i, top + static_cast<std::size_t>(i) * 4, bottom + static_cast<std::size_t>(i) * 4, weight,
            count - i);
}

// Two target pixels at a time: their first pixels widened to 16-bit lanes, and their second
// ones, against their weights laid out the same way.
[[gnu::target("sse2")]] void Sse2Columns(std::uint8_t* out, const std::uint32_t* mixed, const ColumnPlan& plan,
                                         int count) {
  if (plan.Next == 0) {
    PlainColumns(out, mixed, plan, count);
    return;
  }
  const Tap* columns = plan.Taps.data();
  const std::uint16_t* weights = plan.LaneWeights.data();
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m128i pairA = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + columns[i].First)), zero);
    const __m128i pairB =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + columns[i + 1].First)), zero);
    const __m128i sums = MixLanes16(_mm_unpacklo_epi64(pairA, pairB), _mm_unpackhi_epi64(pairA, pairB),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + static_cast<std::size_t>(i) * 4)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<std::size_t>(i) * 4), _mm_packus_epi16(sums, zero));
  }
  PlainColumnsFrom(out, mixed, plan, i, count);
}

// AVX2 mixes eight pixels in place of widening them: the low bytes of the 16-bit lanes (blue,
// red) and the high ones (green, the spare byte) each mixed in their own lanes, with the
// plain variant's rounding (see MixLanes16); the high sums are only masked, as their result is
// already in the high byte.
[[gnu::target("avx2")]] inline __m256i MixEight(__m256i a, __m256i b, __m256i weight) {
  const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
  const __m256i aLow = _mm256_and_si256(a, lowBytes);
  const __m256i low = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(a, 8),
                       _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_and_si256(b, lowBytes), aLow), weight)),
      8);
  const __m256i aHigh = _mm256_srli_epi16(a, 8);
  const __m256i high =
      _mm256_add_epi16(_mm256_andnot_si256(lowBytes, a),
                       _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_srli_epi16(b, 8), aHigh), weight));
  return _mm256_or_si256(low, _mm256_andnot_si256(lowBytes, high));
}

[[gnu::target("avx2")]] void Avx2Rows(std::uint32_t* mixed, const std::uint8_t* top, const std::uint8_t* bottom,
                                      std::uint32_t weight, int count) {
  const __m256i second = _mm256_set1_epi16(static_cast<short>(weight));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + static_cast<std::size_t>(i) * 4));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + static_cast<std::size_t>(i) * 4));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + i), MixEight(a, b, second));
  }
  Sse2Rows(mixed + i, top + static_cast<std::size_t>(i) * 4, bottom + static_cast<std::size_t>(i) * 4, weight,
           count - i);
}

// Eight target pixels at a time: each group of four picks its pixels and their neighbours from
// its window of eight mixed pixels, and the two groups' picks are rearranged into the first
// and the second pixels of all eight.
[[gnu::target("avx2")]] void Avx2Columns(std::uint8_t* out, const std::uint32_t* mixed, const ColumnPlan& plan,
                                         int count) {
  if (!plan.Windowed) {
    Sse2Columns(out, mixed, plan, count);
    return;
  }
  const int* starts = plan.WindowStarts.data();
  const std::int32_t* picks = plan.WindowPicks.data();
  const std::uint32_t* secondWeights = plan.SecondWeights.data();
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const int group = i / 4;
    const __m256i left = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mixed + starts[group])),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks + static_cast<std::size_t>(group) * 8)));
    const __m256i right = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mixed + starts[group + 1])),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks + static_cast<std::size_t>(group + 1) * 8)));
    const __m256i firsts = _mm256_permute2x128_si256(left, right, 0x20);
    const __m256i seconds = _mm256_permute2x128_si256(left, right, 0x31);
    const __m256i mixedPixels =
        MixEight(firsts, seconds, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(secondWeights + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::size_t>(i) * 4), mixedPixels);
  }
  PlainColumnsFrom(out, mixed, plan, i, count);
}

// A source row is asked for this many target rows before it is mixed: a row is only a few
// kilobytes, too short for the processor's own prefetching to get going. Processors without
// SSE have no prefetch instruction.
constexpr int kRowsAhead = 4;

void PlainPrefetch(const std::uint8_t*, std::size_t) {}

[[gnu::target("sse2")]] void Sse2Prefetch(const std::uint8_t* row, std::size_t bytes) {
  for (std::size_t at = 0; at < bytes; at += 64) _mm_prefetch(reinterpret_cast<const char*>(row + at), _MM_HINT_T0);
}

using PrefetchKernel = void (*)(const std::uint8_t*, std::size_t);

using RowsKernel = void (*)(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, std::uint32_t, int);
using ColumnsKernel = void (*)(std::uint8_t*, const std::uint32_t*, const ColumnPlan&, int);

}  // namespace

Bitmap MotionSource(const Bitmap& picture, int shownWidth, int shownHeight, double maxZoom) {
  const double largest = std::min(maxZoom, 2.0);
  const double scale = std::min({1.0, shownWidth * largest / std::max(picture.Width(), 1),
                                 shownHeight * largest / std::max(picture.Height(), 1)});
  const int width = std::max(1, static_cast<int>(std::lround(picture.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(picture.Height() * scale)));
  Bitmap copy(width, height);
  graphics::Canvas canvas(copy);
  if (width == picture.Width() && height == picture.Height())
    canvas.Draw(0, 0, picture);
  else
    canvas.SmoothStretchDraw({0, 0, width, height}, picture);
  return copy;
}

void DrawFramed(Bitmap& target, const Rect& dest, const Bitmap& source, const Framing& framing, PixelSize picture) {
  const Rect area = dest.Intersected({0, 0, target.Width(), target.Height()});
  if (area.IsEmpty() || dest.Width() <= 0 || dest.Height() <= 0 || source.Empty() || framing.Width <= 0 ||
      framing.Height <= 0 || picture.Width <= 0 || picture.Height <= 0)
    return;
  // From the picture's pixels to the working copy's.
  const double toSourceX = source.Width() / picture.Width;
  const double toSourceY = source.Height() / picture.Height;
  const double stepX = framing.Width * toSourceX / dest.Width();
  const double stepY = framing.Height * toSourceY / dest.Height();
  const std::vector<Tap> columns = Taps(area.Width(), framing.Left * toSourceX + (area.Left - dest.Left) * stepX,
                                        stepX, source.Width());
  const std::vector<Tap> rows = Taps(area.Height(), framing.Top * toSourceY + (area.Top - dest.Top) * stepY,
                                     stepY, source.Height());
  static constexpr RowsKernel kRows[graphics::InstructionSetCount] = {PlainRows, Sse2Rows, Avx2Rows};
  static constexpr ColumnsKernel kColumns[graphics::InstructionSetCount] = {PlainColumns, Sse2Columns, Avx2Columns};
  const RowsKernel mixRows = graphics::ChooseKernel(kRows);
  const ColumnsKernel mixColumns = graphics::ChooseKernel(kColumns);
  static constexpr PrefetchKernel kPrefetch[graphics::InstructionSetCount] = {PlainPrefetch, Sse2Prefetch,
                                                                               Sse2Prefetch};
  const PrefetchKernel prefetch = graphics::ChooseKernel(kPrefetch);
  // The source columns the target reads, and the taps counted from the first of them.
  const int spanFirst = columns.front().First;
  const int spanCount = std::min(columns.back().First + 2, source.Width()) - spanFirst;
  std::vector<Tap> spanColumns = columns;
  for (Tap& tap : spanColumns) tap.First -= spanFirst;
  const ColumnPlan plan = PlanColumns(std::move(spanColumns), source.Width() < 2 ? 0 : 1);
  // Spare pixels, so that a pair or a window read at the last columns stays inside.
  std::vector<std::uint32_t> mixed(static_cast<std::size_t>(spanCount) + 8);
  const int lastRow = source.Height() - 1;
  const std::size_t offset = static_cast<std::size_t>(spanFirst) * 4;
  const std::size_t spanBytes = static_cast<std::size_t>(spanCount) * 4;
  for (int y = 0; y < area.Height(); ++y) {
    const Tap& tap = rows[static_cast<std::size_t>(y)];
    // The source rows a later target row needs that the one before it does not.
    if (y + kRowsAhead < area.Height()) {
      const Tap& later = rows[static_cast<std::size_t>(y + kRowsAhead)];
      const Tap& before = rows[static_cast<std::size_t>(y + kRowsAhead - 1)];
      for (int row = std::max(later.First, before.First + 2); row <= std::min(later.First + 1, lastRow); ++row)
        prefetch(source.Row(row) + offset, spanBytes);
    }
    // A row between the same source rows at the same weight as the one before reuses its mix.
    if (y == 0 || tap.First != rows[static_cast<std::size_t>(y) - 1].First ||
        tap.Weight != rows[static_cast<std::size_t>(y) - 1].Weight) {
      mixRows(mixed.data(), source.Row(tap.First) + offset, source.Row(std::min(tap.First + 1, lastRow)) + offset,
              tap.Weight, spanCount);
    }
    mixColumns(target.Row(area.Top + y) + static_cast<std::size_t>(area.Left) * 4, mixed.data(), plan, area.Width());
  }
}

}  // namespace transition
