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
#include "transition/effects/fade_rows.h"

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
// Double precision serves: the callers' bounds keep a margin of pixels, far beyond its error,
// and the extended division cost more than a row of short pivoted rows.
void KeepColumnsWithin(double start, double step, double low, double high, int& first, int& last) {
  if (step == 0) {
    if (start < low || start > high) last = first - 1;
    return;
  }
  double from = (low - start) / step, to = (high - start) / step;
  if (step < 0) std::swap(from, to);
  if (from > first) first = from > last ? last + 1 : static_cast<int>(std::ceil(from));
  if (to < last) last = to < first ? first - 1 : static_cast<int>(std::floor(to));
}

// With oldImage (the frame's size), each row is first the old image's row, drawn in the same
// pass: where the turned picture cannot reach the old row is copied, within reach each pixel
// takes the picture's pixel or else the old one, so no pixel is written twice.
template <int BytesPerPixel>
void PivotRows(Bitmap& frame, const Bitmap& source, const Turn& turn, const Bitmap* oldImage) {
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
    KeepColumnsWithin(static_cast<double>(rowX), static_cast<double>(turn.cosA), -turn.cx - 2.0,
                      sourceWidth - turn.cx + 1.0, first, last);
    KeepColumnsWithin(static_cast<double>(rowY), static_cast<double>(turn.sinA), -turn.cy - 2.0,
                      sourceHeight - turn.cy + 1.0, first, last);
    std::uint8_t* const out = frame.row(y);
    auto copyOld = [&](int from, int to) {
      if (from >= to) return;
      graphics::copyPixels(oldImage->row(y) + static_cast<std::size_t>(from) * oldImage->bytesPerPixel(),
                           oldImage->format(), out + static_cast<std::size_t>(from) * BytesPerPixel, frame.format(),
                           to - from);
    };
    if (oldImage) {
      copyOld(0, first <= last ? first : width);
      copyOld(first <= last ? last + 1 : width, width);
    }
    if (first > last) continue;

    const long double firstDx = first - turn.cx;
    std::int64_t u = ToFixed(firstDx * turn.cosA - dy * turn.sinA) + Half;
    std::int64_t v = ToFixed(firstDx * turn.sinA + dy * turn.cosA) + Half;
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
      } else if (oldImage) {
        copyOld(x, x + 1);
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

namespace {

void TurnPixels(Bitmap& frame, const Bitmap& source, int cx, int cy, double angle, const Bitmap* oldImage) {
  const SourceInFrameFormat newPixels(source, frame);
  const long double extended = angle;
  const Turn turn{cx, cy, std::sin(extended), std::cos(extended)};
  if (frame.bytesPerPixel() == 3) {
    PivotRows<3>(frame, *newPixels, turn, oldImage);
  } else {
    PivotRows<4>(frame, *newPixels, turn, oldImage);
  }
}

const PivotStyle* FindPivot(int style) {
  for (const PivotStyle& pivot : PivotStyles) {
    if (pivot.style == style) return &pivot;
  }
  return nullptr;
}

int PivotColumnOf(const PivotStyle& pivot, const Bitmap& newImage) {
  return pivot.column == PivotColumn::LeftOfPicture ? -1 : newImage.width();
}
int PivotRowOf(const PivotStyle& pivot, const Bitmap& newImage) {
  return pivot.row == PivotRow::AbovePicture ? -1 : newImage.height();
}

}  // namespace

void PivotPixels(Bitmap& frame, const Bitmap& source, int cx, int cy, double angle) {
  if (frame.empty() || source.empty()) return;
  TurnPixels(frame, source, cx, cy, angle, nullptr);
}

bool PixelEffectFromOldImage(int style, Bitmap& screen, const Bitmap& oldImage, const Bitmap& newImage, int progress) {
  if (style == FadeStyle) {
    return FadeFromOldImage(screen, oldImage, newImage, static_cast<std::uint8_t>(std::clamp(progress, 0, 100)));
  }
  const PivotStyle* pivot = FindPivot(style);
  if (!pivot || screen.empty() || newImage.empty() || &oldImage == &screen || &newImage == &screen ||
      oldImage.width() != screen.width() || oldImage.height() != screen.height()) {
    return false;
  }
  TurnPixels(screen, newImage, PivotColumnOf(*pivot, newImage), PivotRowOf(*pivot, newImage), PivotAngle(progress),
             &oldImage);
  return true;
}

double PivotAngle(int progress) {
  return static_cast<double>((100 - progress) * std::numbers::pi_v<long double> / 200);
}

void PixelEffect(int style, Bitmap& screen, const Bitmap& newImage, int progress) {
  if (style == FadeStyle) {
    FadePixels(screen, newImage, static_cast<std::uint8_t>(std::clamp(progress, 0, 100)));
    return;
  }
  if (const PivotStyle* pivot = FindPivot(style)) {
    PivotPixels(screen, newImage, PivotColumnOf(*pivot, newImage), PivotRowOf(*pivot, newImage), PivotAngle(progress));
  }
}

}  // namespace transition
