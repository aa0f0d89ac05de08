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

void PlainColumns(std::uint8_t* out, const std::uint32_t* mixed, const Tap* columns, const std::uint16_t*, int count,
                  int next) {
  for (int i = 0; i < count; ++i) {
    const Tap& tap = columns[i];
    const std::uint32_t pixel = MixPixels(mixed[tap.First], mixed[tap.First + next], tap.Weight);
    std::memcpy(out + static_cast<std::size_t>(i) * 4, &pixel, 4);
  }
}

// Each 16-bit lane's (a * (256 - w) + b * w) >> 8, as the plain variant's.
[[gnu::target("sse2")]] inline __m128i MixLanes16(__m128i a, __m128i b, __m128i firstWeight, __m128i secondWeight) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, firstWeight), _mm_mullo_epi16(b, secondWeight)), 8);
}

[[gnu::target("sse2")]] void Sse2Rows(std::uint32_t* mixed, const std::uint8_t* top, const std::uint8_t* bottom,
                                      std::uint32_t weight, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i second = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i first = _mm_set1_epi16(static_cast<short>(256 - weight));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + static_cast<std::size_t>(i) * 4));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + static_cast<std::size_t>(i) * 4));
    const __m128i low = MixLanes16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), first, second);
    const __m128i high = MixLanes16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), first, second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + i), _mm_packus_epi16(low, high));
  }
  PlainRows(mixed + i, top + static_cast<std::size_t>(i) * 4, bottom + static_cast<std::size_t>(i) * 4, weight,
            count - i);
}

// Two target pixels at a time: each one's neighbour pair widened to 16-bit lanes (the first
// pixel's four, then the second's) against its weights laid out the same way.
[[gnu::target("sse2")]] void Sse2Columns(std::uint8_t* out, const std::uint32_t* mixed, const Tap* columns,
                                         const std::uint16_t* weights, int count, int next) {
  if (next == 0) {
    PlainColumns(out, mixed, columns, weights, count, next);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + columns[i].First)), zero);
    const __m128i b =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + columns[i + 1].First)), zero);
    const __m128i productA =
        _mm_mullo_epi16(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + static_cast<std::size_t>(i) * 8)));
    const __m128i productB = _mm_mullo_epi16(
        b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + static_cast<std::size_t>(i + 1) * 8)));
    const __m128i sums = _mm_srli_epi16(
        _mm_add_epi16(_mm_unpacklo_epi64(productA, productB), _mm_unpackhi_epi64(productA, productB)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<std::size_t>(i) * 4), _mm_packus_epi16(sums, zero));
  }
  PlainColumns(out + static_cast<std::size_t>(i) * 4, mixed, columns + i, weights, count - i, next);
}

using RowsKernel = void (*)(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, std::uint32_t, int);
using ColumnsKernel = void (*)(std::uint8_t*, const std::uint32_t*, const Tap*, const std::uint16_t*, int, int);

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
  static constexpr RowsKernel kRows[graphics::InstructionSetCount] = {PlainRows, Sse2Rows, Sse2Rows};
  static constexpr ColumnsKernel kColumns[graphics::InstructionSetCount] = {PlainColumns, Sse2Columns, Sse2Columns};
  const RowsKernel mixRows = graphics::ChooseKernel(kRows);
  const ColumnsKernel mixColumns = graphics::ChooseKernel(kColumns);
  // The source columns the target reads, and the taps counted from the first of them.
  const int spanFirst = columns.front().First;
  const int spanCount = std::min(columns.back().First + 2, source.Width()) - spanFirst;
  std::vector<Tap> spanColumns = columns;
  for (Tap& tap : spanColumns) tap.First -= spanFirst;
  // Each tap's weights as the vector variant reads them: the first pixel's four lanes, then
  // the second's.
  std::vector<std::uint16_t> weights(spanColumns.size() * 8);
  for (std::size_t i = 0; i < spanColumns.size(); ++i) {
    for (int lane = 0; lane < 4; ++lane) {
      weights[i * 8 + lane] = static_cast<std::uint16_t>(256 - spanColumns[i].Weight);
      weights[i * 8 + 4 + lane] = static_cast<std::uint16_t>(spanColumns[i].Weight);
    }
  }
  // One spare pixel, so that a pair read at the last column stays inside.
  std::vector<std::uint32_t> mixed(static_cast<std::size_t>(spanCount) + 1);
  const int next = source.Width() < 2 ? 0 : 1;
  const int lastRow = source.Height() - 1;
  for (int y = 0; y < area.Height(); ++y) {
    const Tap& tap = rows[static_cast<std::size_t>(y)];
    const std::size_t offset = static_cast<std::size_t>(spanFirst) * 4;
    mixRows(mixed.data(), source.Row(tap.First) + offset, source.Row(std::min(tap.First + 1, lastRow)) + offset,
            tap.Weight, spanCount);
    mixColumns(target.Row(area.Top + y) + static_cast<std::size_t>(area.Left) * 4, mixed.data(), spanColumns.data(),
               weights.data(), area.Width(), next);
  }
}

}  // namespace transition
