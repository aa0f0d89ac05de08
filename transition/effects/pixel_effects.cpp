// Styles 118 to 122 write the frame's pixels themselves, a whole row at a time. They expect the
// frame and the new picture in the same format (24-bit rows as prepared for these styles);
// when the formats differ, a converted copy of the source is used, so no row is ever read or
// written past its end.

#include "transition/effects/pixel_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "graphics/pixel_rows.h"
#include "transition/effect.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace transition {
namespace {

using graphics::Bitmap;
using graphics::PixelFormat;

// The source in the frame's pixel format: the source itself, or a converted copy held here.
class SourceInFrameFormat {
 public:
  SourceInFrameFormat(const Bitmap& source, const Bitmap& frame) : bitmap_(&source) {
    if (source.format() != frame.format()) {
      converted_ = source.clone();
      converted_.setFormat(frame.format());
      bitmap_ = &converted_;
    }
  }
  const Bitmap& operator*() const { return *bitmap_; }
  const Bitmap* operator->() const { return bitmap_; }

 private:
  const Bitmap* bitmap_;
  Bitmap converted_;
};

// frame = ((100 - p) * frame + p * source) / 100 for every byte. The sum stays below 2^16, so
// 16 bytes at a time are blended in 16-bit lanes; the division by 100 is a multiply by
// ceil(2^21 / 100) keeping the high half, then a shift by 5, which gives the exact quotient for
// every sum up to 100 * 255 (checked over all byte pairs by the tests).
inline std::uint8_t BlendByte(std::uint8_t old, std::uint8_t fresh, std::uint16_t p) {
  return static_cast<std::uint8_t>(((100 - p) * old + p * fresh) / 100);
}

#ifdef __SSE2__
struct BlendWeights {
  explicit BlendWeights(std::uint16_t p)
      : oldWeight(_mm_set1_epi16(static_cast<short>(100 - p))), newWeight(_mm_set1_epi16(static_cast<short>(p))) {}
  __m128i oldWeight;
  __m128i newWeight;
};

inline __m128i BlendWords(__m128i old, __m128i fresh, const BlendWeights& weights) {
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(old, weights.oldWeight), _mm_mullo_epi16(fresh, weights.newWeight));
  return _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<short>(20972))), 5);
}

inline __m128i Blend16(__m128i old, __m128i fresh, const BlendWeights& weights) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = BlendWords(_mm_unpacklo_epi8(old, zero), _mm_unpacklo_epi8(fresh, zero), weights);
  const __m128i high = BlendWords(_mm_unpackhi_epi8(old, zero), _mm_unpackhi_epi8(fresh, zero), weights);
  return _mm_packus_epi16(low, high);
}

inline __m128i Load16(const std::uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// Four device pixels (16 bytes) as four 24-bit pixels in the low 12 bytes, the rest zero.
inline __m128i PackDevicePixels(__m128i pixels) {
  const __m128i lowPixel = _mm_set1_epi64x(0x0000000000FFFFFF);
  const __m128i highPixel = _mm_set1_epi64x(0x0000FFFFFF000000);
  // Each 64-bit half: its two pixels side by side in its low six bytes.
  const __m128i halves = _mm_or_si128(_mm_and_si128(pixels, lowPixel), _mm_and_si128(_mm_srli_epi64(pixels, 8), highPixel));
  const __m128i firstSix = _mm_set_epi32(0, 0, 0x0000FFFF, -1);
  const __m128i nextSix = _mm_set_epi32(0, -1, static_cast<int>(0xFFFF0000), 0);
  return _mm_or_si128(_mm_and_si128(halves, firstSix), _mm_and_si128(_mm_srli_si128(halves, 2), nextSix));
}
#endif

void BlendRow(std::uint8_t* __restrict frame, const std::uint8_t* __restrict source, std::size_t count,
              std::uint16_t p) {
  std::size_t i = 0;
#ifdef __SSE2__
  const BlendWeights weights(p);
  for (; i + 16 <= count; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + i), Blend16(Load16(frame + i), Load16(source + i), weights));
  }
#else
  // The fixed-size inner loop lets the compiler vectorise it at the default optimisation level.
  const std::uint16_t q = 100 - p;
  constexpr std::size_t Block = 32;
  for (; i + Block <= count; i += Block) {
    for (std::size_t k = 0; k < Block; ++k) {
      frame[i + k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(q * frame[i + k] + p * source[i + k]) / 100);
    }
  }
#endif
  for (; i < count; ++i) frame[i] = BlendByte(frame[i], source[i], p);
}

