/*
 * Checks how graphics::Bitmap lays out rows, converts between its two pixel formats, resizes, and
 * reuses memory. Expected strides are worked out by hand from width, bytes per pixel and padding.
 * Each test builds its own bitmaps, but freed pixel memory can outlive a bitmap, so the reuse test
 * depends on the order of destruction and construction.
 */
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/sanitizers.h"

namespace graphics {
namespace {

TEST(Bitmap, RowsOfTheTwoFormats) {
  const Bitmap device(5, 3);
  EXPECT_EQ(device.format(), PixelFormat::Device32);
  EXPECT_EQ(device.stride(), 20u);
  const Bitmap rows24(5, 3, PixelFormat::Rgb24);
  EXPECT_EQ(rows24.stride(), 16u);  // 15 bytes padded to a multiple of 4
  EXPECT_EQ(rows24.row(1) - rows24.row(0), 16);
  EXPECT_EQ(Bitmap(4, 1, PixelFormat::Rgb24).stride(), 12u);
}

TEST(Bitmap, TwentyFourBitPixelsAreBlueGreenRed) {
  Bitmap bitmap(2, 2, PixelFormat::Rgb24);
  bitmap.setPixel(1, 1, {10, 20, 30});
  // Pixel x = 1 starts 3 bytes into its row.
  const std::uint8_t* p = bitmap.row(1) + 3;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(bitmap.pixel(1, 1), (Color{10, 20, 30}));
}

TEST(Bitmap, FormatConversionRoundTripKeepsEveryPixel) {
  Bitmap bitmap(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      bitmap.setPixel(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50),
                             static_cast<std::uint8_t>(x + y)});
  // setFormat changes the bitmap in place, so the comparison needs a copy taken first.
  const Bitmap original = bitmap.clone();
  bitmap.setFormat(PixelFormat::Rgb24);
  EXPECT_EQ(bitmap.format(), PixelFormat::Rgb24);
  EXPECT_EQ(bitmap.stride(), 24u);
  bitmap.setFormat(PixelFormat::Device32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(bitmap.pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST(Bitmap, EmptinessAndSizes) {
  EXPECT_TRUE(Bitmap().empty());
  EXPECT_TRUE(Bitmap(0, 10).empty());
  EXPECT_TRUE(Bitmap(-3, 10).empty());
  Bitmap bitmap(3, 2, PixelFormat::Rgb24);
  EXPECT_FALSE(bitmap.empty());
  bitmap.setSize(9, 4);
  EXPECT_EQ(bitmap.width(), 9);
  EXPECT_EQ(bitmap.height(), 4);
  // 9 pixels take 27 bytes, padded to 28.
  EXPECT_EQ(bitmap.stride(), 28u);
  EXPECT_EQ(bitmap.pixel(8, 3), (Color{}));
}

// A large bitmap takes the memory the last one of its size let go, cleared as fresh memory is;
// a bitmap of another size does not take it. (Builds with the address sanitizer keep nothing.)
TEST(Bitmap, ALargeBitmapReusesTheMemoryOfOneOfItsSizeAndStartsBlack) {
  const int width = 1000;
  const int height = 300;  // 1.2 MB of device pixels
  const std::uint8_t* freed = nullptr;
  {
    Bitmap first(width, height);
    first.setPixel(7, 9, Color{1, 2, 3});
    // Kept only to compare addresses; it must not be read once first is destroyed.
    freed = first.row(0);
  }
  // Built before same, while the freed block is still unclaimed; in the other order the inequality
  // below would prove nothing.
  Bitmap other(width + 1, height);
  Bitmap same(width, height);
  if (!saver::kAddressSanitizer) {
    EXPECT_NE(other.row(0), freed);
    EXPECT_EQ(same.row(0), freed);
  }
  EXPECT_EQ(same.pixel(7, 9), (Color{}));
}

TEST(Bitmap, ImpossibleSizeIsAnOutOfMemoryError) {
  // 2^60 pixels at 4 bytes each would need 2^62 bytes.
  EXPECT_THROW(Bitmap(1 << 30, 1 << 30), saver::EOutOfMemory);
}

}  // namespace
}  // namespace graphics
