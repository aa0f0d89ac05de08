#include "graphics/smooth_scale.h"

#include <algorithm>
#include <cstring>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/clip_spans.h"
#include "graphics/coordinate_limit.h"
#include "graphics/instruction_set.h"
#include "graphics/pixel_rows.h"

namespace graphics {
namespace {

void AddPixel(FilterTaps& taps, int first, const std::int64_t* shares, int count, std::int64_t total, int one) {
  // Weights are rounded cumulatively, so they add up to one exactly and each stays within one
  // unit of its share.
  const std::size_t offset = taps.Weights.size();
  std::int64_t covered = 0;
  std::int64_t previous = 0;
  for (int i = 0; i < count; ++i) {
    covered += shares[i];
    const std::int64_t rounded = (covered * one + total / 2) / total;
    taps.Weights.push_back(static_cast<std::uint16_t>(rounded - previous));
    taps.Shares.push_back(static_cast<std::uint32_t>(shares[i]));
    previous = rounded;
  }
  taps.Pixels.push_back({first, count, static_cast<int>(offset), static_cast<std::uint32_t>(total)});
  taps.MaxCount = std::max(taps.MaxCount, count);
}

}  // namespace

FilterTaps MakeFilterTaps(int sourceCount, int destCount, int from, int to, int one) {
  FilterTaps taps;
  const std::int64_t m = sourceCount, n = destCount;
  std::vector<std::int64_t> shares;
  for (std::int64_t i = from; i < to; ++i) {
    if (n >= m) {
      // Centre of destination pixel i in source pixels, less one half: ((2i + 1) m - n) / 2n.
      const std::int64_t numerator = (2 * i + 1) * m - n;
      const std::int64_t denominator = 2 * n;
      const std::int64_t left = numerator <= 0 ? 0 : numerator / denominator;
      const std::int64_t fraction = numerator <= 0 ? 0 : numerator % denominator;
      if (left >= m - 1 || fraction == 0) {
        const std::int64_t whole = 1;
        AddPixel(taps, static_cast<int>(std::min(left, m - 1)), &whole, 1, 1, one);
      } else {
        const std::int64_t pair[2] = {denominator - fraction, fraction};
        AddPixel(taps, static_cast<int>(left), pair, 2, denominator, one);
      }
    } else {
      // Destination pixel i covers source [i m / n, (i + 1) m / n); measured in 1/n pixels.
      const std::int64_t start = i * m, end = (i + 1) * m;
      const std::int64_t first = start / n;
      shares.clear();
      for (std::int64_t j = first; j * n < end; ++j) shares.push_back(std::min(end, (j + 1) * n) - std::max(start, j * n));
      AddPixel(taps, static_cast<int>(first), shares.data(), static_cast<int>(shares.size()), m, one);
    }
  }
  return taps;
}

namespace {

// A pixel in filtering is four 16-bit lanes of one 64-bit word (blue, green, red, unused), so
// one multiplication weighs all channels. Weights add up to 256 on both axes, so a weighted
// sum of 8-bit values stays below 2^16 in every lane. The horizontal pass rounds back to 8 bits
// per lane; the vertical pass works on several pixels at once with vector types.
constexpr int kOne = 256;
constexpr std::uint64_t kLaneMask = 0x00FF00FF00FF00FFull;
constexpr std::uint64_t kLaneHalf = 0x0080008000800080ull;

std::uint64_t Spread(std::uint32_t colour) {
  const std::uint64_t p = colour;
  return (p & 0xFF) | ((p & 0xFF00) << 8) | ((p & 0xFF0000) << 16);
}

using SourceBytes = std::uint8_t __attribute__((vector_size(16)));    // four device pixels
using SpreadLanes = std::uint16_t __attribute__((vector_size(32)));   // the same, one lane a byte

// One source row with its pixels spread into lanes, the unused lane cleared, and the last pixel
// once more after the row.
void SpreadRow(const Bitmap& source, int y, std::uint64_t* out) {
  const std::uint8_t* p = source.Row(y);
  const int width = source.Width();
  int x = 0;
  if (source.Format() == PixelFormat::Device32) {
    const SpreadLanes keepColour = {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
    for (; x + 4 <= width; x += 4, p += 16) {
      SourceBytes bytes;
      std::memcpy(&bytes, p, sizeof bytes);
      const SpreadLanes lanes = __builtin_convertvector(bytes, SpreadLanes) & keepColour;
      std::memcpy(out + x, &lanes, sizeof lanes);
    }
    for (; x < width; ++x, p += 4) out[x] = Spread(p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16));
  } else {
    for (; x < width; ++x, p += 3) out[x] = Spread(p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16));
  }
  out[width] = out[width - 1];
}

// Up to this many source pixels per destination pixel the fixed-point weights are close enough;
// beyond it (shrinking more than about three times) each lane is summed exactly with the shares.
constexpr int kMostWeightedTaps = 4;

// Horizontal pass of one spread source row into the destination's columns, rounded to 8 bits
// per lane. The row has one extra pixel at its end (a copy of the last), so a pair of taps may
// always read the pixel after its first.
void FilterRow(const std::uint64_t* source, const FilterTaps& taps, std::uint64_t* out) {
  const std::uint16_t* weights = taps.Weights.data();
  if (taps.MaxCount <= 2) {
    for (const FilterTaps::Pixel& pixel : taps.Pixels) {
      const std::uint64_t* p = source + pixel.First;
      const std::uint64_t second = pixel.Count == 2 ? weights[pixel.Offset + 1] : 0;
      const std::uint64_t sum = kLaneHalf + p[0] * (256 - second) + p[1] * second;
      *out++ = (sum >> 8) & kLaneMask;
    }
    return;
  }
  for (const FilterTaps::Pixel& pixel : taps.Pixels) {
    const std::uint64_t* p = source + pixel.First;
    if (pixel.Count > kMostWeightedTaps) {
      std::uint64_t lanes = 0;
      for (int lane = 0; lane < 3; ++lane) {
        std::uint64_t sum = pixel.Total / 2;
        for (int k = 0; k < pixel.Count; ++k)
          sum += ((p[k] >> (16 * lane)) & 0xFF) * taps.Shares[static_cast<std::size_t>(pixel.Offset + k)];
        lanes |= (sum / pixel.Total) << (16 * lane);
      }
      *out++ = lanes;
      continue;
    }
    const std::uint16_t* w = weights + pixel.Offset;
    std::uint64_t sum = kLaneHalf + p[0] * w[0];
    for (int k = 1; k < pixel.Count; ++k) sum += p[k] * w[k];
    *out++ = (sum >> 8) & kLaneMask;
  }
}

// Vertical pass with exact shares, for many rows.
void MixRowsExactly(const std::uint64_t* const* rows, const std::uint32_t* shares, int count, std::uint32_t total,
                    std::size_t width, std::uint8_t* out) {
  for (std::size_t x = 0; x < width; ++x) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t sum = total / 2;
      for (int k = 0; k < count; ++k) sum += ((rows[k][x] >> (16 * lane)) & 0xFF) * shares[k];
      out[4 * x + static_cast<std::size_t>(lane)] = static_cast<std::uint8_t>(sum / total);
    }
  }
}

