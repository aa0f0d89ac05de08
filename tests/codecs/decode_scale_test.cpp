// Decoding pictures smaller than they are stored: how far a picture may be reduced for where it
// is shown, and that the reduced picture, once scaled to the screen, looks like the whole one.

#include "graphics/decode_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "graphics/canvas.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture_test;
using graphics::Bitmap;
using graphics::StretchTarget;

TEST(DecodeScale, APictureIsReducedOnlyAsFarAsItStaysAtLeastAsLargeAsItIsShown) {
  const struct {
    int Width, Height;
    StretchTarget Target;
    int Reduction;
  } cases[] = {
      {6000, 4000, {1920, 1080, true}, 2},   // fitted 1620 x 1080: 1500 x 1000 would be too small
      {6000, 4000, {1920, 1080, false}, 2},  // filling: 1500 is narrower than 1920
      {4000, 6000, {1920, 1080, true}, 4},   // fitted 720 x 1080: 1000 x 1500 still covers it
      {4000, 6000, {1920, 1080, false}, 2},  // filling, portrait: 2000 x 3000, not 1000 wide
      {6000, 4000, {152, 112, false}, 8},    // the preview's miniature: no further than 1/8
      {3839, 2160, {1920, 1080, false}, 2},  // halved and rounded up as the decoders do: 1920 x 1080
      {3837, 2160, {1920, 1080, false}, 1},  // 1919 wide: one pixel short
      {1024, 768, {1920, 1080, true}, 1},    // smaller than the screen: enlarged, never reduced
      {6000, 4000, {0, 0, true}, 1},         // a view without area allows nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + " in " + std::to_string(c.Target.Width) +
                 " x " + std::to_string(c.Target.Height) + (c.Target.KeepAspect ? " fitted" : " filled"));
    EXPECT_EQ(graphics::ReductionFor(c.Width, c.Height, c.Target), c.Reduction);
  }
}

// Every kind of JPEG the decoder reads comes out reduced, colours in place: the 16 x 16
// fixtures at 1/8 are 2 x 2, one pixel a quadrant.
TEST(DecodeScale, ColourProgressiveCmykAndGrayPicturesDecodeReduced) {
  const struct {
    const char* File;
    PixelRows Quadrants;
  } cases[] = {
      {"quad.jpg", {{kRed, kGreen}, {kBlue, kWhite}}},
      {"quad_progressive.jpg", {{kRed, kGreen}, {kBlue, kWhite}}},
      {"quad_cmyk.jpg", {{kRed, kGreen}, {kBlue, kWhite}}},
      {"quad_gray.jpg", {{{54, 54, 54}, {182, 182, 182}}, {{18, 18, 18}, {255, 255, 255}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const Bitmap reduced = codecs::DecodeJpeg(Fixture(c.File), StretchTarget{2, 2, false});
    ASSERT_EQ(reduced.Width(), 2);
    ASSERT_EQ(reduced.Height(), 2);
    EXPECT_TRUE(PixelsAre(reduced, c.Quadrants, 16));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) EXPECT_EQ(reduced.Row(y)[4 * x + 3], 0);
    }
  }
}

// Root mean square difference of two equal-sized bitmaps over the colour channels, 0 to 1.
double Rmse(const Bitmap& a, const Bitmap& b) {
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width() * 4; ++x) {
      if (x % 4 == 3) continue;
      const double d = (a.Row(y)[x] - b.Row(y)[x]) / 255.0;
      sum += d * d;
    }
  }
  return std::sqrt(sum / (a.Width() * a.Height() * 3.0));
}

Bitmap ScaledTo(const Bitmap& picture, int width, int height) {
  Bitmap shown(width, height);
  graphics::Canvas(shown).SmoothStretchDraw({0, 0, width, height}, picture);
  return shown;
}

// A photograph shown at a fraction of its size: decoded at 1/2, 1/4 and 1/8 and scaled to the
// size it is shown at, it is the whole picture scaled to that size, to the eye. The scaled
// inverse transforms keep a little more detail than the area average of the smooth scaling
// (1/8, a pure block average, matches it best), so the two differ by a few levels in 255.
TEST(DecodeScale, AReducedPhotographLooksOnScreenLikeTheWholeOne) {
  const std::filesystem::path photograph =
      std::filesystem::path(SOURCE_TREE) / "samples/pictures/old.jpg";
  const Bitmap whole = codecs::LoadPictureFile(photograph.string());
  ASSERT_EQ(whole.Width(), 1024);
  const struct {
    StretchTarget Target;
    int ReducedWidth;
    int ShownWidth, ShownHeight;
  } cases[] = {
      {{500, 380, true}, 512, 500, 375},
      {{250, 180, true}, 256, 240, 180},
      {{128, 96, false}, 128, 128, 96},
      {{277, 208, true}, 512, 277, 208},  // the margin a 6000 x 4000 picture has on a 1920 x 1080 screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target.Width);
    EXPECT_EQ(codecs::DecodeJpeg(ReadBytes(photograph), c.Target).Width(), c.ReducedWidth);
    const Bitmap shown = codecs::LoadPictureFile(photograph.string(), c.Target);
    ASSERT_EQ(shown.Width(), c.ShownWidth);
    ASSERT_EQ(shown.Height(), c.ShownHeight);
    EXPECT_LT(Rmse(shown, ScaledTo(whole, c.ShownWidth, c.ShownHeight)), 0.02);
  }
}

// Any picture larger than it is shown comes out at the shown size, one that would be enlarged
// as it is: the 3 x 2 bitmap fixture.
TEST(DecodeScale, APictureLargerThanItIsShownIsFittedToTheShownSize) {
  const struct {
    StretchTarget Target;
    int Width, Height;
  } cases[] = {
      {{3, 1, false}, 3, 1},
      {{2, 3, false}, 3, 2},  // taller than the picture: left for the view to stretch
      {{30, 1, true}, 2, 1},  // fitted: the height limits it
      {{6, 4, true}, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Target.Width) + " x " + std::to_string(c.Target.Height));
    const Bitmap bitmap = codecs::DecodePictureFile("six.bmp", Fixture("rgb24.bmp"), c.Target);
    EXPECT_EQ(bitmap.Width(), c.Width);
    EXPECT_EQ(bitmap.Height(), c.Height);
  }
}

}  // namespace
