#include "dev-tools/transition-render/frame_renderer.h"

#include <gtest/gtest.h>

#include "tests/support/filled_bitmap.h"

namespace render {
namespace {

constexpr graphics::Color OldColour{200, 30, 30};
constexpr graphics::Color NewColour{20, 40, 220};

using test_support::Filled;

bool AllPixels(const graphics::Bitmap& bitmap, graphics::Color colour) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) != colour) return false;
    }
  }
  return true;
}

bool SamePixels(const graphics::Bitmap& a, const graphics::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

// One style of each kind of drawing: rectangle, bars, shaped region, pixel, random pattern.
class FrameRendererEnds : public testing::TestWithParam<int> {};

// The old picture is smaller than the new one: the frame takes the new size and the old
// picture covers all of it, from the first frame to the last.
TEST_P(FrameRendererEnds, OldPictureFillsTheFrameAtStartAndNewAtTheEnd) {
  FrameRenderer renderer(Filled(7, 5, OldColour), Filled(40, 30, NewColour), 4);
  ASSERT_EQ(renderer.Width(), 40);
  ASSERT_EQ(renderer.Height(), 30);
  EXPECT_TRUE(AllPixels(renderer.Render(GetParam(), 0, 1), OldColour));
  EXPECT_TRUE(AllPixels(renderer.Render(GetParam(), 100, 1), NewColour));
  const graphics::Bitmap& halfWay = renderer.Render(GetParam(), 50, 1);
  EXPECT_FALSE(AllPixels(halfWay, OldColour));
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameRendererEnds, testing::Values(3, 60, 84, 118, 119, 127));

TEST(FrameRenderer, RandomFramesRepeatWhateverWasRenderedBefore) {
  FrameRenderer renderer(Filled(64, 48, OldColour), Filled(64, 48, NewColour), 4);
  const graphics::Bitmap first = renderer.Render(127, 50, 7).Clone();
  renderer.Render(65, 30, 3);
  renderer.Render(127, 40, 7);
  EXPECT_TRUE(SamePixels(renderer.Render(127, 50, 7), first));
  EXPECT_FALSE(SamePixels(renderer.Render(127, 50, 8), first));
}

}  // namespace
}  // namespace render
