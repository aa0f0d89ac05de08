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

Rect boundsOf(const Bitmap& bitmap) { return {0, 0, bitmap.width(), bitmap.height()}; }

std::uint8_t* pixelAddress(Bitmap& bitmap, int x, int y) {
  return bitmap.row(y) + static_cast<std::size_t>(x) * bitmap.bytesPerPixel();
}
const std::uint8_t* pixelAddress(const Bitmap& bitmap, int x, int y) {
  return bitmap.row(y) + static_cast<std::size_t>(x) * bitmap.bytesPerPixel();
}

// Where each target column and row of a stretching copy takes its pixel from; the area is the
// rectangle written, empty when nothing is.
struct StretchPlan {
  StretchAxis columns;
  StretchAxis rows;
  Rect area;
};

StretchPlan planStretch(const Bitmap& target, const Rect& destRect, const Bitmap& source, const Rect& sourceRect) {
  StretchPlan plan;
  if (source.empty() || target.empty()) return plan;
  const Rect dest = heldRect(destRect), from = heldRect(sourceRect);
  plan.columns = mapStretchAxis(StretchDirection::Horizontal, dest.Left, dest.width(), from.Left, from.width(),
                                source.width(), 0, target.width());
  plan.rows = mapStretchAxis(StretchDirection::Vertical, dest.Top, dest.height(), from.Top, from.height(),
                             source.height(), 0, target.height());
  if (plan.columns.sources.empty() || plan.rows.sources.empty()) return plan;
  plan.area = {plan.columns.first, plan.rows.first, plan.columns.first + static_cast<int>(plan.columns.sources.size()),
               plan.rows.first + static_cast<int>(plan.rows.sources.size())};
  return plan;
}

}  // namespace

// A copy of the target onto itself reads from a snapshot, so no row is read after it was written.
const Bitmap& Canvas::unaliased(const Bitmap& source, Bitmap& snapshot) const {
  if (&source != &target_) return source;
  snapshot = source.clone();
  return snapshot;
}

void Canvas::draw(int x, int y, const Bitmap& drawn) {
  if (drawn.empty()) return;
  Bitmap copy;
  const Bitmap& source = unaliased(drawn, copy);
  // The placed bitmap's extent, limited to the target in 64 bits so no position can overflow.
  auto covered = [](std::int64_t origin, int size, int limit) {
    return std::pair<int, int>{static_cast<int>(std::clamp<std::int64_t>(origin, 0, limit)),
                               static_cast<int>(std::clamp<std::int64_t>(origin + size, 0, limit))};
  };
  const auto [left, right] = covered(x, source.width(), target_.width());
  const auto [top, bottom] = covered(y, source.height(), target_.height());
  forEachVisibleSpan(clip_, Rect{left, top, right, bottom}, [&](int row, int from, int to) {
    copyPixels(pixelAddress(source, static_cast<int>(from - static_cast<std::int64_t>(x)),
                            static_cast<int>(row - static_cast<std::int64_t>(y))),
               source.format(), pixelAddress(target_, from, row), target_.format(), to - from);
  });
}

Rect Canvas::stretchedArea(const Rect& destRect, const Bitmap& source, const Rect& sourceRect) const {
  return planStretch(target_, destRect, source, sourceRect).area;
}

void Canvas::stretchCopy(const Rect& destRect, const Bitmap& copied, const Rect& sourceRect) {
  if (copied.empty() || target_.empty()) return;
  Bitmap copy;
  const Bitmap& source = unaliased(copied, copy);
  const StretchPlan plan = planStretch(target_, destRect, source, sourceRect);
  const StretchAxis& columns = plan.columns;
  const StretchAxis& rows = plan.rows;
  const Rect& area = plan.area;
  if (area.isEmpty()) return;
  if (clip_) {
    // Clipped, each visible span has columns of its own. When the columns run one to one, a
    // span is a plain run of the source row.
    bool straight = true;
    for (std::size_t i = 1; i < columns.sources.size() && straight; ++i)
      straight = columns.sources[i] == columns.sources[i - 1] + 1;
    forEachVisibleSpan(clip_, area, [&](int row, int left, int right) {
      const std::uint8_t* sourceRow = source.row(rows.sources[static_cast<std::size_t>(row - rows.first)]);
      const int* sourceColumns = columns.sources.data() + (left - columns.first);
      std::uint8_t* targetPixels = pixelAddress(target_, left, row);
      if (straight) {
        convertRow(sourceRow + static_cast<std::size_t>(sourceColumns[0]) * source.bytesPerPixel(), source.format(),
                   targetPixels, target_.format(), right - left);
      } else {
        gatherRow(sourceRow, source.format(), sourceColumns, targetPixels, target_.format(), right - left);
      }
    });
    return;
  }
  // Unclipped, a row that shows the same source row as the one above is a copy of that row,
  // and every other row is gathered by one prepared column table.
  const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * target_.bytesPerPixel();
  const RowGather gather(columns.sources.data(), area.width(), source.width(), source.format(), target_.format());
  // Whole rows read one after another are one stream in memory, which the processor follows.
  const bool oneStream = gather.readsWholeRow() && source.stride() == source.width() * std::size_t{4} &&
                         source.format() == PixelFormat::Device32;
  for (int row = area.Top; row < area.Bottom; ++row) {
    const std::size_t index = static_cast<std::size_t>(row - rows.first);
    if (row > area.Top && rows.sources[index] == rows.sources[index - 1]) {
      copyRowBytes(pixelAddress(target_, area.Left, row), pixelAddress(target_, area.Left, row - 1), rowBytes);
    } else {
      if (row + 1 < area.Bottom && !(oneStream && rows.sources[index + 1] == rows.sources[index] + 1))
        gather.prefetch(source.row(rows.sources[index + 1]));
      gather.gather(source.row(rows.sources[index]), pixelAddress(target_, area.Left, row));
    }
  }
}

