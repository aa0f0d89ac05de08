/*
 * Checks the fade and the four corner pivots by comparing the frames they produce with expected
 * ones. The fade is held against worked colours, the pivots against PivotByFormula, a slow
 * rotation pixel by pixel that serves as the reference. FadePixels and PivotPixels draw over a
 * frame that already holds the old image, so each case prepares a new one; PixelEffectFromOldImage
 * takes the old image as a separate argument instead. The last tests go through FrameUnderTest,
 * which picks the effect by style number.
 */
#include "transition/effects/pixel_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "tests/support/filled_bitmap.h"
#include "tests/transition/frame_fixture.h"
#include "graphics/canvas.h"
#include "transition/effect.h"

namespace transition {
namespace {

using namespace frame_fixture;
using graphics::Bitmap;
using graphics::Color;
using graphics::PixelFormat;

using test_support::Filled;

struct FadeCase {
  Color Old, Fresh;
  int Progress;
  Color Expected;
};

TEST(FadePixels, BlendsEachChannelAndRoundsDown) {
  const FadeCase cases[] = {
      {{255, 255, 255}, {0, 0, 0}, 50, {127, 127, 127}},
      {{255, 0, 255}, {0, 255, 0}, 1, {252, 2, 252}},  // 99 * 255 / 100, 1 * 255 / 100
      {{10, 20, 30}, {250, 240, 230}, 0, {10, 20, 30}},
      {{10, 20, 30}, {250, 240, 230}, 100, {250, 240, 230}},
      {{200, 100, 0}, {0, 100, 200}, 25, {150, 100, 50}},  // red, green and blue each on their own
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.Progress));
    Bitmap frame = Filled(5, 3, c.Old, PixelFormat::Rgb24);  // an odd width, so rows carry padding
    const Bitmap source = Filled(5, 3, c.Fresh, PixelFormat::Rgb24);
    FadePixels(frame, source, static_cast<std::uint8_t>(c.Progress));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) ASSERT_EQ(frame.Pixel(x, y), c.Expected) << x << "," << y;
  }
}

// The pivot formula computed directly, pixel by pixel, in extended precision.
Bitmap PivotByFormula(const Bitmap& oldImage, const Bitmap& newImage, int cx, int cy, double angle) {
  // The mapping runs backwards, from each frame pixel to its source in the new image, so the
  // turned picture has no holes. Pixels whose source falls outside keep the old image from this
  // clone.
  Bitmap frame = oldImage.Clone();
  const long double sinA = std::sin(static_cast<long double>(angle));
  const long double cosA = std::cos(static_cast<long double>(angle));
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const long double dx = x - cx, dy = y - cy;
      // The offset is rounded before the pivot is added, which matters at ties: under the default
      // rounding to even, 0.5 becomes 0 and with cx = -1 gives -1, whereas rounding the sum -0.5
      // would give 0.
      const long sx = std::lrint(dx * cosA - dy * sinA) + cx;
      const long sy = std::lrint(dx * sinA + dy * cosA) + cy;
      if (sx >= 0 && sx < newImage.Width() && sy >= 0 && sy < newImage.Height())
        frame.SetPixel(x, y, newImage.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
    }
  }
  return frame;
}

