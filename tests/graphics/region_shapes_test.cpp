// Rounded-rectangle and polygon regions against the platform's own answers. The expected
// rectangles are the region data the platform returns for the same call, as printed by
// dev-tools/gdi-probe ("left top right bottom;" per rectangle).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/region.h"

namespace graphics {
namespace {

using Rows = std::map<int, std::vector<Region::Span>>;

// Each pixel row of a list of rectangles, spans merged; empty rectangles add nothing.
Rows RowsOfRectangles(const std::string& text) {
  std::map<int, std::vector<Region::Span>> rows;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    std::istringstream numbers(item);
    int left, top, right, bottom;
    if (!(numbers >> left >> top >> right >> bottom) || left >= right) continue;
    for (int y = top; y < bottom; ++y) rows[y].push_back({left, right});
  }
  for (auto& [y, spans] : rows) {
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.Left < b.Left; });
    std::vector<Region::Span> merged;
    for (const Region::Span& span : spans) {
      if (!merged.empty() && merged.back().Right >= span.Left)
        merged.back().Right = std::max(merged.back().Right, span.Right);
      else
        merged.push_back(span);
    }
    spans = merged;
  }
  return rows;
}

Rows RowsOfRegion(const Region& region, int fromRow, int toRow) {
  Rows rows;
  for (const Region::Band& band : region.Bands())
    for (int y = std::max(band.Top, fromRow); y < std::min(band.Bottom, toRow); ++y)
      rows[y].assign(band.Spans.begin(), band.Spans.end());
  return rows;
}

std::string Describe(const Rows& rows) {
  std::ostringstream out;
  for (const auto& [y, spans] : rows) {
    out << y << ":";
    for (const Region::Span& span : spans) out << " " << span.Left << ".." << span.Right;
    out << "\n";
  }
  return out.str();
}

struct RoundRectCase {
  Rect rect;
  int EllipseWidth, EllipseHeight;
  const char* Expected;
  int FromRow = -1000000, ToRow = 1000000;  // rows compared (all by default)
};

// The shape lies in the rectangle less its last column and row; the corner ellipse is limited
// to that size, so a large one makes a full ellipse.
const RoundRectCase kRoundRectCases[] = {
    {{0, 0, 10, 10}, 4, 4, "1 0 8 1;0 1 9 2;0 2 9 8;1 8 8 9;"},
    {{0, 0, 12, 10}, 12, 10, "3 0 8 1;2 1 9 2;1 2 10 3;0 3 11 4;0 4 11 5;0 5 11 6;1 6 10 7;2 7 9 8;3 8 8 9;"},
    {{0, 0, 13, 11}, 13, 11,
     "4 0 8 1;2 1 10 2;1 2 11 3;0 3 12 4;0 4 12 5;0 5 12 6;0 6 12 7;1 7 11 8;2 8 10 9;4 9 8 10;"},
    {{3, 2, 10, 9}, 7, 7, "5 2 7 3;4 3 8 4;3 4 9 5;3 5 9 6;4 6 8 7;5 7 7 8;"},
    {{0, 0, 20, 8}, 30, 100, "5 0 14 1;2 1 17 2;1 2 18 3;0 3 19 4;1 4 18 5;2 5 17 6;5 6 14 7;"},
    {{10, 10, 0, 0}, 4, 4, "1 0 8 1;0 1 9 2;0 2 9 8;1 8 8 9;"},   // inverted rectangle
    {{0, 0, 10, 10}, -4, -4, "1 0 8 1;0 1 9 2;0 2 9 8;1 8 8 9;"},  // negative ellipse size
    {{3, 2, 3, 6}, 0, 1, "2 2 3 5;"},                               // no width: still one column
    {{0, 0, 12, 10}, 1, 5, "0 0 11 9;"},                            // too narrow to round
    {{0, 0, 16, 12}, 6, 9,
     "2 0 13 1;1 1 14 2;0 2 15 3;0 3 15 4;0 4 15 7;0 7 15 8;0 8 15 9;1 9 14 10;2 10 13 11;"},
    {{313, 233, 327, 247}, 12, 12,
     "317 233 322 234;315 234 324 235;314 235 325 236;314 236 325 237;313 237 326 238;313 238 326 239;"
     "313 239 326 241;313 241 326 242;314 242 325 243;314 243 325 244;315 244 324 245;317 245 322 246;"},
    {{0, 0, 9, 21}, 8, 20,
     "3 0 5 1;2 1 6 2;1 2 7 3;1 3 7 4;1 4 7 5;0 5 8 6;0 6 8 7;0 7 8 8;0 8 8 9;0 9 8 10;0 10 8 11;0 11 8 12;"
     "0 12 8 13;0 13 8 14;0 14 8 15;1 15 7 16;1 16 7 17;1 17 7 18;2 18 6 19;3 19 5 20;"},
    // A curved front far larger than a picture: its first rows.
    {{-1280, -5, 14, 485}, 1280, 1280,
     "-681 -5 -586 -4;-711 -4 -556 -3;-731 -3 -536 -2;-748 -2 -519 -1;-762 -1 -505 0;-775 0 -492 1;"
     "-787 1 -480 2;-797 2 -470 3;-807 3 -460 4;-817 4 -450 5;-826 5 -441 6;-834 6 -433 7;-842 7 -425 8;"
     "-850 8 -417 9;-857 9 -410 10;-864 10 -403 11;-871 11 -396 12;-878 12 -389 13;-884 13 -383 14;"
     "-891 14 -376 15;-897 15 -370 16;-902 16 -365 17;-908 17 -359 18;-914 18 -353 19;",
     -5, 19},
};

