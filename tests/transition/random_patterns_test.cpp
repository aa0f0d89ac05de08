#include "transition/effects/random_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/region.h"
#include "tests/support/region_expectations.h"
#include "transition/effect.h"
#include "transition/random.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;

// Pixels along the line `across`, in the direction the pattern moves.
bool Covered(const Region& region, bool vertical, int along, int across) {
  return vertical ? region.Contains(across, along) : region.Contains(along, across);
}

// Shreds from the left (66) and from the top (77) on a picture 12 pixels across: strips at
// 0, 5 and 10, each 7 wide, so the last reaches 17; each strip has one jittered end.
TEST(UnevenShreds, StripsAre5PlusRemainderWideAndEachHasOneEnd) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical strips" : "horizontal strips");
    RandomSeed(7);
    const FrameGeometry geometry =
        vertical ? FrameGeometry{12, 100, 6, 50, 0, 50} : FrameGeometry{100, 12, 50, 6, 0, 50};
    const std::optional<Region> region = RandomPatternEffect(vertical ? 77 : 66, geometry);
    ASSERT_TRUE(region.has_value());

    // Jitter of 100 div 7 = 14: each strip ends within 13 pixels of the extent 50.
    std::vector<int> lengths;
    for (int across = 0; across < 18; ++across) {
      int length = 0;
      while (Covered(*region, vertical, length, across)) ++length;
      lengths.push_back(length);
      if (across < 17) {
        EXPECT_GE(length, 37) << across;
        EXPECT_LE(length, 63) << across;
      }
    }
    EXPECT_EQ(lengths[17], 0);  // nothing beyond the last strip
    // Lines covered by the same strips alone end at the same place.
    for (int across : {1, 2, 3, 4}) EXPECT_EQ(lengths[across], lengths[0]);
    for (int across : {8, 9}) EXPECT_EQ(lengths[across], lengths[7]);
    for (int across : {13, 14, 15, 16}) EXPECT_EQ(lengths[across], lengths[12]);
    // Overlaps show the longer of the two strips.
    EXPECT_EQ(lengths[5], std::max(lengths[0], lengths[7]));
    EXPECT_EQ(lengths[10], std::max(lengths[7], lengths[12]));
  }
}

// At full extent the jitter is 0: every code covers each line exactly from edge to edge.
TEST(UnevenShreds, EndExactlyAtTheEdgesWhenComplete) {
  for (const int style : {65, 66, 67, 68, 76, 77, 78, 79, 109}) {
    RandomSeed(3);
    const std::optional<Region> region = RandomPatternEffect(style, {100, 60, 100, 60, 0, 100});
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->Bounds(), (Rect{0, 0, 100, 60})) << "style " << style;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 100; ++x)
        ASSERT_TRUE(region->Contains(x, y)) << style << ": " << x << ", " << y;
    }
  }
}

// Halfway on a 140-wide picture (jitter 20, ends within 19 pixels): which columns are always
// and which never uncovered tell out-from-the-centre from in-from-both-edges.
TEST(UnevenShreds, CentreCodesOpenFromOrCloseToTheCentreLine) {
  struct Case {
    int Style;
    std::vector<int> always;
    std::vector<int> Never;
  };
  const Case cases[] = {
      {67, {45, 69, 70, 94}, {0, 24, 115, 139}},  // out from the middle
      {68, {0, 24, 115, 139}, {45, 70, 95}},      // in to the middle
  };
  RandomSeed(11);
  for (const Case& c : cases) {
    const std::optional<Region> region = RandomPatternEffect(c.Style, {140, 50, 70, 25, 0, 50});
    ASSERT_TRUE(region.has_value());
    for (int y = 0; y < 50; ++y) {
      for (int x : c.always)
        EXPECT_TRUE(region->Contains(x, y)) << c.Style << ": " << x << ", " << y;
      for (int x : c.Never)
        EXPECT_FALSE(region->Contains(x, y)) << c.Style << ": " << x << ", " << y;
    }
  }
}

// The random values are taken per strip in the order r1, r2 (and r3, r4 for the centre codes),
// horizontal strips before vertical ones; a seed gives the same pattern again.
TEST(UnevenShreds, TakeTheirRandomValuesInOrder) {
  const int W = 30, H = 22, XP = 12, YP = 9;
  RandomSeed(42);
  const std::optional<Region> region = ShredRegion(XP, YP, W, H, 3, 1);
  ASSERT_TRUE(region.has_value());

  RandomSeed(42);
  std::vector<Rect> expected;
  for (int y = 0; y < H; y += 5) {  // strips 5 + 22 mod 5 = 7 high
    const int r1 = Random(W / 7), r2 = Random(W / 7), r3 = Random(W / 7), r4 = Random(W / 7);
    expected.push_back({(W - XP + r1 - r2) / 2, y, W / 2, y + 7});
    expected.push_back({W / 2, y, (W + XP + r3 - r4) / 2, y + 7});
  }
  for (int x = 0; x < W; x += 5) {  // strips 5 + 30 mod 5 = 5 wide
    const int r1 = Random(H / 7), r2 = Random(H / 7);
    expected.push_back({x, H - YP + r1 - r2, x + 5, H});
  }
  ExpectSameBands(*region, Region::FromRectangles(expected));
}

