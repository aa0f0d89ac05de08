// The fade's blend works on many bytes at once with a reciprocal in place of the division; it
// must give the plain formula's result for every pair of bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "graphics/canvas.h"
#include "graphics/instruction_set.h"
#include "transition/effects/pixel_effects.h"

namespace transition {
namespace {

using graphics::Bitmap;
using graphics::Canvas;
using graphics::Color;
using graphics::PixelFormat;

// Row y, column x holds (old, new) = (x, y) in every byte; one column more than the byte values
// leaves a tail shorter than a block at the end of each row.
constexpr int Columns = 257;

Bitmap EveryByte(bool byRow) {
  Bitmap bitmap(Columns, 256, PixelFormat::Rgb24);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < Columns; ++x) {
      const auto value = static_cast<std::uint8_t>(byRow ? y : x % 256);
      bitmap.SetPixel(x, y, Color{value, value, value});
    }
  }
  return bitmap;
}

// In every variant of the kernels this processor runs.
TEST(FadePixels, MatchesTheFormulaForEveryPairOfBytes) {
  const Bitmap source = EveryByte(true);
  for (const graphics::InstructionSet set : graphics::AllInstructionSets) {
    if (!graphics::Supports(set)) continue;
    const graphics::ForcedInstructionSet forced(set);
    for (const int progress : {1, 7, 33, 50, 67, 99, 100}) {
      SCOPED_TRACE(std::string(graphics::InstructionSetName(set)) + ", progress " + std::to_string(progress));
      Bitmap frame = EveryByte(false);
      FadePixels(frame, source, static_cast<std::uint8_t>(progress));
      for (int y = 0; y < 256; ++y) {
        const std::uint8_t* row = frame.Row(y);
        for (int i = 0; i < Columns * 3; ++i) {
          const int old = (i / 3) % 256;
          const auto expected = static_cast<std::uint8_t>(((100 - progress) * old + progress * y) / 100);
          ASSERT_EQ(row[i], expected) << "old " << old << ", new " << y;
        }
      }
    }
  }
}

Bitmap Pattern(int width, int height, PixelFormat format, int seed) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, Color{static_cast<std::uint8_t>(x * 37 + y * 11 + seed),
                                  static_cast<std::uint8_t>(x * 5 + y * 93 + seed * 3),
                                  static_cast<std::uint8_t>(x * y + seed * 7)});
  return bitmap;
}

void ExpectSamePixels(const Bitmap& actual, const Bitmap& expected) {
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x) ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

// In one pass, the same frame as drawing the old image and then blending, whatever the formats.
TEST(FadeFromOldImage, GivesTheFrameOfDrawingTheOldImageThenBlending) {
  struct Formats {
    PixelFormat Frame, OldImage, Source;
  };
  const Formats cases[] = {
      {PixelFormat::Rgb24, PixelFormat::Device32, PixelFormat::Rgb24},
      {PixelFormat::Rgb24, PixelFormat::Rgb24, PixelFormat::Device32},
      {PixelFormat::Device32, PixelFormat::Device32, PixelFormat::Device32},
  };
  for (const Formats& formats : cases) {
    const Bitmap oldImage = Pattern(37, 5, formats.OldImage, 1);
    const Bitmap source = Pattern(37, 5, formats.Source, 2);
    Bitmap expected(37, 5, formats.Frame);
    Canvas(expected).Draw(0, 0, oldImage);
    FadePixels(expected, source, 40);
    Bitmap frame = Pattern(37, 5, formats.Frame, 3);
    ASSERT_TRUE(FadeFromOldImage(frame, oldImage, source, 40));
    ExpectSamePixels(frame, expected);
  }
}

TEST(FadeFromOldImage, LeavesTheFrameAloneWhereItCannotApply) {
  const Bitmap oldImage = Pattern(8, 4, PixelFormat::Device32, 1);
  const Bitmap source = Pattern(8, 4, PixelFormat::Rgb24, 2);
  const Bitmap narrow = Pattern(7, 4, PixelFormat::Rgb24, 2);
  const Bitmap untouched = Pattern(8, 4, PixelFormat::Rgb24, 3);
  Bitmap frame = untouched.Clone();
  EXPECT_FALSE(FadeFromOldImage(frame, oldImage, source, 0));
  EXPECT_FALSE(FadeFromOldImage(frame, oldImage, narrow, 50));
  EXPECT_FALSE(FadeFromOldImage(frame, frame, source, 50));
  ExpectSamePixels(frame, untouched);
}

}  // namespace
}  // namespace transition
