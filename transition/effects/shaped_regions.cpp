#include "transition/effects/shaped_regions.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <vector>

#include "graphics/region_bands.h"
#include "transition/effect.h"

namespace transition {
namespace {

using graphics::MulDiv;
using graphics::Point;
using graphics::Rect;
using graphics::Region;

// A rectangle whose corners are rounded by a quarter of an ellipseWidth x ellipseHeight ellipse.
struct RoundedShape {
  Rect rect;
  int EllipseWidth;
  int EllipseHeight;
};

struct RoundedStyle {
  int Style;
  RoundedShape (*Shape)(int W, int H, int X, int Y);
};

// The edge styles overhang the picture by 5 pixels at the sides parallel to the movement, so
// only the rounded leading side shows; the corner styles show one rounded corner.
constexpr RoundedStyle RoundedStyles[] = {
    {58, [](int W, int H, int X, int) {  // Curved Reveal from left
       return RoundedShape{{-2 * W, -5, 2 * X, H + 5}, 2 * W, 2 * W};
     }},
    {59, [](int W, int H, int X, int) {  // Curved Reveal from right
       return RoundedShape{{W - 2 * X, -5, 3 * W, H + 5}, 2 * W, 2 * W};
     }},
    {69, [](int W, int H, int, int Y) {  // Curved Reveal from top
       return RoundedShape{{-5, -2 * H, W + 5, 2 * Y}, 2 * H, 2 * H};
     }},
    {70, [](int W, int H, int, int Y) {  // Curved Reveal from bottom
       return RoundedShape{{-5, H - 2 * Y, W + 5, 3 * H}, 2 * H, 2 * H};
     }},
    {80, [](int W, int H, int X, int Y) {  // Curved reveal from top left
       return RoundedShape{{-2 * W, -2 * H, 2 * X, 2 * Y}, 2 * W, 2 * H};
     }},
    {81, [](int W, int H, int X, int Y) {  // Curved reveal from top right
       return RoundedShape{{W - 2 * X, -2 * H, 3 * W, 2 * Y}, 2 * W, 2 * H};
     }},
    {82, [](int W, int H, int X, int Y) {  // Curved reveal from bottom left
       return RoundedShape{{-2 * W, H - 2 * Y, 2 * X, 3 * H}, 2 * W, 2 * H};
     }},
    {83, [](int W, int H, int X, int Y) {  // Curved reveal from bottom right: 2H wide, not 2W
       return RoundedShape{{W - 2 * X, H - 2 * Y, 3 * W, 3 * H}, 2 * H, 2 * H};
     }},
    {84, [](int W, int H, int X, int Y) {  // Circular reveal from centre
       return RoundedShape{{W / 2 - X, H / 2 - Y, W / 2 + X, H / 2 + Y}, (9 * X) / 5, (9 * Y) / 5};
     }},
};

struct Triangle {
  Point A;
  Point B;
  Point C;
};

struct TriangleStyle {
  int Style;
  std::vector<Triangle> (*Triangles)(int W, int H, int X, int Y);
};

// Corner triangles whose legs reach twice the extents; sweeps turning a line about two
// opposite corners; and four wedges fanning out clockwise from the centre, one along each edge.
const TriangleStyle TriangleStyles[] = {
    {110, [](int, int, int X, int Y) {  // Reveal diagonal from top left
       return std::vector<Triangle>{{{0, 0}, {2 * X, 0}, {0, 2 * Y}}};
     }},
    {111, [](int W, int, int X, int Y) {  // Reveal diagonal from top right
       return std::vector<Triangle>{{{W, 0}, {W - 2 * X, 0}, {W, 2 * Y}}};
     }},
    {112, [](int, int H, int X, int Y) {  // Reveal diagonal from bottom left
       return std::vector<Triangle>{{{0, H}, {2 * X, H}, {0, H - 2 * Y}}};
     }},
    {113, [](int W, int H, int X, int Y) {  // Reveal diagonal from bottom right
       return std::vector<Triangle>{{{W, H}, {W - 2 * X, H}, {W, H - 2 * Y}}};
     }},
    {114, [](int W, int H, int X, int) {  // Diagonal sweep ... anticlockwise
       return std::vector<Triangle>{{{0, H}, {0, 0}, {X, H}}, {{W, H}, {W, 0}, {W - X, 0}}};
     }},
    {115, [](int W, int H, int, int Y) {  // Diagonal sweep ... clockwise
       return std::vector<Triangle>{{{W, 0}, {0, 0}, {W, Y}}, {{W, H}, {0, H}, {0, H - Y}}};
     }},
    {116, [](int W, int H, int X, int Y) {  // Starburst clockwise from center
       const Point centre{W / 2, H / 2};
       return std::vector<Triangle>{
           {centre, {0, H}, {0, H - Y}},      // left edge, upward from the bottom-left corner
           {{0, 0}, {X, 0}, centre},          // top edge, rightward from the top-left corner
           {{W - X, H}, centre, {W, H}},      // bottom edge, leftward from the bottom-right corner
           {centre, {W, 0}, {W, Y}},          // right edge, downward from the top-right corner
       };
     }},
};

constexpr int CircularToCentreStyle = 85;
constexpr int TriangularShredStyle = 117;

// Writes each row it is given as copies moved sideways by each offset, joined where they meet.
class SideBySideCopies {
 public:
  SideBySideCopies(const std::vector<int>& offsets, graphics::bands::Builder& out) : FOffsets(offsets), FOut(out) {
    // Rows narrower than the closest two offsets lie apart in every copy, in the offsets' order.
    if (std::is_sorted(offsets.begin(), offsets.end())) {
      for (std::size_t i = 1; i < offsets.size(); ++i) FClosest = std::min(FClosest, offsets[i] - offsets[i - 1]);
    } else {
      FClosest = 0;
    }
  }

