/*
 * Compares the region operations with a slow but plain model: the set of pixels a shape contains
 * inside a small fixed window. The random tests combine rectangles and compare the outcome with
 * the matching set operation, and they also check that the bands stay in their one normal form.
 * That second check is needed because different bands can describe the same pixels, so the pixel
 * comparison alone would not notice an unmerged result. The other tests fix single properties by
 * hand: half-open edges, joining of strips, extreme coordinates and cancelling.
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

// Pixels outside the window are dropped. Comparisons still hold for shapes that reach past it,
// because union, intersection and xor decide each pixel on its own.
PixelSet PixelsOf(const Region& region) {
  PixelSet pixels;
  for (int y = kLow; y < kHigh; ++y)
    for (int x = kLow; x < kHigh; ++x)
      if (region.Contains(x, y)) pixels.insert({x, y});
  return pixels;
}

PixelSet PixelsOf(const Rect& rect) {
  PixelSet pixels;
  for (int y = kLow; y < kHigh; ++y)
    for (int x = kLow; x < kHigh; ++x)
      if (rect.Contains(x, y)) pixels.insert({x, y});
  return pixels;
}

// Sorted bands, sorted disjoint non-touching spans, no empty band, and no two touching bands
// with the same spans: the form every operation must leave behind.
void ExpectCanonical(const Region& region) {
  const auto& bands = region.Bands();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Region::Band& band = bands[i];
    ASSERT_LT(band.Top, band.Bottom);
    ASSERT_FALSE(band.Spans.empty());
    for (std::size_t j = 0; j < band.Spans.size(); ++j) {
      ASSERT_LT(band.Spans[j].Left, band.Spans[j].Right);
      if (j > 0) {
        // Strictly less, because touching spans such as {0, 5} and {5, 9} must have been stored as
        // {0, 9}.
        ASSERT_LT(band.Spans[j - 1].Right, band.Spans[j].Left);
      }
    }
    if (i > 0) {
      ASSERT_LE(bands[i - 1].Bottom, band.Top);
      // Bands may touch, as rows 0 to 5 and 5 to 10 do, but only where their spans differ.
      if (bands[i - 1].Bottom == band.Top) {
        ASSERT_NE(bands[i - 1].Spans, band.Spans);
      }
    }
  }
}

Rect RandomRect(std::mt19937& random) {
  // Left and top lie in -3 to 26 and the sides are 0 to 9 long, so empty rectangles occur and some
  // reach past the window, for example to 26 + 9 = 35.
  std::uniform_int_distribution<int> coordinate(kLow + 1, kHigh - 2);
  std::uniform_int_distribution<int> extent(0, 9);
  const int left = coordinate(random), top = coordinate(random);
  // A braced list is evaluated left to right, so the width is drawn before the height and the
  // sequence for a seed stays fixed.
  return {left, top, left + extent(random), top + extent(random)};
}

TEST(Region, RectangleHoldsLeftAndTopButNotRightAndBottom) {
  const Region region = Region::Rectangle({2, 3, 5, 7});
  // The rectangle covers columns 2 to 4 and rows 3 to 6, so (4, 6) is its last pixel.
  EXPECT_TRUE(region.Contains(2, 3));
  EXPECT_TRUE(region.Contains(4, 6));
  EXPECT_FALSE(region.Contains(5, 3));
  EXPECT_FALSE(region.Contains(2, 7));
  EXPECT_EQ(region.Bounds(), (Rect{2, 3, 5, 7}));
  EXPECT_EQ(PixelsOf(Region::Rectangle({5, 7, 2, 3})), PixelsOf(region));  // inverted: normalised
  EXPECT_TRUE(Region::Rectangle({2, 3, 2, 9}).IsEmpty());
  EXPECT_TRUE(Region().IsEmpty());
  EXPECT_EQ(Region().Bounds(), (Rect{}));
}

// Random rectangles combined by random operations, checked pixel by pixel against plain sets.
TEST(Region, SetOperationsMatchPixelSets) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 300; ++trial) {
    Region region;
    PixelSet expected;
    const int pieces = 1 + trial % 12;
    for (int i = 0; i < pieces; ++i) {
      const Rect rect = RandomRect(random);
      const Region piece = Region::Rectangle(rect);
      const PixelSet piecePixels = PixelsOf(rect);
      // The set algorithms must not write into their inputs, so each step fills a new set. They
      // also need sorted inputs, which std::set provides.
      PixelSet next;
      switch (random() % 5) {
        case 0:
        case 1:
          region.Unite(piece);
          std::set_union(expected.begin(), expected.end(), piecePixels.begin(), piecePixels.end(),
                         std::inserter(next, next.end()));
          break;
        case 2: {
          // A piece of several bands takes the general merge.
          const Rect other = RandomRect(random);
          const Region shape = piece.Xored(Region::Rectangle(other));
          region = region.United(shape);
          const PixelSet shapePixels = PixelsOf(shape);
          std::set_union(expected.begin(), expected.end(), shapePixels.begin(), shapePixels.end(),
                         std::inserter(next, next.end()));
          break;
        }
        case 3:
          region = region.Xored(piece);
          std::set_symmetric_difference(expected.begin(), expected.end(), piecePixels.begin(), piecePixels.end(),
                                        std::inserter(next, next.end()));
          break;
        // The model is taken over from the result here, so this branch checks the band form and
        // gives later steps a new start. The pixels of intersections are compared in
        // IntersectionOfRegionsMatchesPixelSets.
        default:
          region.Intersect(piece.United(Region::Rectangle(RandomRect(random))));
          // The intersection's second rectangle is part of the same draw; recompute from the region.
          next = PixelsOf(region);
          break;
      }
      expected = std::move(next);
      // A failed ASSERT inside the helper returns from the helper alone; the wrapper makes it end
      // the test as well.
      ASSERT_NO_FATAL_FAILURE(ExpectCanonical(region));
      ASSERT_EQ(PixelsOf(region), expected) << "trial " << trial << " piece " << i;
    }
  }
}

TEST(Region, IntersectionOfRegionsMatchesPixelSets) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    Region a, b;
    for (int i = 0; i < 5; ++i) a.Unite(Region::Rectangle(RandomRect(random)));
    // Xor cuts holes where rectangles overlap, so b can have several spans in a row where a plain
    // union would be solid.
    for (int i = 0; i < 5; ++i) b = b.Xored(Region::Rectangle(RandomRect(random)));
    const PixelSet pa = PixelsOf(a), pb = PixelsOf(b);
    PixelSet both;
    std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::inserter(both, both.end()));
    const Region common = a.Intersected(b);
    ASSERT_NO_FATAL_FAILURE(ExpectCanonical(common));
    EXPECT_EQ(PixelsOf(common), both);
  }
}

TEST(Region, TouchingPiecesJoinIntoOneBand) {
  Region region;
  // Twenty strips, each beginning where the one before ends and all with the span 0 to 10, so each
  // must extend the single band.
  for (int y = 0; y < 100; y += 5) region.Unite(Region::Rectangle({0, y, 10, y + 5}));
  ASSERT_EQ(region.Bands().size(), 1u);
  EXPECT_EQ(region.Bands()[0].Top, 0);
  EXPECT_EQ(region.Bands()[0].Bottom, 100);
  EXPECT_EQ(region.Bounds(), (Rect{0, 0, 10, 100}));
}

TEST(Region, ExtremeCoordinatesCombine) {
  // The width INT_MAX - INT_MIN does not fit in an int, so arithmetic on it in int would overflow.
  const Region wide = Region::Rectangle({INT_MIN, 0, INT_MAX, 10});
  const Region small = Region::Rectangle({0, 5, 10, 20});
  const Region both = wide.United(small);
  EXPECT_TRUE(both.Contains(INT_MAX - 1, 0));
  EXPECT_TRUE(both.Contains(5, 15));
  EXPECT_FALSE(both.Contains(11, 15));
  const Region outside = wide.Xored(small);
  // Row 7 at column 5 lies in both shapes and cancels; row 12 lies below the wide one and stays.
  EXPECT_FALSE(outside.Contains(5, 7));
  EXPECT_TRUE(outside.Contains(INT_MIN, 7));
  EXPECT_TRUE(outside.Contains(5, 12));
  EXPECT_TRUE(wide.Intersected(small).Contains(9, 9));
}

TEST(Region, XorWithItselfIsEmpty) {
  // The union has three bands: rows 0 to 5 with span 0 to 10, rows 5 to 10 with 0 to 20, and rows
  // 10 to 20 with 5 to 20. All must vanish, with no empty band left behind.
  Region region = Region::Rectangle({0, 0, 10, 10}).United(Region::Rectangle({5, 5, 20, 20}));
  EXPECT_TRUE(region.Xored(region).IsEmpty());
}

}  // namespace
}  // namespace graphics
