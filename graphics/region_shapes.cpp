#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "graphics/coordinate_limit.h"
#include "graphics/region.h"
#include "graphics/region_bands.h"
#include "graphics/region_edge_walk.h"

namespace graphics {
namespace {

using Span = Region::Span;

// Ellipses are stepped with 64-bit error terms, exact up to this size; a larger corner ellipse
// (far beyond any picture) is treated as this large.
constexpr int kMaxEllipse = 1 << 18;

// How far each row of an ellipse of width x height pixels lies in from the sides, top row first.
// The rows from height / 2 down are stepped; the upper ones mirror them.
std::vector<int> EllipseRowInsets(int width, int height) {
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
Region Region::RoundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight) {
  // Every row and column a held coordinate can reach.
  return RoundRectangleWithin(rect, ellipseWidth, ellipseHeight, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
}

Region Region::RoundRectangleWithin(const Rect& unheld, int ellipseWidth, int ellipseHeight, const Rect& within) {
  if (within.IsEmpty()) return {};
  const Rect rect = HeldRect(unheld);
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
    return Rectangle(Rect{l, t, r, b}.Intersected(within));
  }

  const std::vector<int> insets = EllipseRowInsets(std::min(width, kMaxEllipse), std::min(height, kMaxEllipse));
  const int rows = static_cast<int>(insets.size());
  const int middle = rows / 2;
  Region region;
  bands::Builder out(region);
  auto addRow = [&](int rowTop, int rowBottom, int inset) {
    rowTop = std::max(rowTop, within.Top);
    rowBottom = std::min(rowBottom, within.Bottom);
    if (rowTop >= rowBottom) return;
    const int spanLeft = std::max(left + inset, within.Left), spanRight = std::min(right - inset, within.Right);
    if (spanLeft < spanRight) out.Add(spanLeft, spanRight);
    out.EndBand(rowTop, rowBottom);
  };
  for (int i = 0; i < middle; ++i) addRow(top + i, top + i + 1, insets[static_cast<std::size_t>(i)]);
  // The middle row of the ellipse stretches over the straight part of the sides.
  addRow(top + middle, bottom - rows + middle + 1, insets[static_cast<std::size_t>(middle)]);
  for (int i = middle + 1; i < rows; ++i) addRow(bottom - rows + i, bottom - rows + i + 1, insets[static_cast<std::size_t>(i)]);
  return region;
}

namespace {

// A polygon scanned row by row with the nonzero winding rule. Rows are read in order, each once,
// from Top() down to Bottom(); each gives its disjoint, sorted spans (possibly none), touching
// spans joined.
class PolygonRows {
 public:
  explicit PolygonRows(const std::vector<Point>& points) {
    const std::size_t count = points.size();
    if (count < 3) return;
    FEdges.reserve(count);
    FTop = FBottom = HeldCoordinate(points[0].Y);
    for (std::size_t i = 0; i < count; ++i) {
      Point a{HeldCoordinate(points[i].X), HeldCoordinate(points[i].Y)};
      Point b{HeldCoordinate(points[(i + 1) % count].X), HeldCoordinate(points[(i + 1) % count].Y)};
      FTop = std::min(FTop, a.Y);
      FBottom = std::max(FBottom, a.Y);
      if (a.Y == b.Y) continue;
      int direction = 1;
      if (a.Y > b.Y) {
        std::swap(a, b);
        direction = -1;
      }
      FEdges.push_back({a.Y, b.Y, bands::EdgeWalk(a.X, a.Y, b.X, b.Y), direction});
    }
    FCrossings.resize(FEdges.size());
  }

  int Top() const { return FTop; }
  int Bottom() const { return FBottom; }

