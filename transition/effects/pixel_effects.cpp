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
#include "transition/effects/pivot_rows.h"

namespace transition {
namespace {

using graphics::Bitmap;
using graphics::PixelFormat;

// The source in the frame's pixel format: the source itself, or a converted copy held here.
class SourceInFrameFormat {
 public:
  SourceInFrameFormat(const Bitmap& source, const Bitmap& frame) : FBitmap(&source) {
    if (source.Format() != frame.Format()) {
      FConverted = source.Clone();
      FConverted.SetFormat(frame.Format());
      FBitmap = &FConverted;
    }
  }
  const Bitmap& operator*() const { return *FBitmap; }
  const Bitmap* operator->() const { return FBitmap; }

 private:
  const Bitmap* FBitmap;
  Bitmap FConverted;
};

// The pivot's inner loop works in 32.32 fixed point. Along a row both source coordinates
// grow by a constant (cos and sin of the angle), so a pixel costs two integer additions. The
// fixed-point value drifts from the exact one by less than half a unit per pixel; where a value
// lies so close to a half that the drift could decide the rounding, it is recomputed exactly.
// Every path below steps from the same start of the row, so all of them round alike.
constexpr int FractionBits = 32;
constexpr std::int64_t Half = std::int64_t{1} << (FractionBits - 1);

// Scaling by a power of two is exact, as ldexp would be, without its library call.
std::int64_t ToFixed(long double value) { return std::llrint(value * (std::int64_t{1} << FractionBits)); }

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
  int Cx;
  int Cy;
  long double SinA;
  long double CosA;
};

// The source coordinates of frame pixel (x, y) computed exactly, rounded to the nearest
// integer with halves to the even neighbour (the processor's default rounding). Rarely needed,
// so kept out of the loop's way.
[[gnu::noinline, gnu::cold]] int ExactSourceX(const Turn& turn, int x, int y) {
  const long double dx = x - turn.Cx, dy = y - turn.Cy;
  return static_cast<int>(std::lrint(dx * turn.CosA - dy * turn.SinA)) + turn.Cx;
}
[[gnu::noinline, gnu::cold]] int ExactSourceY(const Turn& turn, int x, int y) {
  const long double dx = x - turn.Cx, dy = y - turn.Cy;
  return static_cast<int>(std::lrint(dx * turn.SinA + dy * turn.CosA)) + turn.Cy;
}

// One coordinate of the turned position along a frame row: start + x * step.
struct RowAxis {
  double Start;
  double Step;
  double InverseStep;  // 1 / step (unused for a step of 0)
};

// Narrows [first, last] to the columns x where the axis may lie within [low, high]. Double
// precision serves, and a multiplication by the inverse step as well as a division: the
// callers' bounds keep margins far beyond their error. Inlined: it runs four times a row.
[[gnu::always_inline]] inline void KeepColumnsWithin(const RowAxis& axis, double low, double high, int& first,
                                                     int& last) {
  if (axis.Step == 0) {
    if (axis.Start < low || axis.Start > high) last = first - 1;
    return;
  }
  double from = (low - axis.Start) * axis.InverseStep, to = (high - axis.Start) * axis.InverseStep;
  if (axis.Step < 0) std::swap(from, to);
  if (from > first) first = from > last ? last + 1 : static_cast<int>(std::ceil(from));
  if (to < last) last = to < first ? first - 1 : static_cast<int>(std::floor(to));
}

// Margin, in source pixels, by which a turned position must lie inside the picture's edge for
// its pixel to count as inside without a test: far beyond the error of the double-precision
// bounds, and small enough to leave only a pixel or two per row to the tested path.
constexpr double InsideMargin = 1.0 / 16;

// A source larger than this does not stay in the second-level cache from one frame to the next
// (about a megabyte a core on the machines we measure), so each of its lines is first read from
// memory, once per frame; the rows that follow read it again while it is cached. Read a few
// rows ahead, it arrives in time: a third faster at 1920 x 1080. Smaller sources are read from
// the cache anyway, and there the prefetches would only cost.
constexpr std::size_t PrefetchAboveBytes = std::size_t{2} << 20;
constexpr int PrefetchRowsAhead = 2;

// The distance in bytes from a source position to where the frame row PrefetchRowsAhead further
// down reads for the same column: each frame row moves the position by (-sin, cos).
std::ptrdiff_t PrefetchAhead(const Turn& turn, const SourceRows& source) {
  const long long across = std::llround(PrefetchRowsAhead * static_cast<double>(-turn.SinA));
  const long long down = std::llround(PrefetchRowsAhead * static_cast<double>(turn.CosA));
  return static_cast<std::ptrdiff_t>(down * static_cast<long long>(source.Stride) + across * 3);
}

// The columns of one frame row that the turned picture may reach, those whose source position
// lies inside the picture for certain, and the fixed-point position of the first column.
struct RowReach {
  int First;
  int Last;  // below first: none
  int InsideFirst;
  int InsideLast;  // below insideFirst: none
  std::int64_t U;  // with the pivot and a half added, as TurnedRun holds them
  std::int64_t V;
};

// With oldImage (the frame's size), each row is first the old image's row, drawn in the same
// pass: where the turned picture cannot reach the old row is copied, within reach each pixel
// takes the picture's pixel or else the old one, so no pixel is written twice.
template <int BytesPerPixel>
void PivotRows(Bitmap& frame, const Bitmap& source, const Turn& turn, const Bitmap* oldImage) {
  const int width = frame.Width();
  const int height = frame.Height();
  const auto sourceWidth = static_cast<unsigned>(source.Width());
  const auto sourceHeight = static_cast<unsigned>(source.Height());
  const SourceRows sourceRows{source.Row(0), source.Stride(),
                              source.Stride() * static_cast<std::size_t>(source.Height())};
  const std::int64_t cosStep = ToFixed(turn.CosA);
  const std::int64_t sinStep = ToFixed(turn.SinA);
  // Twice the largest drift along a row, and a margin for the rounding of the row's start.
  const auto nearTie = static_cast<std::uint32_t>(std::min<std::int64_t>(std::int64_t{width} + 256, 1 << 30));
  const std::int64_t pivotU = std::int64_t{turn.Cx} * (std::int64_t{1} << FractionBits) + Half;
  const std::int64_t pivotV = std::int64_t{turn.Cy} * (std::int64_t{1} << FractionBits) + Half;
  const auto cosA = static_cast<double>(turn.CosA), sinA = static_cast<double>(turn.SinA);
  const double inverseCos = cosA == 0 ? 0 : 1 / cosA, inverseSin = sinA == 0 ? 0 : 1 / sinA;
  const std::ptrdiff_t prefetchAhead = sourceRows.Bytes <= PrefetchAboveBytes ? 0 : PrefetchAhead(turn, sourceRows);

  auto copyOld = [&](int y, int from, int to) {
    if (from >= to) return;
    graphics::CopyPixels(oldImage->Row(y) + static_cast<std::size_t>(from) * oldImage->BytesPerPixel(),
                         oldImage->Format(), frame.Row(y) + static_cast<std::size_t>(from) * BytesPerPixel,
                         frame.Format(), to - from);
  };
  // Columns from..to of row y, each tested: the source pixel where the position falls inside the
  // picture, else the old pixel (or none).
  auto turnTested = [&](int y, const RowReach& row, int from, int to) {
    std::uint8_t* const out = frame.Row(y);
    std::int64_t u = row.U + (from - row.First) * cosStep;
    std::int64_t v = row.V + (from - row.First) * sinStep;
    for (int x = from; x <= to; ++x, u += cosStep, v += sinStep) {
      int sx, sy;
      if (!RoundFixed(u, nearTie, sx)) sx = ExactSourceX(turn, x, y);
      if (!RoundFixed(v, nearTie, sy)) sy = ExactSourceY(turn, x, y);
      if (static_cast<unsigned>(sx) < sourceWidth && static_cast<unsigned>(sy) < sourceHeight) {
        std::memcpy(out + x * BytesPerPixel, sourceRows.Pixels + sy * sourceRows.Stride + sx * BytesPerPixel,
                    BytesPerPixel);
      } else if (oldImage) {
        copyOld(y, x, x + 1);
      }
    }
  };
  // Columns from..to of row y, all inside the picture.
  auto turnInside = [&](int y, const RowReach& row, int from, int to) {
    if constexpr (BytesPerPixel != 3) {
      turnTested(y, row, from, to);
    } else {
      std::uint8_t* const out = frame.Row(y);
      TurnedRun run{row.U + (from - row.First) * cosStep, row.V + (from - row.First) * sinStep, cosStep, sinStep,
                    nearTie, prefetchAhead};
      for (int x = from; x <= to;) {
        const int copied = CopyTurnedRun(out + 3 * static_cast<std::size_t>(x), sourceRows, run, to - x + 1);
        x += copied;
        if (x > to) break;
        // Near a tie: the exact position decides, and it is inside.
        const int sx = ExactSourceX(turn, x, y), sy = ExactSourceY(turn, x, y);
        std::memcpy(out + 3 * x, sourceRows.Pixels + sy * sourceRows.Stride + 3 * sx, 3);
        ++x;
        run.U += (copied + 1) * cosStep;
        run.V += (copied + 1) * sinStep;
      }
    }
  };

  for (int y = 0; y < height; ++y) {
    const long double dy = y - turn.Cy;
    // Only the columns whose source may fall inside the picture are visited (with a margin of
    // two pixels, so that rounding cannot leave one out); the tested path stays exact.
    const RowAxis rowX{static_cast<double>(-turn.Cx * turn.CosA - dy * turn.SinA), cosA, inverseCos};
    const RowAxis rowY{static_cast<double>(-turn.Cx * turn.SinA + dy * turn.CosA), sinA, inverseSin};
    RowReach row{0, width - 1, 0, -1, 0, 0};
    KeepColumnsWithin(rowX, -turn.Cx - 2.0, sourceWidth - turn.Cx + 1.0, row.First, row.Last);
    KeepColumnsWithin(rowY, -turn.Cy - 2.0, sourceHeight - turn.Cy + 1.0, row.First, row.Last);
    const bool reached = row.First <= row.Last;
    if (oldImage) {
      copyOld(y, 0, reached ? row.First : width);
      copyOld(y, reached ? row.Last + 1 : width, width);
    }
    if (!reached) continue;
    // Inside: rounded into 0..size - 1 with room to spare.
    row.InsideFirst = row.First;
    row.InsideLast = row.Last;
    KeepColumnsWithin(rowX, -turn.Cx - 0.5 + InsideMargin, sourceWidth - turn.Cx - 0.5 - InsideMargin,
                      row.InsideFirst, row.InsideLast);
    KeepColumnsWithin(rowY, -turn.Cy - 0.5 + InsideMargin, sourceHeight - turn.Cy - 0.5 - InsideMargin,
                      row.InsideFirst, row.InsideLast);
    const long double firstDx = row.First - turn.Cx;
    row.U = ToFixed(firstDx * turn.CosA - dy * turn.SinA) + pivotU;
    row.V = ToFixed(firstDx * turn.SinA + dy * turn.CosA) + pivotV;
    if (row.InsideFirst > row.InsideLast) {
      turnTested(y, row, row.First, row.Last);
      continue;
    }
    turnTested(y, row, row.First, row.InsideFirst - 1);
    turnInside(y, row, row.InsideFirst, row.InsideLast);
    turnTested(y, row, row.InsideLast + 1, row.Last);
  }
}

enum class PivotColumn { LeftOfPicture, RightOfPicture };
enum class PivotRow { AbovePicture, BelowPicture };

struct PivotStyle {
  int Style;
  PivotColumn Column;  // CX: -1 left of the picture, W right of it
  PivotRow Row;        // CY: -1 above the picture, H below it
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
  const int width = std::min(frame.Width(), newPixels->Width());
  const int height = std::min(frame.Height(), newPixels->Height());
  if (width <= 0) return;
  // Every byte of a pixel is blended alike, so a row is one flat run of bytes; in the device
  // format the unused fourth byte is blended along with the colours.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * frame.BytesPerPixel();
  for (int y = 0; y < height; ++y) BlendRow(frame.Row(y), newPixels->Row(y), rowBytes, p);
}

bool FadeFromOldImage(Bitmap& frame, const Bitmap& oldImage, const Bitmap& source, std::uint8_t progress) {
  const std::uint16_t p = std::min<std::uint16_t>(progress, 100);
  const int width = frame.Width();
  const int height = frame.Height();
  if (p == 0 || &oldImage == &frame || &source == &frame || oldImage.Width() != width ||
      oldImage.Height() != height || source.Width() != width || source.Height() != height) {
    return false;
  }
  const SourceInFrameFormat newPixels(source, frame);
  // Each row is copied from the old image and blended at once, while it is still in the cache:
  // one pass over the frame instead of two.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * frame.BytesPerPixel();
  const bool deviceOldInto24 =
      oldImage.Format() == PixelFormat::Device32 && frame.Format() == PixelFormat::Rgb24;
  for (int y = 0; y < height; ++y) {
    if (deviceOldInto24) {
      BlendDeviceRowInto24(frame.Row(y), oldImage.Row(y), newPixels->Row(y), width, p);
      continue;
    }
    graphics::CopyPixels(oldImage.Row(y), oldImage.Format(), frame.Row(y), frame.Format(), width);
    BlendRow(frame.Row(y), newPixels->Row(y), rowBytes, p);
  }
  return true;
}

namespace {

void TurnPixels(Bitmap& frame, const Bitmap& source, int cx, int cy, double angle, const Bitmap* oldImage) {
  const SourceInFrameFormat newPixels(source, frame);
  const long double extended = angle;
  const Turn turn{cx, cy, std::sin(extended), std::cos(extended)};
  if (frame.BytesPerPixel() == 3) {
    PivotRows<3>(frame, *newPixels, turn, oldImage);
  } else {
    PivotRows<4>(frame, *newPixels, turn, oldImage);
  }
}

const PivotStyle* FindPivot(int style) {
  for (const PivotStyle& pivot : PivotStyles) {
    if (pivot.Style == style) return &pivot;
  }
  return nullptr;
}

int PivotColumnOf(const PivotStyle& pivot, const Bitmap& newImage) {
  return pivot.Column == PivotColumn::LeftOfPicture ? -1 : newImage.Width();
}
int PivotRowOf(const PivotStyle& pivot, const Bitmap& newImage) {
  return pivot.Row == PivotRow::AbovePicture ? -1 : newImage.Height();
}

}  // namespace

void PivotPixels(Bitmap& frame, const Bitmap& source, int cx, int cy, double angle) {
  if (frame.Empty() || source.Empty()) return;
  TurnPixels(frame, source, cx, cy, angle, nullptr);
}

bool PixelEffectFromOldImage(int style, Bitmap& screen, const Bitmap& oldImage, const Bitmap& newImage, int progress) {
  if (style == FadeStyle) {
    return FadeFromOldImage(screen, oldImage, newImage, static_cast<std::uint8_t>(std::clamp(progress, 0, 100)));
  }
  const PivotStyle* pivot = FindPivot(style);
  if (!pivot || screen.Empty() || newImage.Empty() || &oldImage == &screen || &newImage == &screen ||
      oldImage.Width() != screen.Width() || oldImage.Height() != screen.Height()) {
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
