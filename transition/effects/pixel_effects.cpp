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

#include "transition/effect.h"

namespace transition {
namespace {

using graphics::Bitmap;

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

// Rounds to the nearest integer, halves to the even neighbour (the processor's default mode).
long RoundHalfEven(long double value) { return std::lrint(value); }

// The pivot's inner loop works in 32.32 fixed point: each coordinate is a per-column term
// minus or plus a per-row term, both rounded to 2^-32 once, so a pixel costs two integer
// additions. Where a value lies so close to a half that the fixed-point error could decide the
// rounding, it is recomputed in extended precision.
constexpr int FractionBits = 32;
constexpr std::int64_t Half = std::int64_t{1} << (FractionBits - 1);
constexpr std::uint32_t NearTie = 1u << 8;  // far above the fixed-point error of 2^-32

std::int64_t ToFixed(long double value) {
  return std::llrint(std::ldexp(value, FractionBits));
}

// Rounds a fixed-point value (already offset by a half) to an integer, unless it lies within
// NearTie of a half, where the exact value has to decide.
bool RoundFixed(std::int64_t valuePlusHalf, int& rounded) {
  const auto fraction = static_cast<std::uint32_t>(valuePlusHalf);
  if (static_cast<std::uint32_t>(fraction + NearTie) < 2 * NearTie) return false;
  rounded = static_cast<int>(valuePlusHalf >> FractionBits);
  return true;
}

template <int BytesPerPixel>
void PivotRows(Bitmap& frame, const Bitmap& source, int cx, int cy, long double sinA, long double cosA) {
  const int width = frame.width();
  const int height = frame.height();
  const int sourceWidth = source.width();
  const int sourceHeight = source.height();

  std::vector<std::int64_t> columnCos(static_cast<std::size_t>(width));
  std::vector<std::int64_t> columnSin(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const long double dx = x - cx;
    columnCos[x] = ToFixed(dx * cosA) + Half;
    columnSin[x] = ToFixed(dx * sinA) + Half;
  }

  for (int y = 0; y < height; ++y) {
    const long double dy = y - cy;
    const std::int64_t rowSin = ToFixed(dy * sinA);
    const std::int64_t rowCos = ToFixed(dy * cosA);
    std::uint8_t* out = frame.row(y);
    for (int x = 0; x < width; ++x) {
      int sx, sy;
      if (!RoundFixed(columnCos[x] - rowSin, sx)) sx = static_cast<int>(RoundHalfEven((x - cx) * cosA - dy * sinA));
      if (!RoundFixed(columnSin[x] + rowCos, sy)) sy = static_cast<int>(RoundHalfEven((x - cx) * sinA + dy * cosA));
      sx += cx;
      sy += cy;
      if (static_cast<unsigned>(sx) < static_cast<unsigned>(sourceWidth) &&
          static_cast<unsigned>(sy) < static_cast<unsigned>(sourceHeight)) {
        std::memcpy(out + x * BytesPerPixel, source.row(sy) + sx * BytesPerPixel, BytesPerPixel);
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

constexpr int FadeStyle = 118;

}  // namespace

void FadePixels(Bitmap& frame, const Bitmap& source, std::uint8_t progress) {
  const std::uint32_t p = std::min<std::uint32_t>(progress, 100);
  const std::uint32_t q = 100 - p;
  if (p == 0) return;  // every byte would stay as it is
  const SourceInFrameFormat newPixels(source, frame);
  const int width = std::min(frame.width(), newPixels->width());
  const int height = std::min(frame.height(), newPixels->height());
  if (width <= 0) return;
  // Every byte of a pixel is blended alike, so a row is one flat run of bytes; in the device
  // format the unused fourth byte is blended along with the colours.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * frame.bytesPerPixel();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = frame.row(y);
    const std::uint8_t* in = newPixels->row(y);
    for (std::size_t i = 0; i < rowBytes; ++i) {
      out[i] = static_cast<std::uint8_t>((q * out[i] + p * in[i]) / 100);
    }
  }
}

void PivotPixels(Bitmap& frame, const Bitmap& source, int cx, int cy, double angle) {
  if (frame.empty() || source.empty()) return;
  const SourceInFrameFormat newPixels(source, frame);
  const long double turn = angle;
  const long double sinA = std::sin(turn);
  const long double cosA = std::cos(turn);
  if (frame.bytesPerPixel() == 3) {
    PivotRows<3>(frame, *newPixels, cx, cy, sinA, cosA);
  } else {
    PivotRows<4>(frame, *newPixels, cx, cy, sinA, cosA);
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