// Vertical pass: the weighted sum of rows, Pixels pixels at a time (as wide as the vector
// registers of the instruction set it is compiled for); the last few pixels one at a time.
// Vector values are passed by reference only: passing one by value would change the calling
// convention on targets without vector registers.
template <int Pixels>
struct MixVectors;
template <>
struct MixVectors<2> {
  using Lanes = std::uint16_t __attribute__((vector_size(16)));
  using Bytes = std::uint8_t __attribute__((vector_size(8)));
};
template <>
struct MixVectors<4> {
  using Lanes = std::uint16_t __attribute__((vector_size(32)));
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
};

template <int Pixels>
void MixRowsOf(const std::uint64_t* const* rows, const std::uint16_t* weights, int count, std::size_t width,
               std::uint8_t* out) {
  using Lanes = typename MixVectors<Pixels>::Lanes;
  using Bytes = typename MixVectors<Pixels>::Bytes;
  auto load = [](Lanes& lanes, const std::uint64_t* from) { std::memcpy(&lanes, from, sizeof lanes); };
  auto store = [](std::uint8_t* to, const Lanes& sum) {
    const Bytes bytes = __builtin_convertvector(sum >> 8, Bytes);
    std::memcpy(to, &bytes, sizeof bytes);
  };
  Lanes half;
  for (int lane = 0; lane < 4 * Pixels; ++lane) half[lane] = 128;
  std::size_t x = 0;
  if (count == 2) {
    const std::uint16_t firstWeight = weights[0], secondWeight = weights[1];
    for (; x + Pixels <= width; x += Pixels) {
      Lanes a, b;
      load(a, rows[0] + x);
      load(b, rows[1] + x);
      store(out + 4 * x, half + a * firstWeight + b * secondWeight);
    }
  }
  for (; x + Pixels <= width; x += Pixels) {
    Lanes sum = half;
    for (int k = 0; k < count; ++k) {
      Lanes row;
      load(row, rows[k] + x);
      sum += row * weights[k];
    }
    store(out + 4 * x, sum);
  }
  for (; x < width; ++x) {
    for (int lane = 0; lane < 4; ++lane) {
      unsigned sum = 128;
      for (int k = 0; k < count; ++k) sum += static_cast<unsigned>((rows[k][x] >> (16 * lane)) & 0xFF) * weights[k];
      out[4 * x + static_cast<std::size_t>(lane)] = static_cast<std::uint8_t>(sum >> 8);
    }
  }
}

