#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/region.h"
#include "tests/support/region_expectations.h"

namespace graphics {
namespace {

// Overlapping, touching, nested, inverted and empty rectangles: the batch gives exactly the
// bands that uniting the rectangles one at a time gives.
TEST(RegionFromRectangles, EqualsUnitingOneAtATime) {
  std::mt19937 generator(1234);
  std::uniform_int_distribution<int> coordinate(-5, 40);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Rect> rects(static_cast<std::size_t>(trial % 25));
    Region united;
    for (Rect& rect : rects) {
      rect = {coordinate(generator), coordinate(generator), coordinate(generator),
              coordinate(generator)};
      united.Unite(Region::Rectangle(rect));
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    ExpectSameBands(Region::FromRectangles(rects), united);
  }
}

// Thousands of rectangles on a coarse grid, so that many start and end on the same rows and
// columns, mixed with rows one pixel high: edges that change a few of many spans, many of them,
// or all of them, and bands written one after another into the region's one span array.
TEST(RegionFromRectangles, ManyRectanglesSharingEdgesEqualUnitingOneAtATime) {
  std::mt19937 generator(99);
  std::uniform_int_distribution<int> cell(0, 30);
  std::uniform_int_distribution<int> size(1, 6);
  std::vector<Rect> rects;
  Region united;
  for (int i = 0; i < 3000; ++i) {
    const int left = 4 * cell(generator), top = 4 * cell(generator);
    const Rect rect = i % 3 == 0 ? Rect{left, top + i % 4, left + 4 * size(generator), top + i % 4 + 1}
                                 : Rect{left, top, left + 4 * size(generator), top + 4 * size(generator)};
    rects.push_back(rect);
    united.Unite(Region::Rectangle(rect));
  }
  ExpectSameBands(Region::FromRectangles(rects), united);
}

TEST(RegionFromRectangles, JoinsTouchingPiecesIntoOneRectangle) {
  const Region region =
      Region::FromRectangles({{0, 0, 5, 5}, {5, 0, 10, 5}, {0, 5, 10, 10}, {3, 3, 3, 9}});
  ASSERT_EQ(region.Bands().size(), 1u);
  ASSERT_EQ(region.Bands()[0].Spans.size(), 1u);
  EXPECT_EQ(region.Bands()[0].Spans[0], (Region::Span{0, 10}));
  EXPECT_EQ(region.Bounds(), (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(Region::FromRectangles({}).IsEmpty());
}

}  // namespace
}  // namespace graphics
