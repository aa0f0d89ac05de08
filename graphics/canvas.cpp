#include "graphics/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/clip_spans.h"
#include "graphics/coordinate_limit.h"
#include "graphics/pixel_rows.h"
#include "graphics/row_gather.h"
#include "graphics/split_rows.h"
#include "graphics/stretch_axis.h"

namespace graphics {
namespace {

Rect BoundsOf(const Bitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

std::uint8_t* PixelAddress(Bitmap& bitmap, int x, int y) {
  return bitmap.Row(y) + static_cast<std::size_t>(x) * bitmap.BytesPerPixel();
}
const std::uint8_t* PixelAddress(const Bitmap& bitmap, int x, int y) {
  return bitmap.Row(y) + static_cast<std::size_t>(x) * bitmap.BytesPerPixel();
}

// Where each target column and row of a stretching copy takes its pixel from; the area is the
// rectangle written, empty when nothing is.
struct StretchPlan {
  StretchAxis Columns;
  StretchAxis Rows;
  Rect Area;
};

StretchPlan PlanStretch(const Bitmap& target, const Rect& destRect, const Bitmap& source, const Rect& sourceRect) {
  StretchPlan plan;
  if (source.Empty() || target.Empty()) return plan;
  const Rect dest = HeldRect(destRect), from = HeldRect(sourceRect);
  plan.Columns = MapStretchAxis(StretchDirection::Horizontal, dest.Left, dest.Width(), from.Left, from.Width(),
                                source.Width(), 0, target.Width());
  plan.Rows = MapStretchAxis(StretchDirection::Vertical, dest.Top, dest.Height(), from.Top, from.Height(),
                             source.Height(), 0, target.Height());
  if (plan.Columns.Sources.empty() || plan.Rows.Sources.empty()) return plan;
  plan.Area = {plan.Columns.First, plan.Rows.First, plan.Columns.First + static_cast<int>(plan.Columns.Sources.size()),
               plan.Rows.First + static_cast<int>(plan.Rows.Sources.size())};
  return plan;
}

}  // namespace

// A copy of the target onto itself reads from a snapshot, so no row is read after it was written.
const Bitmap& Canvas::Unaliased(const Bitmap& source, Bitmap& snapshot) const {
  if (&source != &FTarget) return source;
  snapshot = source.Clone();
  return snapshot;
}

void Canvas::Draw(int x, int y, const Bitmap& drawn) {
  if (drawn.Empty()) return;
  Bitmap copy;
  const Bitmap& source = Unaliased(drawn, copy);
  // The placed bitmap's extent, limited to the target in 64 bits so no position can overflow.
  auto covered = [](std::int64_t origin, int size, int limit) {
    return std::pair<int, int>{static_cast<int>(std::clamp<std::int64_t>(origin, 0, limit)),
                               static_cast<int>(std::clamp<std::int64_t>(origin + size, 0, limit))};
  };
  const auto [left, right] = covered(x, source.Width(), FTarget.Width());
  const auto [top, bottom] = covered(y, source.Height(), FTarget.Height());
  ForEachVisibleSpan(FClip, Rect{left, top, right, bottom}, [&](int row, int from, int to) {
    CopyPixels(PixelAddress(source, static_cast<int>(from - static_cast<std::int64_t>(x)),
                            static_cast<int>(row - static_cast<std::int64_t>(y))),
               source.Format(), PixelAddress(FTarget, from, row), FTarget.Format(), to - from);
  });
}

Rect Canvas::StretchedArea(const Rect& destRect, const Bitmap& source, const Rect& sourceRect) const {
  return PlanStretch(FTarget, destRect, source, sourceRect).Area;
}

void Canvas::StretchCopy(const Rect& destRect, const Bitmap& copied, const Rect& sourceRect) {
  if (copied.Empty() || FTarget.Empty()) return;
  Bitmap copy;
  const Bitmap& source = Unaliased(copied, copy);
  const StretchPlan plan = PlanStretch(FTarget, destRect, source, sourceRect);
  const StretchAxis& columns = plan.Columns;
  const StretchAxis& rows = plan.Rows;
  const Rect& area = plan.Area;
  if (area.IsEmpty()) return;
  if (FClip) {
    // Clipped, each visible span has columns of its own. When the columns run one to one, a
    // span is a plain run of the source row.
    bool straight = true;
    for (std::size_t i = 1; i < columns.Sources.size() && straight; ++i)
      straight = columns.Sources[i] == columns.Sources[i - 1] + 1;
    ForEachVisibleSpan(FClip, area, [&](int row, int left, int right) {
      const std::uint8_t* sourceRow = source.Row(rows.Sources[static_cast<std::size_t>(row - rows.First)]);
      const int* sourceColumns = columns.Sources.data() + (left - columns.First);
      std::uint8_t* targetPixels = PixelAddress(FTarget, left, row);
      if (straight) {
        ConvertRow(sourceRow + static_cast<std::size_t>(sourceColumns[0]) * source.BytesPerPixel(), source.Format(),
                   targetPixels, FTarget.Format(), right - left);
      } else {
        GatherRow(sourceRow, source.Format(), sourceColumns, targetPixels, FTarget.Format(), right - left);
      }
    });
    return;
  }
  // Unclipped, a row that shows the same source row as the one above is a copy of that row,
  // and every other row is gathered by one prepared column table.
  const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * FTarget.BytesPerPixel();
  const RowGather gather(columns.Sources.data(), area.Width(), source.Width(), source.Format(), FTarget.Format());
  // Whole rows read one after another are one stream in memory, which the processor follows.
  const bool oneStream = gather.ReadsWholeRow() && source.Stride() == source.Width() * std::size_t{4} &&
                         source.Format() == PixelFormat::Device32;
  for (int row = area.Top; row < area.Bottom; ++row) {
    const std::size_t index = static_cast<std::size_t>(row - rows.First);
    if (row > area.Top && rows.Sources[index] == rows.Sources[index - 1]) {
      CopyRowBytes(PixelAddress(FTarget, area.Left, row), PixelAddress(FTarget, area.Left, row - 1), rowBytes);
    } else {
      if (row + 1 < area.Bottom && !(oneStream && rows.Sources[index + 1] == rows.Sources[index] + 1))
        gather.Prefetch(source.Row(rows.Sources[index + 1]));
      gather.Gather(source.Row(rows.Sources[index]), PixelAddress(FTarget, area.Left, row));
    }
  }
}

void Canvas::Fill(const Rect& rect, Color color) {
  // An inverted side covers the pixels from the smaller coordinate plus one up to the larger
  // one, as a pattern fill with a negative extent does.
  Rect covered = HeldRect(rect);
  if (covered.Right < covered.Left) covered = {covered.Right + 1, covered.Top, covered.Left + 1, covered.Bottom};
  if (covered.Bottom < covered.Top) covered = {covered.Left, covered.Bottom + 1, covered.Right, covered.Top + 1};
  const Rect area = covered.Intersected(BoundsOf(FTarget));
  ForEachVisibleSpan(FClip, area, [&](int row, int left, int right) {
    FillRow(PixelAddress(FTarget, left, row), FTarget.Format(), right - left, color);
  });
}

void Canvas::DrawSplit(const Region& region, const Bitmap& inside, const Bitmap& outside) {
  const int width = FTarget.Width(), height = FTarget.Height();
  auto sameSize = [&](const Bitmap& bitmap) { return bitmap.Width() == width && bitmap.Height() == height; };
  if (FClip || &inside == &FTarget || &outside == &FTarget || !sameSize(inside) || !sameSize(outside)) {
    std::optional<Region> kept = FClip;
    Draw(0, 0, outside);
    ClipTo(region);
    Draw(0, 0, inside);
    FClip = std::move(kept);
    return;
  }
  if (FTarget.Empty()) return;
  if (inside.Format() != FTarget.Format() || outside.Format() != FTarget.Format()) {
    DrawSplitConverting(region, inside, outside);
    return;
  }
  // Only a band's first and last spans can reach past the frame; such a band is drawn from a
  // copy of its spans limited to the frame.
  std::vector<Region::Span> limited;
  auto visibleSpans = [&](Region::SpanList spans) -> Region::SpanList {
    if (spans.empty() || (spans.front().Left >= 0 && spans.back().Right <= width)) return spans;
    limited.clear();
    for (const Region::Span& span : spans) {
      const int left = std::max(span.Left, 0), right = std::min(span.Right, width);
      if (left < right) limited.push_back({left, right});
    }
    return {limited.data(), limited.data() + limited.size()};
  };
  // A band with many narrow spans is drawn through a byte mask of its row: one pass at full
  // width costs less than so many runs a row. The bands of a grid take turns between a few span
  // lists, so the last two masks are kept and a band with the same spans uses its mask again.
  const std::size_t pixelBytes = FTarget.BytesPerPixel();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
  struct RowMask {
    std::vector<Region::Span> Spans;
    std::vector<std::uint8_t> Bytes;
  };
  RowMask masks[2];
  std::size_t older = 0;
  auto maskFor = [&](Region::SpanList spans) -> const std::uint8_t* {
    for (const RowMask& mask : masks) {
      if (!mask.Bytes.empty() && std::ranges::equal(mask.Spans, spans)) return mask.Bytes.data();
    }
    RowMask& mask = masks[older];
    older = 1 - older;
    mask.Spans.assign(spans.begin(), spans.end());
    mask.Bytes.resize(rowBytes);
    // Each byte written once: the gap before a span, then the span.
    std::uint8_t* bytes = mask.Bytes.data();
    std::size_t done = 0;
    for (const Region::Span& span : visibleSpans(spans)) {
      const std::size_t from = static_cast<std::size_t>(span.Left) * pixelBytes;
      const std::size_t to = static_cast<std::size_t>(span.Right) * pixelBytes;
      std::memset(bytes + done, 0, from - done);
      std::memset(bytes + from, 0xFF, to - from);
      done = to;
    }
    std::memset(bytes + done, 0, rowBytes - done);
    return bytes;
  };
  // The other bands, and the rows no band covers, go through the split row kernel, a call a row.
  auto drawRows = [&](int top, int bottom, Region::SpanList spans) {
    for (int row = top; row < bottom; ++row) {
      SplitRow(FTarget.Row(row), inside.Row(row), outside.Row(row), width, static_cast<int>(pixelBytes),
               spans.begin(), spans.size());
    }
  };
  int y = 0;
  for (const Region::Band& band : region.Bands()) {
    const int top = std::clamp(band.Top, y, height), bottom = std::min(band.Bottom, height);
    drawRows(y, top, {});
    y = std::max(y, top);
    if (bottom <= top) continue;
    if (band.Spans.size() * 32 > static_cast<std::size_t>(width)) {
      const std::uint8_t* mask = maskFor(band.Spans);
      for (; y < bottom; ++y) SelectBytes(FTarget.Row(y), inside.Row(y), outside.Row(y), mask, rowBytes);
    } else {
      drawRows(top, bottom, visibleSpans(band.Spans));
      y = bottom;
    }
  }
  drawRows(y, height, {});
}

// The split drawing between formats: each run converted from its picture.
void Canvas::DrawSplitConverting(const Region& region, const Bitmap& inside, const Bitmap& outside) {
  const int width = FTarget.Width(), height = FTarget.Height();
  auto copyFrom = [&](const Bitmap& source, int row, int left, int right) {
    CopyPixels(PixelAddress(source, left, row), source.Format(), PixelAddress(FTarget, left, row), FTarget.Format(),
               right - left);
  };
  int y = 0;
  for (const Region::Band& band : region.Bands()) {
    const int top = std::clamp(band.Top, y, height), bottom = std::min(band.Bottom, height);
    for (; y < top; ++y) copyFrom(outside, y, 0, width);
    for (; y < bottom; ++y) {
      int x = 0;
      for (const Region::Span& span : band.Spans) {
        const int left = std::max(span.Left, 0), right = std::min(span.Right, width);
        if (left >= right) continue;
        copyFrom(outside, y, x, left);
        copyFrom(inside, y, left, right);
        x = right;
      }
      copyFrom(outside, y, x, width);
    }
  }
  for (; y < height; ++y) copyFrom(outside, y, 0, width);
}

void Canvas::ClipTo(Region&& region) {
  if (FClip)
    FClip->Intersect(region);
  else
    FClip = std::move(region);
}

void Canvas::ClipTo(const Region& region) {
  if (FClip)
    FClip->Intersect(region);
  else
    FClip = region;
}

}  // namespace graphics