// A 24-bit frame row written as the blend of a device-format old row and a 24-bit new row:
// the old pixels are packed to three bytes in registers, never stored in between.
void BlendDeviceRowInto24(std::uint8_t* __restrict frame, const std::uint8_t* __restrict old,
                          const std::uint8_t* __restrict source, int count, std::uint16_t p) {
  int i = 0;
#ifdef __SSE2__
  const BlendWeights weights(p);
  // Sixteen pixels a time: 64 bytes of the old row, 48 of the new one and of the frame.
  for (; i + 16 <= count; i += 16, old += 64, source += 48, frame += 48) {
    const __m128i a = PackDevicePixels(Load16(old));
    const __m128i b = PackDevicePixels(Load16(old + 16));
    const __m128i c = PackDevicePixels(Load16(old + 32));
    const __m128i d = PackDevicePixels(Load16(old + 48));
    const __m128i first = _mm_or_si128(a, _mm_slli_si128(b, 12));
    const __m128i second = _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8));
    const __m128i third = _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frame), Blend16(first, Load16(source), weights));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + 16), Blend16(second, Load16(source + 16), weights));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + 32), Blend16(third, Load16(source + 32), weights));
  }
#endif
  for (; i < count; ++i, old += 4, source += 3, frame += 3) {
    for (int k = 0; k < 3; ++k) frame[k] = BlendByte(old[k], source[k], p);
  }
}

// The pivot's inner loop works in 32.32 fixed point. Along a row both source coordinates
// grow by a constant (cos and sin of the angle), so a pixel costs two integer additions. The
// fixed-point value drifts from the exact one by less than half a unit per pixel; where a value
// lies so close to a half that the drift could decide the rounding, it is recomputed exactly.
constexpr int FractionBits = 32;
constexpr std::int64_t Half = std::int64_t{1} << (FractionBits - 1);

std::int64_t ToFixed(long double value) { return std::llrint(std::ldexp(value, FractionBits)); }

// Rounds a fixed-point value (already offset by a half) to an integer, unless it lies within
// nearTie units of a half, where the exact value has to decide.
inline bool RoundFixed(std::int64_t valuePlusHalf, std::uint32_t nearTie, int& rounded) {
  const auto fraction = static_cast<std::uint32_t>(valuePlusHalf);
  if (static_cast<std::uint32_t>(fraction + nearTie) < 2 * nearTie) return false;
  rounded = static_cast<int>(valuePlusHalf >> FractionBits);
  return true;
}

// A turn about a pivot, with the sine and cosine in extended precision.
struct Turn {
  int cx;
  int cy;
  long double sinA;
  long double cosA;
};

// The source coordinates of frame pixel (x, y) computed exactly, rounded to the nearest
// integer with halves to the even neighbour (the processor's default rounding). Rarely needed,
// so kept out of the loop's way.
[[gnu::noinline, gnu::cold]] int ExactSourceX(const Turn& turn, int x, int y) {
  const long double dx = x - turn.cx, dy = y - turn.cy;
  return static_cast<int>(std::lrint(dx * turn.cosA - dy * turn.sinA)) + turn.cx;
}
[[gnu::noinline, gnu::cold]] int ExactSourceY(const Turn& turn, int x, int y) {
  const long double dx = x - turn.cx, dy = y - turn.cy;
  return static_cast<int>(std::lrint(dx * turn.sinA + dy * turn.cosA)) + turn.cy;
}

// Narrows [first, last] to the columns x where start + x * step may lie within [low, high].
void KeepColumnsWithin(long double start, long double step, long double low, long double high, int& first,
                       int& last) {
  if (step == 0) {
    if (start < low || start > high) last = first - 1;
    return;
  }
  long double from = (low - start) / step, to = (high - start) / step;
  if (step < 0) std::swap(from, to);
  if (from > first) first = from > last ? last + 1 : static_cast<int>(std::ceil(from));
  if (to < last) last = to < first ? first - 1 : static_cast<int>(std::floor(to));
}

template <int BytesPerPixel>
void PivotRows(Bitmap& frame, const Bitmap& source, const Turn& turn) {
  const int width = frame.width();
  const int height = frame.height();
  const auto sourceWidth = static_cast<unsigned>(source.width());
  const auto sourceHeight = static_cast<unsigned>(source.height());
  // Plain locals: the byte stores below could otherwise alias every pointer the loop reads.
  const std::uint8_t* const sourcePixels = source.row(0);
  const std::size_t sourceStride = source.stride();
  const std::int64_t cosStep = ToFixed(turn.cosA);
  const std::int64_t sinStep = ToFixed(turn.sinA);
  // Twice the largest drift along a row, and a margin for the rounding of the row's start.
  const auto nearTie = static_cast<std::uint32_t>(std::min<std::int64_t>(std::int64_t{width} + 256, 1 << 30));

  for (int y = 0; y < height; ++y) {
    const long double dy = y - turn.cy;
    // Only the columns whose source may fall inside the picture are visited (with a margin of
    // two pixels, so that rounding cannot leave one out); the test below stays exact.
    const long double rowX = -turn.cx * turn.cosA - dy * turn.sinA;
    const long double rowY = -turn.cx * turn.sinA + dy * turn.cosA;
    int first = 0, last = width - 1;
    KeepColumnsWithin(rowX, turn.cosA, -turn.cx - 2.0L, sourceWidth - turn.cx + 1.0L, first, last);
    KeepColumnsWithin(rowY, turn.sinA, -turn.cy - 2.0L, sourceHeight - turn.cy + 1.0L, first, last);
    if (first > last) continue;

    const long double firstDx = first - turn.cx;
    std::int64_t u = ToFixed(firstDx * turn.cosA - dy * turn.sinA) + Half;
    std::int64_t v = ToFixed(firstDx * turn.sinA + dy * turn.cosA) + Half;
    std::uint8_t* const out = frame.row(y);
    for (int x = first; x <= last; ++x, u += cosStep, v += sinStep) {
      int sx, sy;
      if (RoundFixed(u, nearTie, sx)) {
        sx += turn.cx;
      } else {
        sx = ExactSourceX(turn, x, y);
      }
      if (RoundFixed(v, nearTie, sy)) {
        sy += turn.cy;
      } else {
        sy = ExactSourceY(turn, x, y);
      }
      if (static_cast<unsigned>(sx) < sourceWidth && static_cast<unsigned>(sy) < sourceHeight) {
        std::memcpy(out + x * BytesPerPixel, sourcePixels + sy * sourceStride + sx * BytesPerPixel, BytesPerPixel);
      }
    }
  }
}

