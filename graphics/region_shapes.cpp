#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "graphics/region.h"
#include "graphics/region_bands.h"

namespace graphics {
namespace {

using Span = Region::Span;

// Integer ceiling of numerator / denominator for a positive denominator.
std::int64_t ceilDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  return quotient + ((numerator % denominator) > 0 ? 1 : 0);
}

}  // namespace

Region Region::roundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight) {
  // Provisional: corner quarters of the ellipse through the pixel centres.
  const int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  const int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  const int width = right - left, height = bottom - top;
  const int ew = std::min(width, std::abs(ellipseWidth)), eh = std::min(height, std::abs(ellipseHeight));
  if (ew < 2 || eh < 2) return rectangle({left, top, right, bottom});
  Region region;
  const double a = ew / 2.0, b = eh / 2.0;
  for (int y = top; y < bottom; ++y) {
    const int row = y - top;
    int inset = 0;
    const int fromEdge = std::min(row, height - 1 - row);
    if (fromEdge < eh / 2) {
      const double dy = (fromEdge + 0.5 - b) / b;
      const double half = a * std::sqrt(std::max(0.0, 1 - dy * dy));
      inset = static_cast<int>(std::ceil(a - half - 0.5));
      inset = std::max(inset, 0);
    }
    std::vector<Span> spans;
    if (left + inset < right - inset) spans.push_back({left + inset, right - inset});
    bands::appendBand(region.bands_, y, y + 1, std::move(spans));
  }
  return region;
}

Region Region::polygon(const std::vector<Point>& points) {
  struct Edge {
    int top, bottom;  // rows top <= y < bottom
    std::int64_t x0, y0, dx, dy;
    int direction;
  };
  std::vector<Edge> edges;
  const std::size_t count = points.size();
  if (count < 3) return {};
  int top = points[0].y, bottom = points[0].y;
  for (std::size_t i = 0; i < count; ++i) {
    Point a = points[i], b = points[(i + 1) % count];
    top = std::min(top, a.y);
    bottom = std::max(bottom, a.y);
    if (a.y == b.y) continue;
    int direction = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      direction = -1;
    }
    edges.push_back({a.y, b.y, a.x, a.y, static_cast<std::int64_t>(b.x) - a.x, static_cast<std::int64_t>(b.y) - a.y,
                     direction});
  }
  Region region;
  std::vector<std::pair<std::int64_t, int>> crossings;
  for (int y = top; y < bottom; ++y) {
    crossings.clear();
    for (const Edge& edge : edges) {
      if (y < edge.top || y >= edge.bottom) continue;
      crossings.push_back({edge.x0 + ceilDiv((y - edge.y0) * edge.dx, edge.dy), edge.direction});
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<Span> spans;
    int winding = 0;
    std::int64_t start = 0;
    for (const auto& [x, direction] : crossings) {
      const int before = winding;
      winding += direction;
      if (before == 0 && winding != 0) {
        start = x;
      } else if (before != 0 && winding == 0 && x > start) {
        if (!spans.empty() && spans.back().right >= start)
          spans.back().right = static_cast<int>(x);
        else
          spans.push_back({static_cast<int>(start), static_cast<int>(x)});
      }
    }
    bands::appendBand(region.bands_, y, y + 1, std::move(spans));
  }
  return region;
}

}  // namespace graphics