TEST(PivotAngle, TurnsAQuarterAtTheStartAndNothingAtTheEnd) {
  EXPECT_DOUBLE_EQ(PivotAngle(0), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(PivotAngle(50), std::numbers::pi / 4);
  // Compared exactly, because only an angle of exactly 0 has sine 0 and cosine 1, which makes
  // every pixel its own source.
  EXPECT_EQ(PivotAngle(100), 0.0);
}

// At the second size the rows carry no padding, so the picture's last pixel ends its last byte.
TEST(PivotPixels, MatchesTheFormulaAtEveryCornerAndAngle) {
  for (const auto& [w, h] : {std::pair{61, 47}, std::pair{64, 48}}) {
    const Bitmap oldImage = MakePicture(Picture::Old, w, h, PixelFormat::Rgb24);
    const Bitmap newImage = MakePicture(Picture::New, w, h, PixelFormat::Rgb24);
    // The pivots lie one pixel outside the corners, so dx and dy are never 0 inside the picture.
    for (const auto& [cx, cy] : {std::pair{-1, -1}, std::pair{-1, h}, std::pair{w, -1}, std::pair{w, h}}) {
      for (const int progress : {0, 1, 13, 50, 77, 99, 100}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", pivot " + std::to_string(cx) + "," +
                     std::to_string(cy) + " at " + std::to_string(progress));
        Bitmap frame = oldImage.Clone();
        PivotPixels(frame, newImage, cx, cy, PivotAngle(progress));
        const Bitmap expected = PivotByFormula(oldImage, newImage, cx, cy, PivotAngle(progress));
        for (int y = 0; y < h; ++y) {
          // Only the 3 * w pixel bytes are compared, not the row padding; pixels are decoded just
          // for a row that differs, to name the one at fault.
          if (std::memcmp(frame.Row(y), expected.Row(y), 3 * static_cast<std::size_t>(w)) == 0) continue;
          for (int x = 0; x < w; ++x)
            ASSERT_EQ(Decode(frame.Pixel(x, y)), Decode(expected.Pixel(x, y))) << x << "," << y;
        }
      }
    }
  }
}

// In one pass, the frame of drawing the old image (in the device format) and then pivoting,
// margins and corners included; an old image of another size is refused.
TEST(PixelEffectFromOldImage, PivotsGiveTheFrameOfDrawingTheOldImageThenPivoting) {
  const Bitmap oldImage = MakePicture(Picture::Old, 61, 47, PixelFormat::Device32);
  const Bitmap newImage = MakePicture(Picture::New, 61, 47, PixelFormat::Rgb24);
  for (int style = 119; style <= 122; ++style) {
    for (int progress : {1, 13, 50, 99}) {
      SCOPED_TRACE("style " + std::to_string(style) + " at " + std::to_string(progress));
      Bitmap expected(61, 47, PixelFormat::Rgb24);
      graphics::Canvas(expected).Draw(0, 0, oldImage);
      PixelEffect(style, expected, newImage, progress);
      // Starts out holding the new picture, so a pixel the call fails to write where the old image
      // belongs shows up as a difference.
      Bitmap frame = MakePicture(Picture::New, 61, 47, PixelFormat::Rgb24);
      ASSERT_TRUE(PixelEffectFromOldImage(style, frame, oldImage, newImage, progress));
      for (int y = 0; y < 47; ++y) ASSERT_EQ(0, std::memcmp(frame.Row(y), expected.Row(y), 61 * 3)) << "row " << y;
    }
  }
  Bitmap frame(62, 47, PixelFormat::Rgb24);
  EXPECT_FALSE(PixelEffectFromOldImage(119, frame, oldImage, newImage, 50));
}

TEST(PivotFromTopLeft, AtHalfwayShowsTheNewPictureOnlyAboveTheDiagonal) {
  FrameUnderTest frame(40, 30, 119);
  frame.Draw(50);
  int shown = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const Origin origin = frame.At(x, y);
      // With dx = x + 1 and dy = y + 1, the source column is round((x - y) * 0.707) - 1. On and
      // below the diagonal that is at most -1, outside the picture; one pixel above it, 0.707
      // rounds to 1 and gives column 0.
      if (y >= x) {
        ASSERT_EQ(origin, Old(x, y));
      }
      shown += origin.picture == Picture::New;
    }
  }
  // The loop alone would also pass on a frame left entirely old.
  EXPECT_GT(shown, 0);
  // (1, 0) is (2, 1) from the pivot; turned by 45 degrees it lands on (0.71, 2.12) - (1, 1).
  EXPECT_EQ(frame.At(1, 0), New(0, 1));
}

TEST(PivotStyles, ShowNothingOfTheNewPictureAtTheStart) {
  for (int style = 119; style <= 122; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    FrameUnderTest frame(40, 30, style);
    // At a quarter turn the source column is cx - dy and the row cy + dx. For the pivot (-1, -1),
    // dy is at least 1, so the column is at most -2 and no pixel finds a source.
    frame.Draw(0);
    EXPECT_TRUE(FrameShows(frame.Screen, Old));
  }
}

}  // namespace
}  // namespace transition
