// Building a region from many rectangles at once: a sweep from top to bottom over the
// rectangles' top and bottom edges, keeping the x-spans of the rectangles that cover the
// current band sorted, so that each band is one linear merge.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "graphics/region.h"

namespace graphics {
namespace {

Rect Normalised(Rect rect) {
  if (rect.Right < rect.Left) std::swap(rect.Left, rect.Right);
  if (rect.Bottom < rect.Top) std::swap(rect.Top, rect.Bottom);
  return rect;
}

bool SpanBefore(const Region::Span& a, const Region::Span& b) {
  return a.left < b.left || (a.left == b.left && a.right < b.right);
}

// Merges sorted, possibly overlapping spans into disjoint ones; touching spans become one.
void MergeInto(const std::vector<Region::Span>& sorted, std::vector<Region::Span>& merged) {
  merged.clear();
  for (const Region::Span& span : sorted) {
    if (!merged.empty() && span.left <= merged.back().right) {
      merged.back().right = std::max(merged.back().right, span.right);
    } else {
      merged.push_back(span);
    }
  }
}

}  // namespace

Region Region::fromRectangles(const std::vector<Rect>& rectangles) {
  std::vector<Rect> rects;
  rects.reserve(rectangles.size());
  for (const Rect& rectangle : rectangles) {
    const Rect rect = Normalised(rectangle);
    if (!rect.isEmpty()) rects.push_back(rect);
  }
  Region region;
  if (rects.empty()) return region;

  std::vector<const Rect*> byTop;
  std::vector<const Rect*> byBottom;
  std::vector<int> edges;
  byTop.reserve(rects.size());
  byBottom.reserve(rects.size());
  edges.reserve(2 * rects.size());
  for (const Rect& rect : rects) {
    byTop.push_back(&rect);
    byBottom.push_back(&rect);
    edges.push_back(rect.Top);
    edges.push_back(rect.Bottom);
  }
  std::sort(byTop.begin(), byTop.end(),
            [](const Rect* a, const Rect* b) { return a->Top < b->Top; });
  std::sort(byBottom.begin(), byBottom.end(),
            [](const Rect* a, const Rect* b) { return a->Bottom < b->Bottom; });
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<Span> active;  // spans of the rectangles covering the current band, sorted
  std::vector<Span> merged;
  std::size_t nextTop = 0;
  std::size_t nextBottom = 0;
  for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
    const int y = edges[edge];
    for (; nextBottom < byBottom.size() && byBottom[nextBottom]->Bottom == y; ++nextBottom) {
      const Span gone{byBottom[nextBottom]->Left, byBottom[nextBottom]->Right};
      active.erase(std::lower_bound(active.begin(), active.end(), gone, SpanBefore));
    }
    for (; nextTop < byTop.size() && byTop[nextTop]->Top == y; ++nextTop) {
      const Span added{byTop[nextTop]->Left, byTop[nextTop]->Right};
      active.insert(std::upper_bound(active.begin(), active.end(), added, SpanBefore), added);
    }
    if (active.empty()) continue;

    MergeInto(active, merged);
    std::vector<Band>& bands = region.bands_;
    if (!bands.empty() && bands.back().bottom == y && bands.back().spans == merged) {
      bands.back().bottom = edges[edge + 1];  // same spans as the band above: extend it
    } else {
      bands.push_back(Band{y, edges[edge + 1], merged});
    }
  }
  return region;
}

}  // namespace graphics
