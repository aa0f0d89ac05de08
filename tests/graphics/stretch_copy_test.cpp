// The stretching copy against the platform's own answers (colour-on-colour stretching). The
// expected rows are what dev-tools/gdi-probe prints for the same call: per target pixel the
// "x,y" of the source pixel it shows, "." where the copy left it alone, rows ended by "|".
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "graphics/canvas.h"

namespace graphics {
namespace {

// A source whose pixel colour names its position.
Bitmap Numbered(int width, int height, PixelFormat format = PixelFormat::Device32) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 7});
  return bitmap;
}

std::string picture(const Bitmap& target) {
  std::ostringstream out;
  for (int y = 0; y < target.Height(); ++y) {
    for (int x = 0; x < target.Width(); ++x) {
      const Color c = target.Pixel(x, y);
      if (x > 0) out << " ";
      if (c.Blue == 7)
        out << c.Red - 1 << "," << c.Green - 1;
      else
        out << ".";
    }
    out << "|";
  }
  return out.str();
}

struct StretchCase {
  const char* what;
  int TargetWidth, TargetHeight, SourceWidth, SourceHeight;
  Rect Dest, Source;  // as (Left, Top, Right, Bottom); Right < Left mirrors
  const char* Expected;
};

const StretchCase kCases[] = {
    {"enlarge 3 to 8: the source pixel under each centre", 10, 1, 3, 1, {1, 0, 9, 1}, {0, 0, 3, 1},
     ". 0,0 0,0 0,0 1,0 1,0 2,0 2,0 2,0 .|"},
    {"enlarge 2 to 11: runs longer than four", 13, 1, 2, 1, {1, 0, 12, 1}, {0, 0, 2, 1},
     ". 0,0 0,0 0,0 0,0 0,0 0,0 1,0 1,0 1,0 1,0 1,0 .|"},
    {"enlarge 2 to 3: a centre on a boundary takes the pixel before it", 5, 1, 2, 1, {1, 0, 4, 1}, {0, 0, 2, 1},
     ". 0,0 0,0 1,0 .|"},
    {"shrink a row 8 to 3: last pixel of each group", 5, 1, 8, 1, {1, 0, 4, 1}, {0, 0, 8, 1}, ". 2,0 4,0 7,0 .|"},
    {"shrink a column 8 to 3: first pixel of each group", 1, 5, 1, 8, {0, 1, 1, 4}, {0, 0, 1, 8},
     ".|0,0|0,3|0,5|.|"},
    {"row shrunk to one pixel by a forward copy: next-to-last", 3, 1, 5, 1, {1, 0, 2, 1}, {0, 0, 5, 1}, ". 3,0 .|"},
    {"row shrunk to one pixel, mirrored: last", 3, 1, 5, 1, {1, 0, 0, 1}, {0, 0, 5, 1}, ". 4,0 .|"},
    {"column shrunk to one pixel: first", 1, 3, 1, 5, {0, 1, 1, 2}, {0, 0, 1, 5}, ".|0,0|.|"},
    {"mirrored destination covers Right + 1 .. Left", 7, 1, 2, 1, {5, 0, 2, 1}, {0, 0, 2, 1}, ". . . 1,0 0,0 0,0 .|"},
    {"mirrored source", 7, 1, 2, 1, {1, 0, 4, 1}, {1, 0, -1, 1}, ". 1,0 1,0 0,0 . . .|"},
    {"mirrored shrink", 7, 1, 7, 1, {5, 0, 2, 1}, {0, 0, 7, 1}, ". . . 6,0 4,0 1,0 .|"},
    {"a roll: destination (7, 0, 3, 1) from (6, 0, 8, 1)", 20, 1, 20, 1, {7, 0, 3, 1}, {6, 0, 8, 1},
     ". . . . 7,0 7,0 6,0 6,0 . . . . . . . . . . . .|"},
    {"upside down and partly outside the target", 6, 5, 3, 2, {-1, 4, 4, 0}, {0, 0, 3, 2},
     ". . . . . .|0,1 1,1 2,1 2,1 . .|0,1 1,1 2,1 2,1 . .|0,0 1,0 2,0 2,0 . .|0,0 1,0 2,0 2,0 . .|"},
    {"one to one", 6, 1, 6, 1, {0, 0, 6, 1}, {0, 0, 6, 1}, "0,0 1,0 2,0 3,0 4,0 5,0|"},
    {"no width copies nothing", 8, 1, 4, 1, {1, 0, 1, 1}, {0, 0, 4, 1}, ". . . . . . . .|"},
};

TEST(StretchCopy, MatchesThePlatform) {
  const PixelFormat formats[] = {PixelFormat::Device32, PixelFormat::Rgb24};
  for (const StretchCase& c : kCases) {
    for (PixelFormat targetFormat : formats) {
      for (PixelFormat sourceFormat : formats) {
        Bitmap target(c.TargetWidth, c.TargetHeight, targetFormat);
        Canvas(target).StretchCopy(c.Dest, Numbered(c.SourceWidth, c.SourceHeight, sourceFormat), c.Source);
        EXPECT_EQ(picture(target), c.Expected) << c.what;
      }
    }
  }
}

// Our rule where the platform's answer is a clipping detail: a destination pixel whose source
// pixel lies outside the source bitmap keeps what it had; no pixel outside is ever read.
TEST(StretchCopy, SourcePartlyOutsideLeavesThosePixelsAlone) {
  Bitmap target(8, 1);
  // A strip reaching past the right edge, as a build-up strip near its end: source 2..7 of a
  // 4-pixel bitmap stretched over 6 pixels one to one.
  Canvas(target).StretchCopy({1, 0, 7, 1}, Numbered(4, 1), {2, 0, 8, 1});
  EXPECT_EQ(picture(target), ". 2,0 3,0 . . . . .|");
  Bitmap shrunk(4, 1);
  // Source -5..6 of a 4-pixel bitmap into 2 pixels: the second takes pixel 6, outside.
  Canvas(shrunk).StretchCopy({1, 0, 3, 1}, Numbered(4, 1), {-5, 0, 7, 1});
  EXPECT_EQ(picture(shrunk), ". 0,0 . .|");
  Bitmap far(4, 4);
  Canvas(far).StretchCopy({0, 0, 4, 4}, Numbered(4, 4), {100, 100, 104, 104});
  EXPECT_EQ(picture(far), ". . . .|. . . .|. . . .|. . . .|");
}

TEST(StretchCopy, ThroughAClipOnlyInsideTheRegion) {
  Bitmap target(6, 2);
  Canvas canvas(target);
  canvas.ClipTo(Region::Rectangle({2, 0, 4, 1}));
  canvas.StretchCopy({0, 0, 6, 2}, Numbered(3, 1), {0, 0, 3, 1});
  EXPECT_EQ(picture(target), ". . 1,0 1,0 . .|. . . . . .|");
}

TEST(StretchCopy, FarCoordinatesDoNotOverflow) {
  Bitmap target(4, 4);
  Canvas(target).StretchCopy({-2000000000, -2000000000, 2000000000, 2000000000}, Numbered(2, 2), {0, 0, 2, 2});
  // The target sits just past the middle of the destination: all of it shows the last pixel.
  EXPECT_EQ(picture(target), "1,1 1,1 1,1 1,1|1,1 1,1 1,1 1,1|1,1 1,1 1,1 1,1|1,1 1,1 1,1 1,1|");
}

}  // namespace
}  // namespace graphics