TEST(RoundRectangleRegion, MatchesThePlatformRowByRow) {
  for (const RoundRectCase& c : kRoundRectCases) {
    const Region region = Region::RoundRectangle(c.rect, c.EllipseWidth, c.EllipseHeight);
    const Rows expected = RowsOfRectangles(c.Expected);
    const Rows actual = RowsOfRegion(region, c.FromRow, c.ToRow);
    EXPECT_EQ(Describe(actual), Describe(expected))
        << "rect " << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom
        << " ellipse " << c.EllipseWidth << "x" << c.EllipseHeight;
  }
}

// The part inside a window is the whole shape cut to the window, band for band: windows that
// cut through rounded rows, through the straight middle, hold all of it, or miss it.
TEST(RoundRectangleRegion, WithinAWindowIsTheShapeCutToIt) {
  const Rect windows[] = {{0, 0, 5, 5}, {2, 3, 11, 6}, {-2000, -10, 20, 4}, {-800, 0, -500, 480}, {40, 40, 50, 50}};
  for (const RoundRectCase& c : kRoundRectCases) {
    const Region whole = Region::RoundRectangle(c.rect, c.EllipseWidth, c.EllipseHeight);
    for (const Rect& window : windows) {
      const Region cut = Region::RoundRectangleWithin(c.rect, c.EllipseWidth, c.EllipseHeight, window);
      const Region expected = whole.Intersected(Region::Rectangle(window));
      EXPECT_EQ(Describe(RowsOfRegion(cut, -1000000, 1000000)), Describe(RowsOfRegion(expected, -1000000, 1000000)))
          << "rect " << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom
          << " window " << window.Left << "," << window.Top << "," << window.Right << "," << window.Bottom;
      EXPECT_EQ(cut.Bands().size(), expected.Bands().size());
    }
  }
}