// From the left on an 800-wide picture short of the edge: fringe depth 80, cells 4 x 4 on a
// 2-pixel row pitch, 20 positions ahead of the front at 200, the first two always filled.
TEST(Speckle, FringeOfCellsAheadOfTheFront) {
  RandomSeed(5);
  const std::optional<Region> region = RandomPatternEffect(124, {800, 40, 200, 10, 0, 25});
  ASSERT_TRUE(region.has_value());
  int farCells = 0;
  for (int y = 0; y < 40; ++y) {
    EXPECT_TRUE(region->Contains(0, y)) << y;
    for (int x = 200; x < 208; ++x) EXPECT_TRUE(region->Contains(x, y)) << x << ", " << y;
    for (int x = 280; x < 300; ++x) EXPECT_FALSE(region->Contains(x, y)) << x << ", " << y;
    for (int cell = 200; cell < 280; cell += 4) {
      for (int x = cell + 1; x < cell + 4; ++x) {
        EXPECT_EQ(region->Contains(x, y), region->Contains(cell, y)) << x << ", " << y;
      }
    }
    // Positions 16 to 20 lie beyond the near zone, each filled with a chance of 1 in n.
    bool farCell = false;
    for (int x = 260; x < 280; x += 4) farCell = farCell || region->Contains(x, y);
    farCells += farCell ? 1 : 0;
  }
  EXPECT_GT(farCells, 0);   // the far zone is thin, not empty...
  EXPECT_LT(farCells, 40);  // ...nor solid
}

TEST(Speckle, OnlyTheSolidFrontRemainsAtFullExtent) {
  // From the bottom: no fringe, columns 2 wide on a 1-pixel pitch, so the last reaches W + 1.
  const std::optional<Region> region = RandomPatternEffect(125, {50, 80, 50, 80, 0, 100});
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->Bounds(), (Rect{0, 0, 51, 80}));
  EXPECT_FALSE(SpeckleRegion(10, 10, 50, 80, 0, 0).has_value());
}

// From the right on 200 x 10: depth 20, cells of 2 (20 div 20 raised to 2), 10 positions, near
// zone 7; one value per position from the farthest inward, row by row.
TEST(Speckle, TakesOneRandomValuePerPositionInOrder) {
  const int W = 200, H = 10, XP = 50;
  RandomSeed(9);
  const std::optional<Region> region = SpeckleRegion(XP, 0, W, H, 1, 0);
  ASSERT_TRUE(region.has_value());

  RandomSeed(9);
  std::vector<Rect> expected;
  const int front = W - XP;
  for (int y = 0; y < H; ++y) {
    expected.push_back({front, y, W, y + 2});
    for (int n = 10; n >= 1; --n) {
      if (Random(n) <= (n <= 7 ? 1 : 0))
        expected.push_back({front - 2 * n, y, front - 2 * n + 2, y + 2});
    }
  }
  ExpectSameBands(*region, Region::FromRectangles(expected));
}

// The half-size q = min(W, H) div 50 + Progress div 10, at least 1; squares 2q wide centred on
// a grid of pitch q, columns outer, one value of Random(100) per grid point.
TEST(RandomSquares, GrowWithProgressOnAGridOfTheirHalfSize) {
  struct Case {
    int W, H, Progress, Q;
  };
  const Case cases[] = {
      {100, 100, 5, 2}, {100, 100, 10, 3}, {100, 100, 95, 11},
      {30, 30, 5, 1},   {30, 30, 20, 2},   {600, 600, 50, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H) + " at " +
                 std::to_string(c.Progress));
    RandomSeed(21);
    const std::optional<Region> region = RandomPatternEffect(127, {c.W, c.H, 0, 0, 0, c.Progress});
    ASSERT_TRUE(region.has_value());

    RandomSeed(21);
    std::vector<Rect> expected;
    for (int x = 0; x < c.W; x += c.Q) {
      for (int y = 0; y < c.H; y += c.Q) {
        if (Random(100) < c.Progress) expected.push_back({x - c.Q, y - c.Q, x + c.Q, y + c.Q});
      }
    }
    ExpectSameBands(*region, Region::FromRectangles(expected));
  }
}

TEST(RandomSquares, NoSquareChosenGivesNoRegion) {
  EXPECT_FALSE(SquaresRegion(100, 100, 0).has_value());
  EXPECT_FALSE(SquaresRegion(0, 0, 100).has_value());
}

TEST(RandomSquares, EverySquareIsChosenAtFullProgress) {
  // q = 12: grid points 0, 12, ..., 96, squares reaching from -12 to 108.
  const std::optional<Region> region = SquaresRegion(100, 100, 100);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->Bounds(), (Rect{-12, -12, 108, 108}));
  ASSERT_EQ(region->Bands().size(), 1u);
  EXPECT_EQ(region->Bands()[0].Spans.size(), 1u);
}

}  // namespace
}  // namespace transition