  // Appends the spans of row y, the row after the one read before (Top() first).
  void Read(int y, std::vector<Span>& spans) {
    std::size_t count = 0;
    for (Edge& edge : FEdges) {
      if (y < edge.Top || y >= edge.Bottom) continue;
      FCrossings[count++] = {edge.Walk.X(), edge.Direction};
      edge.Walk.Step();
    }
    if (count == 2) {
      // Most rows of most shapes: one edge going down, one going up, with the row's one span
      // between them; two in the same direction wind twice and never close.
      const auto [a, aDirection] = FCrossings[0];
      const auto [b, bDirection] = FCrossings[1];
      if (aDirection != bDirection && a != b) spans.push_back({std::min(a, b), std::max(a, b)});
      return;
    }
    const auto crossed = FCrossings.begin() + static_cast<std::ptrdiff_t>(count);
    std::sort(FCrossings.begin(), crossed);
    const std::size_t first = spans.size();
    int winding = 0;
    int start = 0;
    for (auto crossing = FCrossings.begin(); crossing != crossed; ++crossing) {
      const auto [x, direction] = *crossing;
      const int before = winding;
      winding += direction;
      if (before == 0 && winding != 0) {
        start = x;
      } else if (before != 0 && winding == 0 && x > start) {
        if (spans.size() > first && spans.back().Right >= start)
          spans.back().Right = x;
        else
          spans.push_back({start, x});
      }
    }
  }

 private:
  struct Edge {
    int Top, Bottom;  // rows top <= y < bottom
    bands::EdgeWalk Walk;
    int Direction;
  };
  std::vector<Edge> FEdges;
  std::vector<std::pair<int, int>> FCrossings;  // one place for each edge; a row uses the first few
  int FTop = 0;
  int FBottom = 0;
};

}  // namespace

Region Region::Polygon(const std::vector<Point>& points) {
  Region region;
  bands::Builder out(region);
  PolygonRows rows(points);
  std::vector<Span> spans;
  for (int y = rows.Top(); y < rows.Bottom(); ++y) {
    spans.clear();
    rows.Read(y, spans);
    for (const Span& span : spans) out.Add(span.Left, span.Right);
    out.EndBand(y, y + 1);
  }
  return region;
}

// Every polygon's rows are read as the rows go down, and each row is the union of theirs.
Region Region::PolygonUnion(const std::vector<std::vector<Point>>& polygons) {
  std::vector<PolygonRows> shapes;
  shapes.reserve(polygons.size());
  for (const std::vector<Point>& points : polygons) {
    PolygonRows rows(points);
    if (rows.Top() < rows.Bottom()) shapes.push_back(std::move(rows));
  }
  std::sort(shapes.begin(), shapes.end(), [](const PolygonRows& a, const PolygonRows& b) { return a.Top() < b.Top(); });
  Region region;
  bands::Builder out(region);
  thread_local std::vector<Span> spans;
  auto leftFirst = [](const Span& a, const Span& b) { return a.Left < b.Left; };
  std::size_t started = 0;  // shapes whose top has been reached
  int y = shapes.empty() ? 0 : shapes.front().Top();
  int bottom = y;
  while (started < shapes.size() || y < bottom) {
    // Rows between shapes hold nothing: skip to the next one's top.
    if (y >= bottom) y = shapes[started].Top();
    while (started < shapes.size() && shapes[started].Top() <= y) bottom = std::max(bottom, shapes[started++].Bottom());
    spans.clear();
    std::size_t contributing = 0;
    for (std::size_t i = 0; i < started; ++i) {
      if (y >= shapes[i].Bottom()) continue;
      const std::size_t before = spans.size();
      shapes[i].Read(y, spans);
      if (spans.size() > before) ++contributing;
    }
    if (contributing > 1) {
      if (!std::is_sorted(spans.begin(), spans.end(), leftFirst)) std::sort(spans.begin(), spans.end(), leftFirst);
      out.AddJoined(spans);
    } else {
      for (const Span& span : spans) out.Add(span.Left, span.Right);
    }
    out.EndBand(y, y + 1);
    ++y;
  }
  return region;
}

namespace bands {

void AppendPolygonRows(const std::vector<Point>& points, std::vector<Rect>& rows) {
  PolygonRows polygon(points);
  std::vector<Span> spans;
  for (int y = polygon.Top(); y < polygon.Bottom(); ++y) {
    spans.clear();
    polygon.Read(y, spans);
    for (const Span& span : spans) rows.push_back({span.Left, y, span.Right, y + 1});
  }
}

}  // namespace bands

}  // namespace graphics
