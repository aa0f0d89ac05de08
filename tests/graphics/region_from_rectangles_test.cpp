#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/region.h"
#include "support/region_expectations.h"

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
      united.unite(Region::rectangle(rect));
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    ExpectSameBands(Region::fromRectangles(rects), united);
  }
}

TEST(RegionFromRectangles, JoinsTouchingPiecesIntoOneRectangle) {
  const Region region =
      Region::fromRectangles({{0, 0, 5, 5}, {5, 0, 10, 5}, {0, 5, 10, 10}, {3, 3, 3, 9}});
  ASSERT_EQ(region.bands().size(), 1u);
  EXPECT_EQ(region.bands()[0].spans, (std::vector<Region::Span>{{0, 10}}));
  EXPECT_EQ(region.bounds(), (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(Region::fromRectangles({}).isEmpty());
}

}  // namespace
}  // namespace graphics
