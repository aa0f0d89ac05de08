/*
 * Checks region operations against a brute-force model, a set of the pixels inside a small square.
 * Two things are compared: pixelsOf tells which pixels a region holds, and expectCanonical tells
 * whether its bands have the one permitted form, since different band lists could hold the same
 * pixels. The random tests use fixed seeds, so a failing trial can be repeated, while the others
 * use chosen coordinates for borders, joining and the limits of int.
 */
#include "graphics/region.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <set>
#include <utility>

namespace graphics {
namespace {

// The area of the brute-force model: every pixel of it is checked.
constexpr int kLow = -4, kHigh = 28;
using PixelSet = std::set<std::pair<int, int>>;

// Asks contains about each of the 32 x 32 model pixels, so how the region is cut into bands does
// not affect the result.
PixelSet pixelsOf(const Region& region) {
  PixelSet pixels;
  for (int y = kLow; y < kHigh; ++y)
    for (int x = kLow; x < kHigh; ++x)
      if (region.contains(x, y)) pixels.insert({x, y});
  return pixels;
}

// Builds the expected side from the plain rectangle, without going through Region.
PixelSet pixelsOf(const Rect& rect) {
  PixelSet pixels;
  for (int y = kLow; y < kHigh; ++y)
    for (int x = kLow; x < kHigh; ++x)
      if (rect.contains(x, y)) pixels.insert({x, y});
  return pixels;
}

// Sorted bands, sorted disjoint non-touching spans, no empty band, and no two touching bands
// with the same spans: the form every operation must leave behind.
void expectCanonical(const Region& region) {
  // A failed ASSERT only leaves this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  const auto& bands = region.bands();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Region::Band& band = bands[i];
    ASSERT_LT(band.top, band.bottom);
    ASSERT_FALSE(band.spans.empty());
    for (std::size_t j = 0; j < band.spans.size(); ++j) {
      ASSERT_LT(band.spans[j].left, band.spans[j].right);
      if (j > 0) {
        // Strictly less: spans 0..5 and 5..9 must already be joined into 0..9.
        ASSERT_LT(band.spans[j - 1].right, band.spans[j].left);
      }
    }
    if (i > 0) {
      ASSERT_LE(bands[i - 1].bottom, band.top);
      // Bands may touch if their spans differ; with equal spans, rows 0..5 and 5..10 have to be
      // one band 0..10.
      if (bands[i - 1].bottom == band.top) {
        ASSERT_NE(bands[i - 1].spans, band.spans);
      }
    }
  }
}

// An extent of 0 gives an empty rectangle, so empty pieces are drawn too. Left and top lie in
// -3..26, so an edge can reach 35, past the model; pixels from 28 on are not compared, but
// expectCanonical still sees their bands.
Rect randomRect(std::mt19937& random) {
  std::uniform_int_distribution<int> coordinate(kLow + 1, kHigh - 2);
  std::uniform_int_distribution<int> extent(0, 9);
  const int left = coordinate(random), top = coordinate(random);
  return {left, top, left + extent(random), top + extent(random)};
}

TEST(Region, RectangleHoldsLeftAndTopButNotRightAndBottom) {
  const Region region = Region::rectangle({2, 3, 5, 7});
  EXPECT_TRUE(region.contains(2, 3));
  EXPECT_TRUE(region.contains(4, 6));
  EXPECT_FALSE(region.contains(5, 3));
  EXPECT_FALSE(region.contains(2, 7));
  EXPECT_EQ(region.bounds(), (Rect{2, 3, 5, 7}));
  EXPECT_EQ(pixelsOf(Region::rectangle({5, 7, 2, 3})), pixelsOf(region));  // inverted: normalised
  // Zero width makes it empty, although it spans six rows.
  EXPECT_TRUE(Region::rectangle({2, 3, 2, 9}).isEmpty());
  EXPECT_TRUE(Region().isEmpty());
  EXPECT_EQ(Region().bounds(), (Rect{}));
}

// Random rectangles combined by random operations, checked pixel by pixel against plain sets.
TEST(Region, SetOperationsMatchPixelSets) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 300; ++trial) {
    Region region;
    PixelSet expected;
    const int pieces = 1 + trial % 12;
    for (int i = 0; i < pieces; ++i) {
      const Rect rect = randomRect(random);
      const Region piece = Region::rectangle(rect);
      const PixelSet piecePixels = pixelsOf(rect);
      PixelSet next;
      switch (random() % 5) {
        case 0:
        case 1:
          region.unite(piece);
          // The set algorithms need sorted input, which std::set supplies.
          std::set_union(expected.begin(), expected.end(), piecePixels.begin(), piecePixels.end(),
                         std::inserter(next, next.end()));
          break;
        case 2: {
          // A piece of several bands takes the general merge.
          const Rect other = randomRect(random);
          const Region shape = piece.xored(Region::rectangle(other));
          region = region.united(shape);
          // The model takes the combined shape as the region reports it; the xor case below checks
          // xored against the model.
          const PixelSet shapePixels = pixelsOf(shape);
          std::set_union(expected.begin(), expected.end(), shapePixels.begin(), shapePixels.end(),
                         std::inserter(next, next.end()));
          break;
        }
        case 3:
          region = region.xored(piece);
          std::set_symmetric_difference(expected.begin(), expected.end(), piecePixels.begin(), piecePixels.end(),
                                        std::inserter(next, next.end()));
          break;
        default:
          // This step tests the form and feeds later steps; what an intersection holds is compared
          // in IntersectionOfRegionsMatchesPixelSets.
          region.intersect(piece.united(Region::rectangle(randomRect(random))));
          // The intersection's second rectangle is part of the same draw; recompute from the region.
          next = pixelsOf(region);
          break;
      }
      expected = std::move(next);
      // Checked after each piece, so a failure points to the operation that caused it.
      ASSERT_NO_FATAL_FAILURE(expectCanonical(region));
      ASSERT_EQ(pixelsOf(region), expected) << "trial " << trial << " piece " << i;
    }
  }
}

