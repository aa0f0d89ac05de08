// The blurred, darkened copy that fills the bands beside a photo: it covers the area, keeps the
// photo's light where it was, and leaves no edge of it sharp.

#include "graphics/blurred_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/canvas.h"
#include "tests/support/filled_bitmap.h"

namespace {

using graphics::Bitmap;
using graphics::Color;

TEST(BlurredCover, CoversTheAreaWithTheMiddleOfThePhotoBlurredAndDarkened) {
  // White on the left, black on the right; a square area shows the middle half of it.
  Bitmap photo = test_support::Filled(400, 200, {0, 0, 0});
  graphics::Canvas(photo).Fill({0, 0, 200, 200}, {255, 255, 255});
  const Bitmap cover = graphics::BlurredCover(photo, 320, 320);
  ASSERT_EQ(cover.Width(), 320);
  ASSERT_EQ(cover.Height(), 320);
  ASSERT_EQ(cover.Format(), graphics::PixelFormat::Device32);

  const int brightest = (255 * graphics::kCoverBrightness + 128) >> 8;
  int steepest = 0;
  for (int x = 0; x < cover.Width(); ++x) {
    EXPECT_LE(cover.Pixel(x, 160).Red, brightest + 1);
    if (x > 0) steepest = std::max(steepest, std::abs(cover.Pixel(x, 160).Red - cover.Pixel(x - 1, 160).Red));
  }
  EXPECT_LE(steepest, 4) << "no sharp edge: the photo's edge spreads over tens of pixels";
  EXPECT_GE(cover.Pixel(2, 160).Red, brightest - 8) << "the light stays on its side";
  EXPECT_LE(cover.Pixel(317, 160).Red, 8);
  EXPECT_NEAR(cover.Pixel(160, 160).Red, brightest / 2, 10) << "cropped evenly: the edge in the middle";
  EXPECT_EQ(cover.Pixel(40, 3), cover.Pixel(40, 316)) << "nothing changes from top to bottom";
}

TEST(BlurredCover, AUniformPhotoGivesItsOwnColourDarkenedAndNothingForNoArea) {
  const Bitmap cover = graphics::BlurredCover(test_support::Filled(7, 30, {200, 100, 50}), 90, 40);
  const auto dim = [](int value) { return static_cast<std::uint8_t>((value * graphics::kCoverBrightness + 128) >> 8); };
  for (const auto& [x, y] : {std::pair{0, 0}, {89, 39}, {45, 20}}) {
    EXPECT_EQ(cover.Pixel(x, y), (Color{dim(200), dim(100), dim(50)}));
  }
  EXPECT_TRUE(graphics::BlurredCover(test_support::Filled(7, 30, {1, 2, 3}), 0, 40).Empty());
  EXPECT_TRUE(graphics::BlurredCover(Bitmap(), 90, 40).Empty());
}

}  // namespace
