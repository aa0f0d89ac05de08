/*
 * Checks which pixels the bar transitions uncover, in two ways. Small helpers spell out the
 * expected bars as plain rectangles, and the hand-computed cases compare them pixel by pixel with
 * the regions that BarEffect and BarsRegion return. The two sweeps over many sizes and extents
 * compare whole regions band by band with ones built from BarRectangles. They take that function
 * as their reference, so the hand-computed cases are what ties bar positions to fixed numbers.
 */
#include "transition/effects/bars.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "graphics/region.h"
#include "tests/support/region_expectations.h"
#include "transition/effect.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;

// The list counts as a union: rectangles may overlap, as rows and columns do where they cross, and
// an empty list contains no pixel.
bool InAny(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& rect : rects) {
    if (rect.Contains(x, y)) return true;
  }
  return false;
}

// Every pixel of the W x H picture is inside the region exactly when expected says so.
void ExpectPictureCoverage(const Region& region, int W, int H,
                           const std::function<bool(int x, int y)>& expected) {
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // The assertion leaves only this function at the first wrong pixel, so a misplaced bar gives
      // one message instead of thousands. The calling test carries on after it.
      ASSERT_EQ(region.Contains(x, y), expected(x, y)) << "pixel (" << x << ", " << y << ")";
    }
  }
}
void ExpectPictureCoverage(const Region& region, int W, int H, const std::vector<Rect>& expected) {
  ExpectPictureCoverage(region, W, H, [&](int x, int y) { return InAny(expected, x, y); });
}