void Canvas::fill(const Rect& rect, Color color) {
  // An inverted side covers the pixels from the smaller coordinate plus one up to the larger
  // one, as a pattern fill with a negative extent does.
  Rect covered = heldRect(rect);
  if (covered.Right < covered.Left) covered = {covered.Right + 1, covered.Top, covered.Left + 1, covered.Bottom};
  if (covered.Bottom < covered.Top) covered = {covered.Left, covered.Bottom + 1, covered.Right, covered.Top + 1};
  const Rect area = covered.intersected(boundsOf(target_));
  forEachVisibleSpan(clip_, area, [&](int row, int left, int right) {
    fillRow(pixelAddress(target_, left, row), target_.format(), right - left, color);
  });
}

void Canvas::drawSplit(const Region& region, const Bitmap& inside, const Bitmap& outside) {
  const int width = target_.width(), height = target_.height();
  auto sameSize = [&](const Bitmap& bitmap) { return bitmap.width() == width && bitmap.height() == height; };
  if (clip_ || &inside == &target_ || &outside == &target_ || !sameSize(inside) || !sameSize(outside)) {
    std::optional<Region> kept = clip_;
    draw(0, 0, outside);
    clipTo(region);
    draw(0, 0, inside);
    clip_ = std::move(kept);
    return;
  }
  if (target_.empty()) return;
  if (inside.format() != target_.format() || outside.format() != target_.format()) {
    drawSplitConverting(region, inside, outside);
    return;
  }
  // Only a band's first and last spans can reach past the frame; such a band is drawn from a
  // copy of its spans limited to the frame.
  std::vector<Region::Span> limited;
  auto visibleSpans = [&](Region::SpanList spans) -> Region::SpanList {
    if (spans.empty() || (spans.front().left >= 0 && spans.back().right <= width)) return spans;
    limited.clear();
    for (const Region::Span& span : spans) {
      const int left = std::max(span.left, 0), right = std::min(span.right, width);
      if (left < right) limited.push_back({left, right});
    }
    return {limited.data(), limited.data() + limited.size()};
  };
  // A band with many narrow spans is drawn through a byte mask of its row: one pass at full
  // width costs less than so many runs a row. The bands of a grid take turns between a few span
  // lists, so the last two masks are kept and a band with the same spans uses its mask again.
  const std::size_t pixelBytes = target_.bytesPerPixel();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
  struct RowMask {
    std::vector<Region::Span> spans;
    std::vector<std::uint8_t> bytes;
  };
  RowMask masks[2];
  std::size_t older = 0;
  auto maskFor = [&](Region::SpanList spans) -> const std::uint8_t* {
    for (const RowMask& mask : masks) {
      if (!mask.bytes.empty() && std::ranges::equal(mask.spans, spans)) return mask.bytes.data();
    }
    RowMask& mask = masks[older];
    older = 1 - older;
    mask.spans.assign(spans.begin(), spans.end());
    mask.bytes.resize(rowBytes);
    // Each byte written once: the gap before a span, then the span.
    std::uint8_t* bytes = mask.bytes.data();
    std::size_t done = 0;
    for (const Region::Span& span : visibleSpans(spans)) {
      const std::size_t from = static_cast<std::size_t>(span.left) * pixelBytes;
      const std::size_t to = static_cast<std::size_t>(span.right) * pixelBytes;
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
      splitRow(target_.row(row), inside.row(row), outside.row(row), width, static_cast<int>(pixelBytes),
               spans.begin(), spans.size());
    }
  };
  int y = 0;
  for (const Region::Band& band : region.bands()) {
    const int top = std::clamp(band.top, y, height), bottom = std::min(band.bottom, height);
    drawRows(y, top, {});
    y = std::max(y, top);
    if (bottom <= top) continue;
    if (band.spans.size() * 32 > static_cast<std::size_t>(width)) {
      const std::uint8_t* mask = maskFor(band.spans);
      for (; y < bottom; ++y) selectBytes(target_.row(y), inside.row(y), outside.row(y), mask, rowBytes);
    } else {
      drawRows(top, bottom, visibleSpans(band.spans));
      y = bottom;
    }
  }
  drawRows(y, height, {});
}

// The split drawing between formats: each run converted from its picture.
void Canvas::drawSplitConverting(const Region& region, const Bitmap& inside, const Bitmap& outside) {
  const int width = target_.width(), height = target_.height();
  auto copyFrom = [&](const Bitmap& source, int row, int left, int right) {
    copyPixels(pixelAddress(source, left, row), source.format(), pixelAddress(target_, left, row), target_.format(),
               right - left);
  };
  int y = 0;
  for (const Region::Band& band : region.bands()) {
    const int top = std::clamp(band.top, y, height), bottom = std::min(band.bottom, height);
    for (; y < top; ++y) copyFrom(outside, y, 0, width);
    for (; y < bottom; ++y) {
      int x = 0;
      for (const Region::Span& span : band.spans) {
        const int left = std::max(span.left, 0), right = std::min(span.right, width);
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

void Canvas::clipTo(Region&& region) {
  if (clip_)
    clip_->intersect(region);
  else
    clip_ = std::move(region);
}

void Canvas::clipTo(const Region& region) {
  if (clip_)
    clip_->intersect(region);
  else
    clip_ = region;
}

}  // namespace graphics
