/*
 * Draws small, computed pictures through Canvas::SmoothStretchDraw and checks the resulting
 * pixels, mostly against values worked out by hand. Shrinking must average the source pixels under
 * a target pixel, enlarging must blend neighbouring ones, and equal sizes must copy exactly. The
 * remaining tests cover flat colours at mixed scales, clipping, and destinations far larger than
 * the target.
 */
#include <gtest/gtest.h>

#include <climits>

#include "graphics/canvas.h"

namespace graphics {
namespace {

// Red runs from 0 to 255 across and green from 0 to 255 down, so a shifted or swapped pixel shows
// up. The max keeps a side of one pixel from dividing by zero.
Bitmap Gradient(int width, int height, PixelFormat format) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                             static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)), 77});
  return bitmap;
}

const PixelFormat kFormats[] = {PixelFormat::Device32, PixelFormat::Rgb24};

TEST(SmoothStretchDraw, SameSizeIsAnExactCopy) {
  for (PixelFormat sourceFormat : kFormats) {
    for (PixelFormat targetFormat : kFormats) {
      const Bitmap source = Gradient(37, 23, sourceFormat);
      Bitmap target(37, 23, targetFormat);
      Canvas(target).SmoothStretchDraw({0, 0, 37, 23}, source);
      for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(target.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(SmoothStretchDraw, HalvingAveragesEachTwoByTwoBlock) {
  Bitmap source(4, 2);
  const std::uint8_t values[2][4] = {{0, 100, 200, 255}, {50, 150, 0, 1}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) source.SetPixel(x, y, {values[y][x], 10, 250});
  Bitmap target(2, 1, PixelFormat::Rgb24);
  Canvas(target).SmoothStretchDraw({0, 0, 2, 1}, source);
  // Rows are rounded once before the columns are mixed: a result may be one above the exact mean.
  EXPECT_EQ(target.Pixel(0, 0), (Color{75, 10, 250}));   // (0 + 100 + 50 + 150) / 4
  EXPECT_NEAR(target.Pixel(1, 0).Red, 114, 1);  // (200 + 255 + 0 + 1) / 4
  // A channel that is the same in all source pixels must come out unchanged, without the tolerance
  // the mixed red value gets.
  EXPECT_EQ(target.Pixel(1, 0).Blue, 250);
}

TEST(SmoothStretchDraw, EnlargingInterpolatesBetweenNeighbours) {
  Bitmap source(2, 1);
  source.SetPixel(0, 0, {0, 0, 0});
  source.SetPixel(1, 0, {200, 100, 40});
  Bitmap target(8, 3);
  Canvas(target).SmoothStretchDraw({0, 0, 8, 3}, source);
  // Pixels whose centre lies outside the outer source centres keep the edge colour; between
  // them the colour rises steadily.
  EXPECT_EQ(target.Pixel(0, 1), (Color{0, 0, 0}));
  // Target centre 1.5 maps to 1.5 x 2/8 - 0.5 = -0.125 in source pixels, left of the first centre,
  // so nothing is blended in.
  EXPECT_EQ(target.Pixel(1, 1), (Color{0, 0, 0}));
  EXPECT_EQ(target.Pixel(7, 1), (Color{200, 100, 40}));
  EXPECT_EQ(target.Pixel(3, 1).Red, 75);  // centre 3.5 of 8 is 3/8 of the way: 200 x 3/8
  for (int x = 1; x < 8; ++x) EXPECT_GE(target.Pixel(x, 1).Red, target.Pixel(x - 1, 1).Red);
  // The source has a single row, so there is nothing to blend vertically and the rows must be
  // equal.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(target.Pixel(x, 0), target.Pixel(x, 2));
}

TEST(SmoothStretchDraw, UniformPictureStaysUniformAtAnyScale) {
  Bitmap source(13, 7, PixelFormat::Rgb24);
  Canvas(source).Fill({0, 0, 13, 7}, {9, 200, 31});
  // Both sides enlarged, both shrunk, a single pixel, and two mixed cases: 13 x 7 to 40 x 2 and to
  // 1 x 26. Weights that did not add up to a whole would shift the colour.
  const Rect destinations[] = {{0, 0, 40, 30}, {0, 0, 3, 2}, {0, 0, 1, 1}, {0, 0, 40, 2}, {5, 3, 6, 29}};
  for (const Rect& dest : destinations) {
    Bitmap target(40, 30);
    Canvas(target).SmoothStretchDraw(dest, source);
    for (int y = dest.Top; y < dest.Bottom; ++y)
      for (int x = dest.Left; x < dest.Right; ++x) ASSERT_EQ(target.Pixel(x, y), (Color{9, 200, 31}));
  }
}

TEST(SmoothStretchDraw, StaysInsideTargetAndClip) {
  const Bitmap source = Gradient(10, 10, PixelFormat::Device32);
  Bitmap whole(12, 12), clipped(12, 12);
  // The 24 x 24 destination hangs over the 12 x 12 target on all four sides. The clipped drawing
  // must match this one inside the clip, so clipping may not move the sampling positions.
  Canvas(whole).SmoothStretchDraw({-6, -6, 18, 18}, source);
  Canvas canvas(clipped);
  canvas.ClipTo(Region::Rectangle({2, 3, 5, 9}));
  canvas.SmoothStretchDraw({-6, -6, 18, 18}, source);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(clipped.Pixel(x, y), (Rect{2, 3, 5, 9}.Contains(x, y) ? whole.Pixel(x, y) : Color{})) << x << "," << y;
}

TEST(SmoothStretchDraw, HugeDestinationShowsItsMiddle) {
  Bitmap source(2, 2);
  Canvas(source).Fill({0, 0, 2, 2}, {40, 50, 60});
  Bitmap target(3, 3);
  // Each side is INT_MAX - INT_MIN long, which does not fit in an int. The source is one flat
  // colour, so the exact sampling position does not matter.
  Canvas(target).SmoothStretchDraw({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, source);
  EXPECT_EQ(target.Pixel(1, 1), (Color{40, 50, 60}));
}

TEST(SmoothStretchDraw, LargeShrinkAveragesManyPixels) {
  // 1000 columns of alternating black and white into 3: every pixel is a mid grey.
  Bitmap source(1000, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 1000; ++x) source.SetPixel(x, y, x % 2 ? Color{255, 255, 255} : Color{});
  Bitmap target(3, 1);
  Canvas(target).SmoothStretchDraw({0, 0, 3, 1}, source);
  // Each target pixel covers 1000 / 3, about 333.3 columns, so black and white are not split
  // exactly evenly, hence the tolerance. Picking single columns instead of averaging would give 0
  // or 255.
  for (int x = 0; x < 3; ++x) EXPECT_NEAR(target.Pixel(x, 0).Green, 128, 3) << x;
}

}  // namespace
}  // namespace graphics
