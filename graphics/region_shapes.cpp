#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>

#include "graphics/coordinate_limit.h"
#include "graphics/region.h"
#include "graphics/region_bands.h"

namespace graphics {
namespace {

using Span = Region::Span;

// Ellipses are stepped with 64-bit error terms, exact up to this size; a larger corner ellipse
// (far beyond any picture) is treated as this large.
constexpr int kMaxEllipse = 1 << 18;

// Integer ceiling of numerator / denominator for a positive denominator.
std::int64_t ceilDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  return quotient + ((numerator % denominator) > 0 ? 1 : 0);
}

// How far each row of an ellipse of width x height pixels lies in from the sides, top row first.
// The rows from height / 2 down are stepped; the upper ones mirror them.
std::vector<int> ellipseRowInsets(int width, int height) {
  std::vector<int> insets(static_cast<std::size_t>(height), 0);
  const std::int64_t a = width - 1, b = height - 1;
  const std::int64_t stepDownGrowth = 8 * a * a, stepInGrowth = 8 * b * b;
  std::int64_t stepIn = 4 * b * b * (1 - a);
  std::int64_t stepDown = 4 * a * a * (1 + b % 2);
  std::int64_t error = stepIn + stepDown + a * a * (b % 2);
  int x = 0;
  int y = height / 2;
  while (x <= width / 2) {
    const std::int64_t doubled = 2 * error;
    if (doubled >= stepIn) {
      ++x;
      stepIn += stepInGrowth;
      error += stepIn;
    }
    if (doubled <= stepDown) {
      ++y;
      stepDown += stepDownGrowth;
      error += stepDown;
      if (y < height) insets[static_cast<std::size_t>(y)] = x;
    }
  }
  // A very narrow ellipse runs out of columns before it reaches its last rows: those rows hold
  // the tip, one step back from where the outline crossed the middle.
  for (++y; y < height; ++y) insets[static_cast<std::size_t>(y)] = x - 1;
  for (int row = 0; row < height / 2; ++row)
    insets[static_cast<std::size_t>(row)] = insets[static_cast<std::size_t>(height - 1 - row)];
  return insets;
}

}  // namespace

// Rows of the rounded rectangle are the rows of its corner ellipse, split at the middle row,
// with the rectangle's straight part in between. The ellipse is stepped as an outline with the
// integer midpoint method (Zingl's rasteriser for an ellipse in a box): starting at the middle
// row's outer point, each step moves inward, down, or both, whichever keeps the error smallest.
// Each row's span runs from the left outline pixel up to, not including, the right one.
Region Region::roundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight) {
  // Every row and column a held coordinate can reach.
  return roundRectangleWithin(rect, ellipseWidth, ellipseHeight, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
}

Region Region::roundRectangleWithin(const Rect& unheld, int ellipseWidth, int ellipseHeight, const Rect& within) {
  if (within.isEmpty()) return {};
  const Rect rect = heldRect(unheld);
  int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  // The shape lies in the rectangle less its last column and row.
  --right;
  --bottom;
  const int width = std::min(right - left, std::abs(std::max(ellipseWidth, -kMaxEllipse)));
  const int height = std::min(bottom - top, std::abs(std::max(ellipseHeight, -kMaxEllipse)));
  // A corner too small to round leaves the rectangle; note that Left..Right-1 is normalised
  // again, so an empty rectangle still gives one column or row.
  if (width < 2 || height < 2) {
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    return rectangle(Rect{l, t, r, b}.intersected(within));
  }

  const std::vector<int> insets = ellipseRowInsets(std::min(width, kMaxEllipse), std::min(height, kMaxEllipse));
  const int rows = static_cast<int>(insets.size());
  const int middle = rows / 2;
  Region region;
  bands::Builder out(region);
  auto addRow = [&](int rowTop, int rowBottom, int inset) {
    rowTop = std::max(rowTop, within.Top);
    rowBottom = std::min(rowBottom, within.Bottom);
    if (rowTop >= rowBottom) return;
    const int spanLeft = std::max(left + inset, within.Left), spanRight = std::min(right - inset, within.Right);
    if (spanLeft < spanRight) out.add(spanLeft, spanRight);
    out.endBand(rowTop, rowBottom);
  };
  for (int i = 0; i < middle; ++i) addRow(top + i, top + i + 1, insets[static_cast<std::size_t>(i)]);
  // The middle row of the ellipse stretches over the straight part of the sides.
  addRow(top + middle, bottom - rows + middle + 1, insets[static_cast<std::size_t>(middle)]);
  for (int i = middle + 1; i < rows; ++i) addRow(bottom - rows + i, bottom - rows + i + 1, insets[static_cast<std::size_t>(i)]);
  return region;
}

namespace {

// Scans a polygon row by row with the nonzero winding rule, calling row(y, spans) for each row
// from the topmost vertex down with that row's disjoint, sorted spans (possibly none); touching
// spans are joined. The span list is reused from row to row.
template <typename RowSink>
void scanPolygon(const std::vector<Point>& points, RowSink&& row) {
  struct Edge {
    int top, bottom;  // rows top <= y < bottom
    std::int64_t x0, y0, dx, dy;
    int direction;
  };
  const std::size_t count = points.size();
  if (count < 3) return;
  std::vector<Edge> edges;
  edges.reserve(count);
  int top = heldCoordinate(points[0].y), bottom = top;
  for (std::size_t i = 0; i < count; ++i) {
    Point a{heldCoordinate(points[i].x), heldCoordinate(points[i].y)};
    Point b{heldCoordinate(points[(i + 1) % count].x), heldCoordinate(points[(i + 1) % count].y)};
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
  std::vector<std::pair<std::int64_t, int>> crossings;
  crossings.reserve(edges.size());
  std::vector<Span> spans;
  for (int y = top; y < bottom; ++y) {
    crossings.clear();
    for (const Edge& edge : edges) {
      if (y < edge.top || y >= edge.bottom) continue;
      crossings.push_back({edge.x0 + ceilDiv((y - edge.y0) * edge.dx, edge.dy), edge.direction});
    }
    std::sort(crossings.begin(), crossings.end());
    spans.clear();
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
    row(y, spans);
  }
}

}  // namespace

Region Region::polygon(const std::vector<Point>& points) {
  Region region;
  bands::Builder out(region);
  scanPolygon(points, [&](int y, const std::vector<Span>& spans) {
    for (const Span& span : spans) out.add(span.left, span.right);
    out.endBand(y, y + 1);
  });
  return region;
}

namespace bands {

void appendPolygonRows(const std::vector<Point>& points, std::vector<Rect>& rows) {
  scanPolygon(points, [&](int y, const std::vector<Span>& spans) {
    for (const Span& span : spans) rows.push_back({span.left, y, span.right, y + 1});
  });
}

}  // namespace bands

}  // namespace graphics
