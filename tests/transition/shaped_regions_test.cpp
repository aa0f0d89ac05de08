
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/region.h"
#include "graphics/region_bands.h"
#include "tests/support/region_expectations.h"
#include "transition/effect.h"

namespace transition {
namespace {

using graphics::Point;
using graphics::Region;

// Pixels chosen clear of the shapes' edges, where the answer does not hang on rounding.
struct ShapeCase {
  const char* what;
  int Style;
  FrameGeometry Geometry;
  std::vector<Point> Inside;
  std::vector<Point> Outside;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }

class ShapedStyles : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapedStyles, CoverTheExpectedPixels) {
  const ShapeCase& c = GetParam();
  const std::optional<Region> region = ShapedRegionEffect(c.Style, c.Geometry);
  ASSERT_TRUE(region.has_value());
  for (const Point& p : c.Inside) EXPECT_TRUE(region->Contains(p.X, p.Y)) << p.X << ", " << p.Y;
  for (const Point& p : c.Outside) EXPECT_FALSE(region->Contains(p.X, p.Y)) << p.X << ", " << p.Y;
}

// 200 x 100 picture: Progress 25 gives X = 50, Y = 25; Progress 50 gives X = 100, Y = 50.
INSTANTIATE_TEST_SUITE_P(
    Picture200x100, ShapedStyles,
    testing::Values(
        // The front bulges to 2X in the middle and trails behind at the top and bottom edges.
        ShapeCase{"curved from left",
                  58,
                  {200, 100, 100, 50, 0, 50},
                  {{195, 50}, {40, 0}, {40, 99}},
                  {{199, 0}, {199, 99}}},
        ShapeCase{"curved from right",
                  59,
                  {200, 100, 100, 50, 0, 50},
                  {{4, 50}, {160, 0}},
                  {{0, 0}, {0, 99}}},
        ShapeCase{"curved from top",
                  69,
                  {200, 100, 50, 25, 0, 25},
                  {{100, 45}, {50, 10}},
                  {{100, 55}, {0, 5}}},
        ShapeCase{"curved from bottom",
                  70,
                  {200, 100, 50, 25, 0, 25},
                  {{100, 55}, {50, 90}},
                  {{100, 45}, {0, 95}}},
        ShapeCase{"curved from top left",
                  80,
                  {200, 100, 50, 25, 0, 25},
                  {{0, 0}, {40, 10}},
                  {{99, 1}, {1, 49}, {99, 49}}},
        // A 200 x 200 ellipse rounds the corner at (100, 50): (199, 51) lies inside it; the
        // 400 x 200 ellipse of the other corner styles would leave it out.
        ShapeCase{"curved from bottom right rounds with 2H",
                  83,
                  {200, 100, 50, 25, 0, 25},
                  {{199, 51}, {199, 99}, {150, 80}},
                  {{110, 60}, {99, 99}, {199, 49}}},
        ShapeCase{"circle from centre",
                  84,
                  {200, 100, 50, 25, 0, 25},
                  {{100, 50}, {100, 26}, {51, 50}, {148, 50}},
                  {{51, 26}, {148, 73}, {40, 50}}},
        // Outside the near-circle (0, 0, 200, 100) with corner radii 90 x 45.
        ShapeCase{"circle to centre",
                  85,
                  {200, 100, 100, 50, 0, 50},
                  {{0, 0}, {5, 5}, {199, 99}},
                  {{100, 50}, {0, 50}, {100, 0}}},
        // The triangle (0, 0), (100, 0), (0, 50), and its mirror images.
        ShapeCase{"diagonal from top left",
                  110,
                  {200, 100, 50, 25, 0, 25},
                  {{0, 0}, {90, 0}, {0, 45}, {40, 20}},
                  {{101, 0}, {0, 51}, {60, 30}}},
        ShapeCase{"diagonal from top right",
                  111,
                  {200, 100, 50, 25, 0, 25},
                  {{199, 0}, {110, 0}, {160, 20}},
                  {{90, 0}, {140, 30}}},
        ShapeCase{"diagonal from bottom left",
                  112,
                  {200, 100, 50, 25, 0, 25},
                  {{0, 99}, {90, 99}, {40, 80}},
                  {{110, 99}, {60, 70}}},
        ShapeCase{"diagonal from bottom right",
                  113,
                  {200, 100, 50, 25, 0, 25},
                  {{199, 99}, {110, 99}, {160, 80}},
                  {{90, 99}, {140, 70}}},
        ShapeCase{"sweep anticlockwise",
                  114,
                  {200, 100, 100, 50, 0, 50},
                  {{10, 90}, {190, 10}},
                  {{90, 10}, {110, 90}}},
        ShapeCase{"sweep clockwise",
                  115,
                  {200, 100, 100, 50, 0, 50},
                  {{190, 10}, {10, 90}},
                  {{10, 40}, {190, 60}}},
        // Four wedges from the centre (100, 50), one along each edge, turning clockwise.
        ShapeCase{"starburst",
                  116,
                  {200, 100, 100, 50, 0, 50},
                  {{60, 10}, {150, 30}, {10, 60}, {150, 90}},
                  {{20, 30}, {150, 10}, {30, 90}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) {
      return "Style" + std::to_string(info.param.Style) + "_" + std::to_string(info.index);
    });

int PixelsOutside(const Region& region, int W, int H) {
  int outside = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) outside += region.Contains(x, y) ? 0 : 1;
  }
  return outside;
}

TEST(CircularRevealToCentre, LeavesAtMostOnePixelAtTheEnd) {
  struct Size {
    int W, H;
  };
  for (const Size size : {Size{200, 100}, Size{201, 101}, Size{1, 1}}) {
    const std::optional<Region> region =
        ShapedRegionEffect(85, {size.W, size.H, size.W, size.H, 0, 100});
    ASSERT_TRUE(region.has_value());
    EXPECT_LE(PixelsOutside(*region, size.W, size.H), 1) << size.W << " x " << size.H;
  }
}

TEST(StarburstAndCircle, CoverTheWholePictureAtFullExtent) {
  for (const int style : {84, 116}) {
    const std::optional<Region> region = ShapedRegionEffect(style, {200, 100, 200, 100, 0, 100});
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(PixelsOutside(*region, 200, 100), 0) << "style " << style;
  }
}

TEST(TriangularShred, EachCellShowsItsUpperLeftHalfAtHalfway) {
  // 100 x 100 at Progress 50: a = b = 10, one triangle per 10 x 10 cell.
  const std::optional<Region> region = ShapedRegionEffect(117, {100, 100, 50, 50, 0, 50});
  ASSERT_TRUE(region.has_value());
  for (int cy = 0; cy < 100; cy += 10) {
    for (int cx = 0; cx < 100; cx += 10) {
      EXPECT_TRUE(region->Contains(cx + 1, cy + 1)) << cx << ", " << cy;
      EXPECT_TRUE(region->Contains(cx + 2, cy + 6)) << cx << ", " << cy;
      EXPECT_FALSE(region->Contains(cx + 6, cy + 6)) << cx << ", " << cy;
      EXPECT_FALSE(region->Contains(cx + 9, cy + 9)) << cx << ", " << cy;
    }
  }
  const graphics::Rect bounds = region->Bounds();
  EXPECT_EQ(bounds.Left, 0);
  EXPECT_EQ(bounds.Top, 0);
  EXPECT_LE(bounds.Right, 100);
  EXPECT_LE(bounds.Bottom, 100);
}

TEST(TriangularShred, CoversThePictureAtFullExtent) {
  // a = 40 on a 200 x 100 picture: legs two cells long (40 and 20 pixels).
  const std::optional<Region> region = ShapedRegionEffect(117, {200, 100, 200, 100, 0, 100});
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(PixelsOutside(*region, 200, 100), 0);
}

// The shred is built from one triangle's bands, stacked and then set side by side; it must be the
// union of all hundred triangles filled one by one. Sizes whose cells differ by a pixel, legs
// shorter than a cell, one cell (copies touching), and up to two cells (copies overlapping).
TEST(TriangularShred, EqualsTheUnionOfItsHundredTriangles) {
  struct Case {
    int W;
    int H;
  };
  for (const Case size : {Case{100, 100}, Case{203, 97}, Case{640, 480}, Case{31, 17}}) {
    for (const int X : {0, 3, size.W / 4, size.W / 2, size.W / 2 + 1, (3 * size.W) / 4, size.W}) {
      const int a = X / 5;
      const int b = graphics::MulDiv(a, size.H, size.W);
      std::vector<graphics::Rect> rows;
      for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
          const int x = (j * size.W) / 10, y = (i * size.H) / 10;
          graphics::bands::AppendPolygonRows({{x, y}, {x + a, y}, {x, y + b}, {x, y}}, rows);
        }
      }
      SCOPED_TRACE(testing::Message() << size.W << "x" << size.H << " X " << X);
      const std::optional<Region> region = ShapedRegionEffect(117, {size.W, size.H, X, 0, 0, 0});
      ASSERT_TRUE(region.has_value());
      ExpectSameBands(*region, Region::FromRectangles(rows));
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace transition