TEST(RoundRectangleRegion, HugeEllipseIsCheapAndSymmetric) {
  // Tens of thousands of rows and columns: stepped per row, never per pixel.
  const Region region = Region::RoundRectangle({-60000, -20000, 60001, 20001}, 120001, 40001);
  EXPECT_EQ(region.Bounds(), (Rect{-60000, -20000, 60000, 20000}));
  const auto& bands = region.Bands();
  ASSERT_FALSE(bands.empty());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Region::Band& band = bands[i];
    const Region::Band& mirror = bands[bands.size() - 1 - i];
    ASSERT_EQ(band.Top - (-20000), 20000 - mirror.Bottom);
    ASSERT_EQ(band.Spans, mirror.Spans);
    ASSERT_EQ(band.Spans.front().Left + band.Spans.front().Right, 0);
  }
}

struct PolygonCase {
  std::vector<Point> Points;
  const char* Expected;
};

// Edges at many slopes, self-intersecting outlines (winding rule: a part circled twice is
// inside) and a polygon without area.
const PolygonCase kPolygonCases[] = {
    {{{0, 0}, {7, 0}, {0, 3}, {0, 0}}, "0 0 7 1;0 1 5 2;0 2 3 3;"},
    {{{10, 0}, {3, 0}, {10, 13}, {10, 0}}, "3 0 10 1;4 1 10 2;5 2 10 4;6 4 10 6;7 6 10 8;8 8 10 10;9 10 10 12;"},
    {{{0, 0}, {5, 7}, {-3, 4}, {0, 0}}, "0 1 1 2;-1 2 2 3;-2 3 3 4;-3 4 3 5;0 5 4 6;3 6 5 7;"},
    {{{2, -3}, {9, 5}, {-4, 6}, {2, -3}}, "2 -2 3 -1;1 -1 4 0;0 0 5 1;0 1 6 2;-1 2 7 3;-2 3 8 4;-2 4 9 5;-3 5 9 6;"},
    {{{0, 0}, {20, 0}, {20, 20}, {5, 5}, {15, 5}, {0, 20}},
     "0 0 20 11;0 11 9 12;11 11 20 12;0 12 8 13;12 12 20 13;0 13 7 14;13 13 20 14;0 14 6 15;14 14 20 15;"
     "0 15 5 16;15 15 20 16;0 16 4 17;16 16 20 17;0 17 3 18;17 17 20 18;0 18 2 19;18 18 20 19;0 19 1 20;"
     "19 19 20 20;"},
    {{{0, 10}, {20, 10}, {5, 0}, {5, 20}, {15, 0}},
     "5 1 7 2;14 1 15 2;5 2 8 3;12 2 14 3;5 3 10 4;11 3 14 4;5 4 13 6;5 6 14 7;5 7 16 8;3 8 17 9;2 9 19 10;"
     "5 10 10 12;5 12 9 14;5 14 8 16;5 16 7 18;5 18 6 20;"},
    {{{0, 0}, {5, 5}, {10, 10}, {0, 0}}, ""},
};

TEST(PolygonRegion, MatchesThePlatformRowByRow) {
  for (const PolygonCase& c : kPolygonCases) {
    const Rows actual = RowsOfRegion(Region::Polygon(c.Points), -1000000, 1000000);
    EXPECT_EQ(Describe(actual), Describe(RowsOfRectangles(c.Expected))) << "polygon of " << c.Points.size();
  }
}

TEST(PolygonRegion, LongTriangleEdgeSteps) {
  // (0, 0), (100, 0), (0, 50): the slanted edge loses two pixels a row, row 0 is whole and the
  // bottom vertex's row is outside.
  const Region region = Region::Polygon({{0, 0}, {100, 0}, {0, 50}, {0, 0}});
  EXPECT_EQ(region.Bounds(), (Rect{0, 0, 100, 50}));
  for (int y = 0; y < 50; ++y) {
    EXPECT_TRUE(region.Contains(99 - 2 * y, y)) << y;
    EXPECT_FALSE(region.Contains(100 - 2 * y, y)) << y;
  }
  EXPECT_TRUE(Region::Polygon({{0, 0}, {5, 5}}).IsEmpty());
}

}  // namespace
}  // namespace graphics
