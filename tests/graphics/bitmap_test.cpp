/*
 * Pins how a bitmap lays out its pixels in memory and what its memory holds over its lifetime. The
 * early tests fix row stride and byte order for both formats, and the conversion test relies on
 * that layout when it goes to the narrower format and back. The later ones cover resizing, reuse
 * of a freed large buffer and a size that cannot be allocated.
 */
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/sanitizers.h"

namespace graphics {
namespace {

TEST(Bitmap, RowsOfTheTwoFormats) {
  const Bitmap device(5, 3);
  EXPECT_EQ(device.Format(), PixelFormat::Device32);
  EXPECT_EQ(device.Stride(), 20u);
  const Bitmap rows24(5, 3, PixelFormat::Rgb24);
  EXPECT_EQ(rows24.Stride(), 16u);  // 15 bytes padded to a multiple of 4
  EXPECT_EQ(rows24.Row(1) - rows24.Row(0), 16);
  EXPECT_EQ(Bitmap(4, 1, PixelFormat::Rgb24).Stride(), 12u);
}

TEST(Bitmap, TwentyFourBitPixelsAreBlueGreenRed) {
  Bitmap bitmap(2, 2, PixelFormat::Rgb24);
  bitmap.SetPixel(1, 1, {10, 20, 30});
  // A pixel takes three bytes here, so x = 1 starts at byte 3 of the row.
  const std::uint8_t* p = bitmap.Row(1) + 3;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(bitmap.Pixel(1, 1), (Color{10, 20, 30}));
}

TEST(Bitmap, FormatConversionRoundTripKeepsEveryPixel) {
  Bitmap bitmap(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50),
                             static_cast<std::uint8_t>(x + y)});
  // SetFormat changes the bitmap in place, so the comparison needs a separate copy.
  const Bitmap original = bitmap.Clone();
  bitmap.SetFormat(PixelFormat::Rgb24);
  EXPECT_EQ(bitmap.Format(), PixelFormat::Rgb24);
  EXPECT_EQ(bitmap.Stride(), 24u);
  bitmap.SetFormat(PixelFormat::Device32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(bitmap.Pixel(x, y), original.Pixel(x, y)) << x << "," << y;
}

TEST(Bitmap, EmptinessAndSizes) {
  EXPECT_TRUE(Bitmap().Empty());
  EXPECT_TRUE(Bitmap(0, 10).Empty());
  EXPECT_TRUE(Bitmap(-3, 10).Empty());
  Bitmap bitmap(3, 2, PixelFormat::Rgb24);
  EXPECT_FALSE(bitmap.Empty());
  bitmap.SetSize(9, 4);
  EXPECT_EQ(bitmap.Width(), 9);
  EXPECT_EQ(bitmap.Height(), 4);
  // The format survives the resize: 9 * 3 = 27 bytes, padded to 28, where four-byte pixels would
  // need 36.
  EXPECT_EQ(bitmap.Stride(), 28u);
  EXPECT_EQ(bitmap.Pixel(8, 3), (Color{}));
}

// A large bitmap takes the memory the last one of its size let go, cleared as fresh memory is;
// a bitmap of another size does not take it. (Builds with the address sanitizer keep nothing.)
TEST(Bitmap, ALargeBitmapReusesTheMemoryOfOneOfItsSizeAndStartsBlack) {
  const int width = 1000;
  const int height = 300;  // 1.2 MB of device pixels
  const std::uint8_t* freed = nullptr;
  {
    Bitmap first(width, height);
    first.SetPixel(7, 9, Color{1, 2, 3});
    freed = first.Row(0);
  }
  // Created before the one of equal size, while the freed block is still on offer; in the other
  // order the block would already be taken and the check would prove nothing.
  Bitmap other(width + 1, height);
  Bitmap same(width, height);
  if (!saver::kAddressSanitizer) {
    EXPECT_NE(other.Row(0), freed);
    EXPECT_EQ(same.Row(0), freed);
  }
  EXPECT_EQ(same.Pixel(7, 9), (Color{}));
}

TEST(Bitmap, ImpossibleSizeIsAnOutOfMemoryError) {
  EXPECT_THROW(Bitmap(1 << 30, 1 << 30), saver::EOutOfMemory);
}

}  // namespace
}  // namespace graphics