TEST(Region, IntersectionOfRegionsMatchesPixelSets) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    Region a, b;
    for (int i = 0; i < 5; ++i) a.unite(Region::rectangle(randomRect(random)));
    // Xor cuts holes where rectangles overlap, giving the intersection a less regular operand than
    // the plain union in a.
    for (int i = 0; i < 5; ++i) b = b.xored(Region::rectangle(randomRect(random)));
    const PixelSet pa = pixelsOf(a), pb = pixelsOf(b);
    PixelSet both;
    std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::inserter(both, both.end()));
    const Region common = a.intersected(b);
    ASSERT_NO_FATAL_FAILURE(expectCanonical(common));
    EXPECT_EQ(pixelsOf(common), both);
  }
}

TEST(Region, TouchingPiecesJoinIntoOneBand) {
  Region region;
  // Twenty pieces of five rows, each starting on the row where the previous one ends.
  for (int y = 0; y < 100; y += 5) region.unite(Region::rectangle({0, y, 10, y + 5}));
  ASSERT_EQ(region.bands().size(), 1u);
  EXPECT_EQ(region.bands()[0].top, 0);
  EXPECT_EQ(region.bands()[0].bottom, 100);
  EXPECT_EQ(region.bounds(), (Rect{0, 0, 10, 100}));
}

TEST(Region, ExtremeCoordinatesCombine) {
  // The width of this rectangle does not fit in an int, so results must not depend on right minus
  // left.
  const Region wide = Region::rectangle({INT_MIN, 0, INT_MAX, 10});
  const Region small = Region::rectangle({0, 5, 10, 20});
  const Region both = wide.united(small);
  EXPECT_TRUE(both.contains(INT_MAX - 1, 0));
  EXPECT_TRUE(both.contains(5, 15));
  EXPECT_FALSE(both.contains(11, 15));
  const Region outside = wide.xored(small);
  // The two overlap in columns 0..10 of rows 5..10, which xor removes; row 12 lies below the wide
  // rectangle and stays.
  EXPECT_FALSE(outside.contains(5, 7));
  EXPECT_TRUE(outside.contains(INT_MIN, 7));
  EXPECT_TRUE(outside.contains(5, 12));
  EXPECT_TRUE(wide.intersected(small).contains(9, 9));
}

TEST(Region, XorWithItselfIsEmpty) {
  // The union has three bands with different spans, rows 0..5, 5..10 and 10..20, and each must
  // cancel completely.
  Region region = Region::rectangle({0, 0, 10, 10}).united(Region::rectangle({5, 5, 20, 20}));
  EXPECT_TRUE(region.xored(region).isEmpty());
}

}  // namespace
}  // namespace graphics
