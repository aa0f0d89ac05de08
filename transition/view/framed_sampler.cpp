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

using RowKernel = void (*)(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* bottom,
                           std::uint32_t rowWeight, const Tap* columns, int count, bool singleColumn);

void PlainRow(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* bottom, std::uint32_t rowWeight,
              const Tap* columns, int count, bool singleColumn) {
  const int next = singleColumn ? 0 : 1;
  for (int i = 0; i < count; ++i) {
    const Tap& tap = columns[i];
    const std::uint32_t upper = MixPixels(PixelAt(top, tap.First), PixelAt(top, tap.First + next), tap.Weight);
    const std::uint32_t lower = MixPixels(PixelAt(bottom, tap.First), PixelAt(bottom, tap.First + next), tap.Weight);
    const std::uint32_t pixel = MixPixels(upper, lower, rowWeight);
    std::memcpy(out + static_cast<std::size_t>(i) * 4, &pixel, 4);
  }
}

// The same sums in 16-bit lanes, two target pixels at a time: each lane's (a * (256 - w) +
// b * w) >> 8 is the plain variant's, so the bytes are too.
[[gnu::target("sse2")]] void Sse2Row(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* bottom,
                                     std::uint32_t rowWeight, const Tap* columns, int count, bool singleColumn) {
  if (singleColumn) {
    PlainRow(out, top, bottom, rowWeight, columns, count, singleColumn);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(rowWeight));
  const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(256 - rowWeight));
  // The two neighbours of one target pixel, widened: first pixel's four lanes, then the second's.
  auto pair = [&](const std::uint8_t* row, int first) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::size_t>(first) * 4)), zero);
  };
  // Weights for two target pixels: the low half of each pair's register against the high half.
  auto mixColumns = [](__m128i a, __m128i b, __m128i weightsA, __m128i weightsB) {
    // a holds pixel i's two neighbours, b pixel i+1's; the result holds both mixes in 16-bit lanes.
    const __m128i productA = _mm_mullo_epi16(a, weightsA);
    const __m128i productB = _mm_mullo_epi16(b, weightsB);
    const __m128i firsts = _mm_unpacklo_epi64(productA, productB);
    const __m128i seconds = _mm_unpackhi_epi64(productA, productB);
    return _mm_srli_epi16(_mm_add_epi16(firsts, seconds), 8);
  };
  auto weightsOf = [](const Tap& tap) {
    const short second = static_cast<short>(tap.Weight);
    const short firstWeight = static_cast<short>(256 - tap.Weight);
    return _mm_set_epi16(second, second, second, second, firstWeight, firstWeight, firstWeight, firstWeight);
  };
  int i = 0;
  for (; i + 1 < count; i += 2) {
    const Tap& a = columns[i];
    const Tap& b = columns[i + 1];
    const __m128i weightsA = weightsOf(a);
    const __m128i weightsB = weightsOf(b);
    const __m128i upper = mixColumns(pair(top, a.First), pair(top, b.First), weightsA, weightsB);
    const __m128i lower = mixColumns(pair(bottom, a.First), pair(bottom, b.First), weightsA, weightsB);
    const __m128i mixed = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(upper, upperWeight), _mm_mullo_epi16(lower, lowerWeight)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<std::size_t>(i) * 4), _mm_packus_epi16(mixed, zero));
  }
  if (i < count) PlainRow(out + static_cast<std::size_t>(i) * 4, top, bottom, rowWeight, columns + i, 1, false);
}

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
  static constexpr RowKernel kKernels[graphics::InstructionSetCount] = {PlainRow, Sse2Row, Sse2Row};
  const RowKernel kernel = graphics::ChooseKernel(kKernels);
  const bool singleColumn = source.Width() < 2;
  const int lastRow = source.Height() - 1;
  for (int y = 0; y < area.Height(); ++y) {
    const Tap& tap = rows[static_cast<std::size_t>(y)];
    const std::uint8_t* top = source.Row(tap.First);
    const std::uint8_t* bottom = source.Row(std::min(tap.First + 1, lastRow));
    kernel(target.Row(area.Top + y) + static_cast<std::size_t>(area.Left) * 4, top, bottom, tap.Weight,
           columns.data(), area.Width(), singleColumn);
  }
}

}  // namespace transition