enum class PivotColumn { LeftOfPicture, RightOfPicture };
enum class PivotRow { AbovePicture, BelowPicture };

struct PivotStyle {
  int style;
  PivotColumn column;  // CX: -1 left of the picture, W right of it
  PivotRow row;        // CY: -1 above the picture, H below it
};

// The pivot lies one pixel outside the named corner.
constexpr std::array<PivotStyle, 4> PivotStyles = {{
    {119, PivotColumn::LeftOfPicture, PivotRow::AbovePicture},   // Pivot from top left
    {120, PivotColumn::LeftOfPicture, PivotRow::BelowPicture},   // Pivot from bottom left
    {121, PivotColumn::RightOfPicture, PivotRow::AbovePicture},  // Pivot from top right
    {122, PivotColumn::RightOfPicture, PivotRow::BelowPicture},  // Pivot from bottom right
}};

}  // namespace

void FadePixels(Bitmap& frame, const Bitmap& source, std::uint8_t progress) {
  const std::uint16_t p = std::min<std::uint16_t>(progress, 100);
  // Nothing changes at 0, nor when a picture is blended with itself.
  if (p == 0 || &source == &frame) return;
  const SourceInFrameFormat newPixels(source, frame);
  const int width = std::min(frame.width(), newPixels->width());
  const int height = std::min(frame.height(), newPixels->height());
  if (width <= 0) return;
  // Every byte of a pixel is blended alike, so a row is one flat run of bytes; in the device
  // format the unused fourth byte is blended along with the colours.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * frame.bytesPerPixel();
  for (int y = 0; y < height; ++y) BlendRow(frame.row(y), newPixels->row(y), rowBytes, p);
}

bool FadeFromOldImage(Bitmap& frame, const Bitmap& oldImage, const Bitmap& source, std::uint8_t progress) {
  const std::uint16_t p = std::min<std::uint16_t>(progress, 100);
  const int width = frame.width();
  const int height = frame.height();
  if (p == 0 || &oldImage == &frame || &source == &frame || oldImage.width() != width ||
      oldImage.height() != height || source.width() != width || source.height() != height) {
    return false;
  }
  const SourceInFrameFormat newPixels(source, frame);
  // Each row is copied from the old image and blended at once, while it is still in the cache:
  // one pass over the frame instead of two.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * frame.bytesPerPixel();
  const bool deviceOldInto24 =
      oldImage.format() == PixelFormat::Device32 && frame.format() == PixelFormat::Rgb24;
  for (int y = 0; y < height; ++y) {
    if (deviceOldInto24) {
      BlendDeviceRowInto24(frame.row(y), oldImage.row(y), newPixels->row(y), width, p);
      continue;
    }
    graphics::copyPixels(oldImage.row(y), oldImage.format(), frame.row(y), frame.format(), width);
    BlendRow(frame.row(y), newPixels->row(y), rowBytes, p);
  }
  return true;
}

void PivotPixels(Bitmap& frame, const Bitmap& source, int cx, int cy, double angle) {
  if (frame.empty() || source.empty()) return;
  const SourceInFrameFormat newPixels(source, frame);
  const long double extended = angle;
  const Turn turn{cx, cy, std::sin(extended), std::cos(extended)};
  if (frame.bytesPerPixel() == 3) {
    PivotRows<3>(frame, *newPixels, turn);
  } else {
    PivotRows<4>(frame, *newPixels, turn);
  }
}

double PivotAngle(int progress) {
  return static_cast<double>((100 - progress) * std::numbers::pi_v<long double> / 200);
}

void PixelEffect(int style, Bitmap& screen, const Bitmap& newImage, int progress) {
  if (style == FadeStyle) {
    FadePixels(screen, newImage, static_cast<std::uint8_t>(std::clamp(progress, 0, 100)));
    return;
  }
  for (const PivotStyle& pivot : PivotStyles) {
    if (pivot.style != style) continue;
    const int cx = pivot.column == PivotColumn::LeftOfPicture ? -1 : newImage.width();
    const int cy = pivot.row == PivotRow::AbovePicture ? -1 : newImage.height();
    PivotPixels(screen, newImage, cx, cy, PivotAngle(progress));
    return;
  }
}

}  // namespace transition
