#include "graphics/smooth_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/clip_spans.h"
#include "graphics/pixel_rows.h"

namespace graphics {
namespace {

void addPixel(FilterTaps& taps, int first, const std::vector<std::int64_t>& shares, std::int64_t total) {
  // Round each share, then give the rounding remainder to the largest so the sum is exact.
  const int offset = static_cast<int>(taps.weights.size());
  int sum = 0;
  std::size_t largest = 0;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const int weight = static_cast<int>((shares[i] * kWeightOne + total / 2) / total);
    taps.weights.push_back(static_cast<std::int16_t>(weight));
    sum += weight;
    if (shares[i] > shares[largest]) largest = i;
  }
  taps.weights[static_cast<std::size_t>(offset) + largest] =
      static_cast<std::int16_t>(taps.weights[static_cast<std::size_t>(offset) + largest] + kWeightOne - sum);
  const int count = static_cast<int>(shares.size());
  taps.pixels.push_back({first, count, offset});
  taps.maxCount = std::max(taps.maxCount, count);
}

}  // namespace

FilterTaps makeFilterTaps(int sourceCount, int destCount, int from, int to) {
  FilterTaps taps;
  const std::int64_t m = sourceCount, n = destCount;
  std::vector<std::int64_t> shares;
  for (int i = from; i < to; ++i) {
    shares.clear();
    if (n >= m) {
      // Centre of destination pixel i in source pixel units, less one half: (2i + 1) m / 2n - 1/2,
      // kept as a fraction over 2n.
      const std::int64_t numerator = (2 * i + 1) * m - n;
      const std::int64_t denominator = 2 * n;
      if (numerator <= 0) {
        addPixel(taps, 0, {1}, 1);
        continue;
      }
      const std::int64_t left = numerator / denominator;
      const std::int64_t fraction = numerator % denominator;
      if (left >= m - 1 || fraction == 0) {
        addPixel(taps, static_cast<int>(std::min(left, m - 1)), {1}, 1);
        continue;
      }
      addPixel(taps, static_cast<int>(left), {denominator - fraction, fraction}, denominator);
    } else {
      // Destination pixel i covers source [i m / n, (i + 1) m / n); measured in 1/n pixels.
      const std::int64_t start = i * m, end = (i + 1) * m;
      const std::int64_t first = start / n;
      for (std::int64_t j = first; j * n < end; ++j)
        shares.push_back(std::min(end, (j + 1) * n) - std::max(start, j * n));
      addPixel(taps, static_cast<int>(first), shares, m);
    }
  }
  return taps;
}

namespace {

// Horizontal pass of one source row: four 16-bit lanes per destination pixel, value x 256.
void filterRow(const std::uint8_t* source, int bytesPerPixel, const FilterTaps& taps, std::uint16_t* out) {
  const std::int16_t* weights = taps.weights.data();
  for (const FilterTaps::Pixel& pixel : taps.pixels) {
    const std::uint8_t* p = source + static_cast<std::ptrdiff_t>(pixel.first) * bytesPerPixel;
    const std::int16_t* w = weights + pixel.offset;
    std::int32_t b = 0, g = 0, r = 0;
    for (int k = 0; k < pixel.count; ++k, p += bytesPerPixel) {
      b += w[k] * p[0];
      g += w[k] * p[1];
      r += w[k] * p[2];
    }
    out[0] = static_cast<std::uint16_t>((b + 8) >> 4);
    out[1] = static_cast<std::uint16_t>((g + 8) >> 4);
    out[2] = static_cast<std::uint16_t>((r + 8) >> 4);
    out[3] = 0;
    out += 4;
  }
}

}  // namespace

// Separable filter: every source row that is needed is filtered horizontally once into a small
// ring of rows, and each destination row mixes the rows its vertical taps name.
void Canvas::smoothStretchDraw(const Rect& destRect, const Bitmap& drawn) {
  Bitmap copy;
  const Bitmap& source = unaliased(drawn, copy);
  const Rect dest{std::min(destRect.Left, destRect.Right), std::min(destRect.Top, destRect.Bottom),
                  std::max(destRect.Left, destRect.Right), std::max(destRect.Top, destRect.Bottom)};
  if (source.empty() || dest.isEmpty()) return;
  Rect area = dest.intersected({0, 0, target_.width(), target_.height()});
  if (clip_) area = area.intersected(clip_->bounds());
  if (area.isEmpty()) return;

  const FilterTaps columns = makeFilterTaps(source.width(), dest.width(), area.Left - dest.Left, area.Right - dest.Left);
  const FilterTaps rows = makeFilterTaps(source.height(), dest.height(), area.Top - dest.Top, area.Bottom - dest.Top);
  const std::size_t lanes = static_cast<std::size_t>(area.width()) * 4;
  const int ringSize = rows.maxCount;
  std::vector<std::uint16_t> ring(lanes * static_cast<std::size_t>(ringSize));
  std::vector<int> ringRow(static_cast<std::size_t>(ringSize), -1);
  std::vector<std::uint32_t> sum(lanes);
  std::vector<std::uint8_t> rowPixels(static_cast<std::size_t>(area.width()) * 4);
  const int targetBytes = target_.bytesPerPixel();

  auto filtered = [&](int sourceRow) -> const std::uint16_t* {
    const std::size_t slot = static_cast<std::size_t>(sourceRow % ringSize);
    std::uint16_t* lanesOfRow = ring.data() + slot * lanes;
    if (ringRow[slot] != sourceRow) {
      filterRow(source.row(sourceRow), source.bytesPerPixel(), columns, lanesOfRow);
      ringRow[slot] = sourceRow;
    }
    return lanesOfRow;
  };
  auto composeRow = [&](int y) {
    const FilterTaps::Pixel& tap = rows.pixels[static_cast<std::size_t>(y - area.Top)];
    std::fill(sum.begin(), sum.end(), 0u);
    for (int k = 0; k < tap.count; ++k) {
      const std::uint16_t* lanesOfRow = filtered(tap.first + k);
      const std::uint32_t weight = static_cast<std::uint32_t>(rows.weights[static_cast<std::size_t>(tap.offset + k)]);
      for (std::size_t i = 0; i < lanes; ++i) sum[i] += weight * lanesOfRow[i];
    }
    constexpr std::uint32_t kRound = 1u << 19;
    std::uint8_t* out = rowPixels.data();
    for (std::size_t i = 0; i < lanes; i += 4, out += targetBytes) {
      out[0] = static_cast<std::uint8_t>((sum[i] + kRound) >> 20);
      out[1] = static_cast<std::uint8_t>((sum[i + 1] + kRound) >> 20);
      out[2] = static_cast<std::uint8_t>((sum[i + 2] + kRound) >> 20);
      if (targetBytes == 4) out[3] = 0;
    }
  };
  int composed = area.Top - 1;
  forEachVisibleSpan(clip_, area, [&](int y, int left, int right) {
    if (y != composed) {
      composeRow(y);
      composed = y;
    }
    std::memcpy(target_.row(y) + static_cast<std::size_t>(left) * targetBytes,
                rowPixels.data() + static_cast<std::size_t>(left - area.Left) * targetBytes,
                static_cast<std::size_t>(right - left) * targetBytes);
  });
}

}  // namespace graphics
