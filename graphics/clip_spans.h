#pragma once
// Visits the pixels of an area that a canvas may write: inside the target and inside the clip.

#include <algorithm>
#include <optional>

#include "graphics/geometry.h"
#include "graphics/region.h"

namespace graphics {

// Calls visit(y, left, right) once per row span of area (a normal rectangle already limited to
// the target) that lies inside clip, top to bottom, left to right.
template <typename Visit>
void ForEachVisibleSpan(const std::optional<Region>& clip, const Rect& area, Visit&& visit) {
  if (area.IsEmpty()) return;
  if (!clip) {
    for (int y = area.Top; y < area.Bottom; ++y) visit(y, area.Left, area.Right);
    return;
  }
  const auto& bands = clip->Bands();
  auto band = std::upper_bound(bands.begin(), bands.end(), area.Top,
                               [](int y, const Region::Band& b) { return y < b.Bottom; });
  for (; band != bands.end() && band->Top < area.Bottom; ++band) {
    const int top = std::max(band->Top, area.Top), bottom = std::min(band->Bottom, area.Bottom);
    auto first = std::upper_bound(band->Spans.begin(), band->Spans.end(), area.Left,
                                  [](int x, const Region::Span& s) { return x < s.Right; });
    for (int y = top; y < bottom; ++y) {
      for (auto span = first; span != band->Spans.end() && span->Left < area.Right; ++span) {
        visit(y, std::max(span->Left, area.Left), std::min(span->Right, area.Right));
      }
    }
  }
}

}  // namespace graphics
