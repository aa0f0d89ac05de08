#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace graphics {
namespace {

// A bitmap whose pixel (x, y) has a colour that names its position.
Bitmap Numbered(int width, int height, PixelFormat format) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200});
  return bitmap;
}

constexpr Color kBackground{1, 2, 3};

Bitmap Filled(int width, int height, PixelFormat format) {
  Bitmap bitmap(width, height, format);
  Canvas(bitmap).Fill({0, 0, width, height}, kBackground);
  return bitmap;
}

const PixelFormat kFormats[] = {PixelFormat::Device32, PixelFormat::Rgb24};

TEST(Canvas, DrawPlacesTheBitmapAndDiscardsWhatFallsOutside) {
  for (PixelFormat targetFormat : kFormats) {
    for (PixelFormat sourceFormat : kFormats) {
      Bitmap target = Filled(6, 5, targetFormat);
      const Bitmap source = Numbered(4, 4, sourceFormat);
      Canvas(target).Draw(3, -1, source);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
          const bool covered = x >= 3 && y <= 2;
          const Color expected = covered ? source.Pixel(x - 3, y + 1) : kBackground;
          EXPECT_EQ(target.Pixel(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(Canvas, DrawingThroughAClipTouchesOnlyTheRegion) {
  for (PixelFormat targetFormat : kFormats) {
    Bitmap target = Filled(10, 10, targetFormat);
    const Bitmap source = Numbered(10, 10, PixelFormat::Device32);
    Canvas canvas(target);
    canvas.ClipTo(Region::Rectangle({1, 1, 4, 9}).United(Region::Rectangle({6, 2, 9, 5})));
    canvas.ClipTo(Region::Rectangle({0, 0, 10, 8}));  // clipping again narrows the clip
    canvas.Draw(0, 0, source);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inside = (Rect{1, 1, 4, 8}.Contains(x, y) || Rect{6, 2, 9, 5}.Contains(x, y));
        EXPECT_EQ(target.Pixel(x, y), inside ? source.Pixel(x, y) : kBackground) << x << "," << y;
      }
    }
    canvas.RemoveClip();
    canvas.Draw(0, 0, source);
    EXPECT_EQ(target.Pixel(9, 9), source.Pixel(9, 9));
  }
}

TEST(Canvas, ClipToAnEmptyRegionDrawsNothing) {
  Bitmap target = Filled(4, 4, PixelFormat::Device32);
  Canvas canvas(target);
  canvas.ClipTo(Region());
  canvas.Fill({0, 0, 4, 4}, {9, 9, 9});
  EXPECT_EQ(target.Pixel(2, 2), kBackground);
}

TEST(Canvas, FillCoversLeftAndTopButNotRightAndBottom) {
  Bitmap target = Filled(5, 5, PixelFormat::Rgb24);
  Canvas(target).Fill({1, 1, 3, 4}, {7, 8, 9});
  EXPECT_EQ(target.Pixel(1, 1), (Color{7, 8, 9}));
  EXPECT_EQ(target.Pixel(2, 3), (Color{7, 8, 9}));
  EXPECT_EQ(target.Pixel(3, 1), kBackground);
  EXPECT_EQ(target.Pixel(1, 4), kBackground);
}

// An inverted side covers Right + 1 .. Left (and Bottom + 1 .. Top), as the platform's fill of a
// rectangle with a negative extent does; each row as the platform fills it, 1 for filled.
TEST(Canvas, InvertedFillCoversTheShiftedPixels) {
  struct Case {
    Rect rect;
    const char* Expected;
  };
  const Case cases[] = {
      {{1, 1, 4, 3}, "000000|011100|011100|000000|"},
      {{4, 3, 1, 1}, "000000|000000|001110|001110|"},
      {{4, 1, 1, 3}, "000000|001110|001110|000000|"},
      {{1, 3, 4, 1}, "000000|000000|011100|011100|"},
      {{-2, -2, 2, 2}, "110000|110000|000000|000000|"},
      {{2, 2, 2, 3}, "000000|000000|000000|000000|"},
  };
  for (const Case& c : cases) {
    Bitmap target(6, 4);
    Canvas(target).Fill(c.rect, {255, 255, 255});
    std::string rows;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) rows += target.Pixel(x, y).Red ? '1' : '0';
      rows += '|';
    }
    EXPECT_EQ(rows, c.Expected) << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
  }
}

TEST(Canvas, ExtremeRectanglesAreHeldInRange) {
  Bitmap target = Filled(4, 4, PixelFormat::Device32);
  Canvas canvas(target);
  canvas.Draw(INT_MAX, INT_MIN, Numbered(3, 3, PixelFormat::Device32));
  canvas.Draw(INT_MIN + 1, 0, Numbered(3, 3, PixelFormat::Device32));
  canvas.Fill({INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {5, 5, 5});
  EXPECT_EQ(target.Pixel(3, 3), (Color{5, 5, 5}));
  canvas.StretchCopy({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Numbered(3, 3, PixelFormat::Rgb24), {INT_MAX, 0, INT_MIN, 3});
  // Held at 2^27, the source runs leftward from there over 2^28 pixels, one to one: target
  // column 0 shows source column 0, the columns right of it would lie left of the source.
  EXPECT_EQ(target.Pixel(0, 0), (Color{0, 1, 200}));
  EXPECT_EQ(target.Pixel(1, 0), (Color{5, 5, 5}));
}

TEST(Canvas, DrawingABitmapOntoItselfReadsTheOriginal) {
  Bitmap bitmap = Numbered(6, 6, PixelFormat::Device32);
  const Bitmap original = bitmap.Clone();
  Canvas(bitmap).Draw(1, 1, bitmap);
  for (int y = 1; y < 6; ++y)
    for (int x = 1; x < 6; ++x) EXPECT_EQ(bitmap.Pixel(x, y), original.Pixel(x - 1, y - 1));
}

// A split shows inside where the region covers and outside elsewhere, whatever the region's
// shape: spans and bands reaching past every edge of the frame, bands of many narrow spans
// (drawn through a byte mask), bands of one row each, in one format and between formats.
TEST(Canvas, DrawSplitShowsInsideWithinTheRegionAndOutsideElsewhere) {
  constexpr int Width = 70, Height = 24;
  std::vector<Rect> rectangles = {{-5, -3, 10, 4}, {30, 2, 90, 6}, {-1, 20, 71, 30}};
  for (int x = -1; x < Width; x += 5) rectangles.push_back({x, 7, x + 2, 12});
  for (int y = 12; y < 20; ++y) rectangles.push_back({y % 3, y, 20 + y % 4, y + 1});
  const Region region = Region::FromRectangles(rectangles);
  for (const PixelFormat targetFormat : kFormats) {
    for (const PixelFormat insideFormat : kFormats) {
      Bitmap target = Filled(Width, Height, targetFormat);
      const Bitmap inside = Numbered(Width, Height, insideFormat);
      Bitmap outside = Filled(Width, Height, targetFormat);
      Canvas(outside).Fill({0, 0, Width, Height}, {9, 8, 7});
      Canvas(target).DrawSplit(region, inside, outside);
      for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
          const Color expected = region.Contains(x, y) ? inside.Pixel(x, y) : Color{9, 8, 7};
          ASSERT_EQ(target.Pixel(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace graphics