// 200 x 100 picture, Step 4 (S = 9) unless a case says otherwise. Rows: first set at 0, 10, ...,
// second set at 5, 15, .... Columns likewise.
std::vector<Rect> Rows(int firstK, int left, int right) {
  std::vector<Rect> rows;
  // With firstK 0 the last row starts at 100, just below a picture 100 high. That does no harm,
  // because the coverage check asks only about pixels inside the picture.
  for (int k = firstK; k < 105; k += 10) rows.push_back({left, k, right, k + 5});
  return rows;
}
std::vector<Rect> Columns(int firstK, int top, int bottom) {
  std::vector<Rect> columns;
  for (int k = firstK; k < 205; k += 10) columns.push_back({k, top, k + 5, bottom});
  return columns;
}
// Takes the first list by value and appends to that copy, so calls can be nested to add up several
// sets of bars.
std::vector<Rect> Joined(std::vector<Rect> a, const std::vector<Rect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row of the table below. Expected is a function, so the rectangles are built when the test
// runs and not when the suite is registered.
struct BarCase {
  const char* what;
  int Style;
  FrameGeometry Geometry;
  std::function<std::vector<Rect>()> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BarCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.what; }

class BarStyles : public testing::TestWithParam<BarCase> {};

TEST_P(BarStyles, UncoverExactlyTheExpectedBars) {
  const BarCase& c = GetParam();
  const std::optional<Region> region = BarEffect(c.Style, c.Geometry);
  ASSERT_TRUE(region.has_value());
  ExpectPictureCoverage(*region, c.Geometry.W, c.Geometry.H, c.Expected());
}

// The third and fourth geometry numbers are the progress share of width and height: 25 percent of
// 200 x 100 gives 50 and 25. Styles that work in two passes reach twice as far, so 50 becomes an
// extent of 100 and the first set spans 100 to 200. Styles growing from both sides at once use the
// share itself: 96 gives 200 - 96 = 104 as the left edge of the first set.
INSTANTIATE_TEST_SUITE_P(
    Picture200x100, BarStyles,
    testing::Values(BarCase{"in from right, first pass: no snap while 100 + 9 <= 200",
                            60,
                            {200, 100, 50, 25, 9, 25},
                            [] { return Rows(0, 100, 200); }},
                    BarCase{"in from right, first set snaps complete when 192 + 9 > 200",
                            60,
                            {200, 100, 96, 48, 9, 48},
                            [] { return Rows(0, 0, 200); }},
                    BarCase{"in from right, Step 2: no snap when exactly S short, 196 + 4 = 200",
                            60,
                            {200, 100, 98, 49, 4, 49},
                            [] { return Rows(0, 4, 200); }},
                    BarCase{"in from right, second pass grows the second set from the right",
                            60,
                            {200, 100, 150, 75, 9, 75},
                            [] { return Joined(Rows(0, 0, 200), Rows(5, 100, 200)); }},
                    BarCase{"right then left, second set from the left",
                            63,
                            {200, 100, 150, 75, 9, 75},
                            [] { return Joined(Rows(0, 0, 200), Rows(5, 0, 100)); }},
                    BarCase{"both sides never snap",
                            64,
                            {200, 100, 96, 48, 9, 48},
                            [] { return Joined(Rows(0, 104, 200), Rows(5, 0, 96)); }},
                    BarCase{"from bottom, first pass",
                            71,
                            {200, 100, 50, 25, 9, 25},
                            [] { return Columns(0, 50, 100); }},
                    BarCase{"top and bottom, one pass",
                            75,
                            {200, 100, 50, 25, 9, 25},
                            [] { return Joined(Columns(0, 75, 100), Columns(5, 0, 25)); }},
                    BarCase{"bounce from top left, second pass on both axes",
                            90,
                            {200, 100, 150, 75, 9, 75},
                            [] {
                              // Past the first pass only the excess goes to the second set: 2 *
                              // 150 - 200 = 100 pixels of each row from the right, and 2 * 75 -
                              // 100 = 50 of each column from the bottom.
                              return Joined(Joined(Rows(0, 0, 200), Rows(5, 100, 200)),
                                            Joined(Columns(0, 0, 100), Columns(5, 50, 100)));
                            }},
                    BarCase{"right with top and bottom: one axis grows its first set only",
                            94,
                            {200, 100, 50, 25, 9, 25},
                            [] {
                              return Joined(Rows(0, 150, 200),
                                            Joined(Columns(0, 75, 100), Columns(5, 0, 25)));
                            }}),
    [](const testing::TestParamInfo<BarCase>& info) {
      // Test names allow no spaces or punctuation, which rules out the descriptions. The index
      // keeps names unique where a style occurs more than once, as in Style60_0 and Style60_1.
      return "Style" + std::to_string(info.param.Style) + "_" + std::to_string(info.index);
    });

TEST(BarsRegion, NoCodeOnEitherAxisGivesNoRegion) {
  EXPECT_FALSE(BarsRegion(100, 50, 200, 100, 9, 0, 0).has_value());
}

// The zero code switches its axis off even though that axis still gets a nonzero extent.
TEST(BarsRegion, ACodeOfZeroAddsNothingOnItsAxis) {
  const std::optional<Region> horizontalOnly = BarsRegion(100, 50, 200, 100, 0, 2, 0);
  ASSERT_TRUE(horizontalOnly.has_value());
  ExpectPictureCoverage(*horizontalOnly, 200, 100, Rows(0, 0, 100));
  const std::optional<Region> verticalOnly = BarsRegion(100, 50, 200, 100, 0, 0, 2);
  ASSERT_TRUE(verticalOnly.has_value());
  ExpectPictureCoverage(*verticalOnly, 200, 100, Columns(0, 0, 50));
}

// A present but empty region is expected here, unlike the absent one for two zero codes. Rows from
// the right cover x 196 to 199, while the other criss-cross's first-set columns end before 195;
// likewise columns from the bottom start at y 98 and the rows end before 95.
TEST(CrissCrossOverlap, IsEmptyBeforeTheTwoCrissCrossesMeet) {
  // Progress 1 on 200 x 100: XP = 4, YP = 2; the new picture must not show at all.
  const std::optional<Region> region = BarEffect(99, {200, 100, 2, 1, 9, 1});
  ASSERT_TRUE(region.has_value());
  EXPECT_TRUE(region->IsEmpty());
}

TEST(CrissCrossOverlap, ShowsOnlyWhereBothCrissCrossesOverlap) {
  // Progress 75: complete first sets; second-set rows grow from the right in one and from the
  // left in the other, second-set columns from the bottom in one and from the top in the other.
  const std::optional<Region> region = BarEffect(99, {200, 100, 150, 75, 9, 75});
  ASSERT_TRUE(region.has_value());
  const std::vector<Rect> bottomRight = Joined(Joined(Rows(0, 0, 200), Rows(5, 100, 200)),
                                               Joined(Columns(0, 0, 100), Columns(5, 50, 100)));
  const std::vector<Rect> topLeft = Joined(Joined(Rows(0, 0, 200), Rows(5, 0, 100)),
                                           Joined(Columns(0, 0, 100), Columns(5, 0, 50)));
  ExpectPictureCoverage(*region, 200, 100, [&](int x, int y) {
    return InAny(bottomRight, x, y) && InAny(topLeft, x, y);
  });
  // At (105, 5) the row comes from the bottom-right criss-cross, where it spans 100 to 200, and
  // the column from the top-left one, where it spans 0 to 50.
  EXPECT_TRUE(region->Contains(105, 5));    // a second-set row meets a second-set column
  EXPECT_FALSE(region->Contains(105, 55));  // the top-left criss-cross has not reached it
}

// The bars are built band by band from their combs instead of sweeping their rectangles; every
// code on both axes, both passes, snapping and not, extents short of, at and past the picture's
// own and a negative one, sizes that are and are not whole multiples of the bars' pitch.
TEST(BarsRegion, EqualsTheUnionOfItsRectangles) {
  struct Size {
    int W;
    int H;
  };
  for (const Size size : {Size{200, 100}, Size{37, 23}, Size{64, 480}}) {
    // An extent of W fills the first set and 2 * W both sets. W - 4 lies within a snap of 9 but
    // not of 0, so the two snap values should part there.
    const int extentsX[] = {-7, 0, 1, size.W / 3, size.W - 4, size.W, size.W + 1, (3 * size.W) / 2, 2 * size.W};
    const int extentsY[] = {0, 3, size.H / 2, size.H - 2, size.H, size.H + 7, 2 * size.H - 1, 2 * size.H};
    for (int codeX = BarsNone; codeX <= BarsFarThenNear; ++codeX) {
      for (int codeY = BarsNone; codeY <= BarsFarThenNear; ++codeY) {
        // Two absent codes give no region, which would fail the assertion below; that pair has its
        // own test above.
        if (codeX == BarsNone && codeY == BarsNone) continue;
        for (const int XP : extentsX) {
          for (const int YP : extentsY) {
            for (const int snap : {0, 9}) {
              SCOPED_TRACE(testing::Message() << size.W << "x" << size.H << " codes " << codeX << "," << codeY
                                              << " extents " << XP << "," << YP << " snap " << snap);
              const std::optional<Region> region = BarsRegion(XP, YP, size.W, size.H, snap, codeX, codeY);
              ASSERT_TRUE(region.has_value());
              ExpectSameBands(*region,
                              Region::FromRectangles(BarRectangles(XP, YP, size.W, size.H, snap, codeX, codeY)));
              // Assertions inside ExpectSameBands leave only that helper, so the sweep has to stop
              // itself, or one mistake would be reported for many combinations.
              if (testing::Test::HasFailure()) return;
            }
          }
        }
      }
    }
  }
}

TEST(CrissCrossOverlap, EqualsTheIntersectionOfBothCrissCrosses) {
  struct Size {
    int W;
    int H;
  };
  for (const Size size : {Size{200, 100}, Size{37, 23}, Size{640, 480}}) {
    for (int progress = 0; progress <= 100; progress += 5) {
      // The added remainder loosens the fixed ratio between the two extents. At progress 5 on 200
      // x 100, XP is 20 and YP is 10 + 2 = 12; at progress 100 YP is 201, one past both full
      // passes.
      const int XP = (2 * size.W * progress) / 100, YP = (2 * size.H * progress) / 100 + progress % 3;
      for (const int snap : {0, 9}) {
        SCOPED_TRACE(testing::Message() << size.W << "x" << size.H << " extents " << XP << "," << YP << " snap "
                                        << snap);
        const Region fromBottomRight =
            Region::FromRectangles(BarRectangles(XP, YP, size.W, size.H, snap, BarsFromFar, BarsFromFar));
        const Region fromTopLeft =
            Region::FromRectangles(BarRectangles(XP, YP, size.W, size.H, snap, BarsFromNear, BarsFromNear));
        // Comparing bands is stricter than comparing pixels: the directly built region must also
        // be divided into the same bands and spans as the intersection.
        ExpectSameBands(OverlappingBarsRegion(XP, YP, size.W, size.H, snap), fromBottomRight.Intersected(fromTopLeft));
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace transition
