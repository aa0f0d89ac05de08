#include "graphics/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "graphics/clip_spans.h"
#include "graphics/coordinate_limit.h"
#include "graphics/pixel_rows.h"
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
    convertRow(pixelAddress(source, static_cast<int>(from - static_cast<std::int64_t>(x)),
                            static_cast<int>(row - static_cast<std::int64_t>(y))),
               source.format(), pixelAddress(target_, from, row), target_.format(), to - from);
  });
}

void Canvas::stretchCopy(const Rect& destRect, const Bitmap& copied, const Rect& sourceRect) {
  if (copied.empty() || target_.empty()) return;
  Bitmap copy;
  const Bitmap& source = unaliased(copied, copy);
  const Rect dest = heldRect(destRect), from = heldRect(sourceRect);
  const StretchAxis columns = mapStretchAxis(StretchDirection::Horizontal, dest.Left, dest.width(), from.Left,
                                             from.width(), source.width(), 0, target_.width());
  const StretchAxis rows = mapStretchAxis(StretchDirection::Vertical, dest.Top, dest.height(), from.Top, from.height(),
                                          source.height(), 0, target_.height());
  if (columns.sources.empty() || rows.sources.empty()) return;
  const Rect area{columns.first, rows.first, columns.first + static_cast<int>(columns.sources.size()),
                  rows.first + static_cast<int>(rows.sources.size())};
  // When the columns run one to one, a row is a plain run of the source row.
  bool straight = true;
  for (std::size_t i = 1; i < columns.sources.size() && straight; ++i)
    straight = columns.sources[i] == columns.sources[i - 1] + 1;
  auto copyRow = [&](int row, int left, int right) {
    const std::uint8_t* sourceRow = source.row(rows.sources[static_cast<std::size_t>(row - rows.first)]);
    const int* sourceColumns = columns.sources.data() + (left - columns.first);
    std::uint8_t* targetPixels = pixelAddress(target_, left, row);
    if (straight) {
      convertRow(sourceRow + static_cast<std::size_t>(sourceColumns[0]) * source.bytesPerPixel(), source.format(),
                 targetPixels, target_.format(), right - left);
    } else {
      gatherRow(sourceRow, source.format(), sourceColumns, targetPixels, target_.format(), right - left);
    }
  };
  if (clip_) {
    forEachVisibleSpan(clip_, area, copyRow);
    return;
  }
  // Unclipped, a row that shows the same source row as the one above is a copy of that row.
  const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * target_.bytesPerPixel();
  for (int row = area.Top; row < area.Bottom; ++row) {
    const std::size_t index = static_cast<std::size_t>(row - rows.first);
    if (row > area.Top && rows.sources[index] == rows.sources[index - 1]) {
      std::memcpy(pixelAddress(target_, area.Left, row), pixelAddress(target_, area.Left, row - 1), rowBytes);
    } else {
      copyRow(row, area.Left, area.Right);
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

void Canvas::clipTo(const Region& region) {
  if (clip_)
    clip_->intersect(region);
  else
    clip_ = region;
}

}  // namespace graphics
