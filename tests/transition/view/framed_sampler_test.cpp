// Sampling a framing of a picture between pixels: exact where the framing lands on whole
// pixels, blended between them where it does not, the same bytes in every instruction set.

#include "transition/view/framed_sampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "graphics/instruction_set.h"
#include "tests/support/filled_bitmap.h"

namespace {

using graphics::Bitmap;
using graphics::Color;
using transition::Framing;

Bitmap Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                             static_cast<std::uint8_t>(random())});
    }
  }
  return bitmap;
}

bool SameColours(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!(a.Pixel(x, y) == b.Pixel(x, y))) return false;
    }
  }
  return true;
}

TEST(FramedSampler, TheWholePictureAtItsOwnSizeIsCopiedExactly) {
  const Bitmap picture = Noise(37, 23, 1);
  for (const graphics::InstructionSet set : graphics::AllInstructionSets) {
    if (!graphics::Supports(set)) continue;
    const graphics::ForcedInstructionSet forced(set);
    Bitmap target(37, 23);
    transition::DrawFramed(target, {0, 0, 37, 23}, picture, {0, 0, 37, 23}, {37, 23});
    EXPECT_TRUE(SameColours(target, picture)) << graphics::InstructionSetName(set);
  }
}

// Columns alternating black and white: a framing half a pixel on shows every column grey, a
// quarter pixel on shows three quarters of one and one of the next.
TEST(FramedSampler, AFramingBetweenPixelsBlendsTheNeighbours) {
  Bitmap stripes(16, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) stripes.SetPixel(x, y, x % 2 ? Color{255, 255, 255} : Color{0, 0, 0});
  }
  Bitmap target(8, 4);
  transition::DrawFramed(target, {0, 0, 8, 4}, stripes, {0.5, 0, 8, 4}, {16, 4});
  for (int x = 0; x < 7; ++x) EXPECT_EQ(target.Pixel(x, 1).Green, 127) << x;
  transition::DrawFramed(target, {0, 0, 8, 4}, stripes, {0.25, 0, 8, 4}, {16, 4});
  EXPECT_EQ(target.Pixel(0, 1).Green, 63);  // 255 / 4, rounded down
  EXPECT_EQ(target.Pixel(1, 1).Green, 191);
  // The framing names the picture's pixels; the source may be a copy of another size: the
  // same pixel of a picture twice the source's size is half a source pixel.
  transition::DrawFramed(target, {0, 0, 8, 4}, stripes, {1, 0, 16, 8}, {32, 8});
  EXPECT_EQ(target.Pixel(0, 1).Green, 127);
}

TEST(FramedSampler, EveryInstructionSetGivesThePlainBytesAndStaysInTheDestination) {
  const Bitmap source = Noise(301, 207, 2);
  const struct {
    graphics::Rect Dest;
    Framing Shown;
  } cases[] = {
      {{10, 5, 250, 180}, {13.3, 7.9, 240.2, 165.1}},
      {{-20, -10, 200, 150}, {0, 0, 301, 207}},     // reaching past the target's top-left
      {{0, 0, 639, 479}, {280.6, 190.2, 20.4, 16.8}},  // magnified to the source's last pixels
      {{3, 3, 4, 300}, {100, 0, 1, 207}},             // one column wide
      {{5, 5, 83, 61}, {0.4, 0.7, 300, 206}},         // shrunk more than threefold
  };
  for (const auto& row : cases) {
    Bitmap plain = test_support::Filled(320, 240, {9, 9, 9});
    {
      const graphics::ForcedInstructionSet forced(graphics::InstructionSet::Plain);
      transition::DrawFramed(plain, row.Dest, source, row.Shown, {301, 207});
    }
    const graphics::Rect inside = row.Dest.Intersected({0, 0, 320, 240});
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (x < inside.Left || x >= inside.Right || y < inside.Top || y >= inside.Bottom) {
          ASSERT_EQ(plain.Pixel(x, y), (Color{9, 9, 9})) << "outside the destination at " << x << "," << y;
        }
      }
    }
    for (const graphics::InstructionSet set : graphics::AllInstructionSets) {
      if (!graphics::Supports(set)) continue;
      const graphics::ForcedInstructionSet forced(set);
      Bitmap varied = test_support::Filled(320, 240, {9, 9, 9});
      transition::DrawFramed(varied, row.Dest, source, row.Shown, {301, 207});
      EXPECT_TRUE(SameColours(varied, plain)) << graphics::InstructionSetName(set);
    }
  }
}

TEST(FramedSampler, TheWorkingCopyIsNoLargerThanTheMotionNeeds) {
  const Bitmap large = test_support::Filled(4000, 3000, {1, 2, 3});
  const Bitmap copy = transition::MotionSource(large, 1440, 1080, 1.2);
  EXPECT_EQ(copy.Width(), 1728);
  EXPECT_EQ(copy.Height(), 1296);
  EXPECT_EQ(copy.Pixel(100, 100), (Color{1, 2, 3}));
  EXPECT_EQ(transition::MotionSource(large, 100, 100, 5).Width(), 200) << "never more than twice the shown size";
  const Bitmap small = Noise(300, 200, 3);
  EXPECT_TRUE(SameColours(transition::MotionSource(small, 1440, 1080, 1.2), small)) << "a smaller one as it is";
}

}  // namespace