  void AddBand(Region::SpanList spans, int top, int bottom) {
    if (!spans.empty() && static_cast<long long>(spans.back().Right) - spans.front().Left < FClosest) {
      FOut.AddMovedCopies(spans, FOffsets);
    } else {
      FRow.clear();
      for (const int offset : FOffsets) {
        for (const Region::Span& span : spans) FRow.push_back({offset + span.Left, offset + span.Right});
      }
      auto leftFirst = [](const Region::Span& a, const Region::Span& b) { return a.Left < b.Left; };
      if (!std::is_sorted(FRow.begin(), FRow.end(), leftFirst)) std::sort(FRow.begin(), FRow.end(), leftFirst);
      FOut.AddJoined(FRow);
    }
    FOut.EndBand(top, bottom);
  }

 private:
  const std::vector<int>& FOffsets;
  graphics::bands::Builder& FOut;
  int FClosest = INT_MAX;
  std::vector<Region::Span> FRow;
};

// Copies of shape moved down by each offset, united band by band: each band's spans are those of
// the copies reaching it, joined, and go to AddBand(spans, top, bottom). Only the few copies
// reaching the current rows are looked at.
template <typename BandSink>
void StackCopies(const Region& shape, std::vector<int> offsets, BandSink&& addBand) {
  if (shape.IsEmpty() || offsets.empty()) return;
  std::sort(offsets.begin(), offsets.end());
  const Region::BandList bands = shape.Bands();
  const int top = bands.front().Top;
  struct Copy {
    int Offset;
    Region::BandList::iterator Band;  // the first band not yet passed
  };
  thread_local std::vector<Copy> live;  // copies the rows have reached and not yet passed
  thread_local std::vector<Region::Span> row;
  live.clear();
  std::size_t next = 0;  // the first copy not yet reached
  int y = top + offsets.front();
  auto leftFirst = [](const Region::Span& a, const Region::Span& b) { return a.Left < b.Left; };
  while (next < offsets.size() || !live.empty()) {
    if (live.empty()) y = std::max(y, top + offsets[next]);
    while (next < offsets.size() && top + offsets[next] <= y) live.push_back({offsets[next++], bands.begin()});
    int end = next < offsets.size() ? top + offsets[next] : INT_MAX;
    std::size_t contributing = 0;
    Region::SpanList only;  // the spans of the one copy reaching the band, if only one does
    for (const Copy& copy : live) {
      const Region::Band band = *copy.Band;
      if (band.Top + copy.Offset <= y) {
        if (contributing++ == 0) {
          only = band.Spans;
        } else {
          if (contributing == 2) row.assign(only.begin(), only.end());
          row.insert(row.end(), band.Spans.begin(), band.Spans.end());
        }
        end = std::min(end, band.Bottom + copy.Offset);
      } else {
        end = std::min(end, band.Top + copy.Offset);
      }
    }
    if (contributing > 1) {
      if (!std::is_sorted(row.begin(), row.end(), leftFirst)) std::sort(row.begin(), row.end(), leftFirst);
      // Joined in place: the joined spans never run ahead of the ones read.
      std::size_t joined = 0;
      for (const Region::Span& span : row) {
        if (joined > 0 && span.Left <= row[joined - 1].Right) {
          row[joined - 1].Right = std::max(row[joined - 1].Right, span.Right);
        } else {
          row[joined++] = span;
        }
      }
      row.resize(joined);
      addBand(Region::SpanList(row.data(), row.data() + row.size()), y, end);
    } else if (contributing == 1) {
      addBand(only, y, end);
    }
    y = end;
    // Copies move past the bands they have finished; those with none left drop out.
    std::size_t kept = 0;
    for (Copy& copy : live) {
      if (copy.Band->Bottom + copy.Offset <= y) ++copy.Band;
      if (copy.Band != bands.end()) live[kept++] = copy;
    }
    live.resize(kept);
  }
}

// Everything inside the picture outside a near-circle that shrinks to the centre.
Region CircularToCentre(int W, int H, int X, int Y) {
  const Rect near{X - W / 2, Y - H / 2, (3 * W) / 2 - X, (3 * H) / 2 - Y};
  const Rect picture{0, 0, W, H};
  const Region circle = Region::RoundRectangleWithin(near, (9 * (W - X)) / 5, (9 * (H - Y)) / 5, picture);
  return circle.Xored(Region::Rectangle(picture));
}

// A 10 x 10 grid of right triangles growing from each cell's top-left corner; at X = W their
// legs are two cells long and together they cover the picture. The triangles differ only by
// whole-pixel offsets, which leave a polygon's pixels unchanged, so one is rasterised, stacked
// at the cells' tops, and each band of the stack is repeated at the cells' lefts as it is made.
Region TriangularShred(int W, int H, int X) {
  const int a = X / 5;
  const int b = MulDiv(a, H, W);
  std::vector<int> cellTops;
  std::vector<int> cellLefts;
  for (int i = 0; i < 10; ++i) cellTops.push_back((i * H) / 10);
  for (int j = 0; j < 10; ++j) cellLefts.push_back((j * W) / 10);
  Region shred;
  graphics::bands::Builder out(shred);
  thread_local graphics::bands::LastSize lastSize;
  lastSize.ReserveIn(out);
  SideBySideCopies copies(cellLefts, out);
  StackCopies(TriangleRegion(0, 0, a, 0, 0, b), cellTops,
              [&](Region::SpanList spans, int top, int bottom) { copies.AddBand(spans, top, bottom); });
  lastSize.NoteFrom(out);
  return shred;
}

}  // namespace

Region TriangleRegion(int x1, int y1, int x2, int y2, int x3, int y3) {
  return Region::Polygon({{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}});
}

std::optional<Region> ShapedRegionEffect(int style, const FrameGeometry& g) {
  if (style == CircularToCentreStyle) return CircularToCentre(g.W, g.H, g.X, g.Y);
  if (style == TriangularShredStyle) return TriangularShred(g.W, g.H, g.X);
  for (const RoundedStyle& row : RoundedStyles) {
    if (row.Style != style) continue;
    // The shapes reach far beyond the picture; only the part on it is drawn, so only that is built.
    const RoundedShape shape = row.Shape(g.W, g.H, g.X, g.Y);
    return Region::RoundRectangleWithin(shape.rect, shape.EllipseWidth, shape.EllipseHeight, {0, 0, g.W, g.H});
  }
  for (const TriangleStyle& row : TriangleStyles) {
    if (row.Style != style) continue;
    std::vector<std::vector<Point>> polygons;
    for (const Triangle& t : row.Triangles(g.W, g.H, g.X, g.Y)) polygons.push_back({t.A, t.B, t.C, t.A});
    return Region::PolygonUnion(polygons);
  }
  return std::nullopt;
}

}  // namespace transition