void MixRows(const std::uint64_t* const* rows, const std::uint16_t* weights, int count, std::size_t width,
             std::uint8_t* out) {
  MixRowsOf<2>(rows, weights, count, width, out);
}

// The passes of the filter, in one variant per instruction set: the plain code compiled for the
// set, wholly inlined so that the compiler widens it; the AVX2 vertical pass four pixels at a time.
struct ScaleKernels {
  void (*Spread)(const Bitmap& source, int y, std::uint64_t* out);
  void (*Filter)(const std::uint64_t* source, const FilterTaps& taps, std::uint64_t* out);
  void (*Mix)(const std::uint64_t* const* rows, const std::uint16_t* weights, int count, std::size_t width,
              std::uint8_t* out);
  void (*MixExactly)(const std::uint64_t* const* rows, const std::uint32_t* shares, int count, std::uint32_t total,
                     std::size_t width, std::uint8_t* out);
};

#define SMOOTH_SCALE_VARIANTS(set, suffix, mixPixels)                                                                 \
  [[gnu::target(set), gnu::flatten]] void spreadRow##suffix(const Bitmap& source, int y, std::uint64_t* out) {        \
    SpreadRow(source, y, out);                                                                                        \
  }                                                                                                                   \
  [[gnu::target(set), gnu::flatten]] void filterRow##suffix(const std::uint64_t* source, const FilterTaps& taps,      \
                                                            std::uint64_t* out) {                                     \
    FilterRow(source, taps, out);                                                                                     \
  }                                                                                                                   \
  [[gnu::target(set), gnu::flatten]] void mixRows##suffix(const std::uint64_t* const* rows,                           \
                                                          const std::uint16_t* weights, int count, std::size_t width, \
                                                          std::uint8_t* out) {                                        \
    MixRowsOf<mixPixels>(rows, weights, count, width, out);                                                           \
  }                                                                                                                   \
  [[gnu::target(set), gnu::flatten]] void mixRowsExactly##suffix(const std::uint64_t* const* rows,                    \
                                                                 const std::uint32_t* shares, int count,              \
                                                                 std::uint32_t total, std::size_t width,              \
                                                                 std::uint8_t* out) {                                 \
    MixRowsExactly(rows, shares, count, total, width, out);                                                           \
  }

SMOOTH_SCALE_VARIANTS("sse2", Sse2, 2)
SMOOTH_SCALE_VARIANTS("avx2", Avx2, 4)
#undef SMOOTH_SCALE_VARIANTS

constexpr ScaleKernels ScaleKernelVariants[] = {
    {SpreadRow, FilterRow, MixRows, MixRowsExactly},
    {spreadRowSse2, filterRowSse2, mixRowsSse2, mixRowsExactlySse2},
    {spreadRowAvx2, filterRowAvx2, mixRowsAvx2, mixRowsExactlyAvx2},
};

}  // namespace

// Separable filter: every source row that is needed is filtered horizontally once into a small
// ring of rows, and each destination row mixes the rows its vertical taps name. Inverted
// rectangles are normalised: this copy never mirrors.
void Canvas::SmoothStretchDraw(const Rect& destRect, const Bitmap& drawn) {
  Bitmap copy;
  const Bitmap& source = Unaliased(drawn, copy);
  const Rect held = HeldRect(destRect);
  const Rect dest{std::min(held.Left, held.Right), std::min(held.Top, held.Bottom), std::max(held.Left, held.Right),
                  std::max(held.Top, held.Bottom)};
  if (source.Empty() || dest.IsEmpty()) return;
  Rect area = dest.Intersected({0, 0, FTarget.Width(), FTarget.Height()});
  if (FClip) area = area.Intersected(FClip->Bounds());
  if (area.IsEmpty()) return;

  const FilterTaps columns =
      MakeFilterTaps(source.Width(), dest.Width(), area.Left - dest.Left, area.Right - dest.Left, kOne);
  const FilterTaps rows = MakeFilterTaps(source.Height(), dest.Height(), area.Top - dest.Top, area.Bottom - dest.Top, kOne);
  const ScaleKernels kernels = ChooseKernel(ScaleKernelVariants);
  const std::size_t width = static_cast<std::size_t>(area.Width());
  const int ringSize = rows.MaxCount;
  std::vector<std::uint64_t> ring(width * static_cast<std::size_t>(ringSize));
  std::vector<int> ringRow(static_cast<std::size_t>(ringSize), -1);
  std::vector<std::uint64_t> spreadSource(static_cast<std::size_t>(source.Width()) + 1);
  std::vector<const std::uint64_t*> mixed(static_cast<std::size_t>(ringSize));
  std::vector<std::uint8_t> rowPixels(width * 4);  // the composed row, device layout

  auto filtered = [&](int sourceRow) -> const std::uint64_t* {
    const std::size_t slot = static_cast<std::size_t>(sourceRow % ringSize);
    std::uint64_t* lanes = ring.data() + slot * width;
    if (ringRow[slot] != sourceRow) {
      kernels.Spread(source, sourceRow, spreadSource.data());
      kernels.Filter(spreadSource.data(), columns, lanes);
      ringRow[slot] = sourceRow;
    }
    return lanes;
  };
  auto composeRow = [&](int y, std::uint8_t* out) {
    const FilterTaps::Pixel& tap = rows.Pixels[static_cast<std::size_t>(y - area.Top)];
    for (int k = 0; k < tap.Count; ++k) mixed[static_cast<std::size_t>(k)] = filtered(tap.First + k);
    if (tap.Count > kMostWeightedTaps) {
      kernels.MixExactly(mixed.data(), rows.Shares.data() + tap.Offset, tap.Count, tap.Total, width, out);
    } else {
      kernels.Mix(mixed.data(), rows.Weights.data() + tap.Offset, tap.Count, width, out);
    }
  };
  if (!FClip && FTarget.Format() == PixelFormat::Device32) {
    for (int y = area.Top; y < area.Bottom; ++y) composeRow(y, FTarget.Row(y) + static_cast<std::size_t>(area.Left) * 4);
    return;
  }
  int composed = area.Top - 1;
  ForEachVisibleSpan(FClip, area, [&](int y, int left, int right) {
    if (y != composed) {
      composeRow(y, rowPixels.data());
      composed = y;
    }
    ConvertRow(rowPixels.data() + static_cast<std::size_t>(left - area.Left) * 4, PixelFormat::Device32,
               FTarget.Row(y) + static_cast<std::size_t>(left) * FTarget.BytesPerPixel(), FTarget.Format(),
               right - left);
  });
}

}  // namespace graphics
