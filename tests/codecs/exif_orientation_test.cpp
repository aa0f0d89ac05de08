// Pictures stored on their side with an EXIF orientation come out of the picture loader
// upright, also when they are decoded smaller for the screen; others exactly as stored.

#include "codecs/exif_orientation.h"

#include <string>

#include "codecs/picture.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/exif_block.h"

namespace {

using namespace picture_test;
using codecs::Orientation;

// quad_wide.jpg is 32 x 16: red, green above; blue, white below. Where each stored corner
// colour is seen upright, as top-left, top-right, bottom-left, bottom-right.
struct OrientationCase {
  int Value;
  int Width, Height;
  Color TopLeft, TopRight, BottomLeft, BottomRight;
};

const OrientationCase kOrientations[] = {
    {1, 32, 16, kRed, kGreen, kBlue, kWhite},
    {2, 32, 16, kGreen, kRed, kWhite, kBlue},
    {3, 32, 16, kWhite, kBlue, kGreen, kRed},
    {4, 32, 16, kBlue, kWhite, kRed, kGreen},
    {5, 16, 32, kRed, kBlue, kGreen, kWhite},
    {6, 16, 32, kBlue, kRed, kWhite, kGreen},
    {7, 16, 32, kWhite, kGreen, kBlue, kRed},
    {8, 16, 32, kGreen, kWhite, kRed, kBlue},
};

bool Near(Color a, Color b) {
  auto close = [](int x, int y) { return x - y < 24 && y - x < 24; };
  return close(a.Red, b.Red) && close(a.Green, b.Green) && close(a.Blue, b.Blue);
}

void ExpectCorners(const graphics::Bitmap& picture, const OrientationCase& c) {
  const int w = picture.Width(), h = picture.Height();
  EXPECT_TRUE(Near(picture.Pixel(1, 1), c.TopLeft));
  EXPECT_TRUE(Near(picture.Pixel(w - 2, 1), c.TopRight));
  EXPECT_TRUE(Near(picture.Pixel(1, h - 2), c.BottomLeft));
  EXPECT_TRUE(Near(picture.Pixel(w - 2, h - 2), c.BottomRight));
}

TEST(ExifOrientation, EachOfTheEightComesOutUpright) {
  ScratchFolder folder;
  const Bytes stored = Fixture("quad_wide.jpg");
  for (const OrientationCase& c : kOrientations) {
    for (const bool bigEndian : {false, true}) {
      SCOPED_TRACE("orientation " + std::to_string(c.Value) + (bigEndian ? ", big-endian" : ", little-endian"));
      const Bytes file = test_support::WithExifOrientation(stored, c.Value, bigEndian);
      EXPECT_EQ(codecs::JpegOrientation(file), static_cast<Orientation>(c.Value));
      codecs::Picture picture;
      picture.LoadFromFile(folder.Write("photo.jpg", file));
      ASSERT_EQ(picture.Width(), c.Width);
      ASSERT_EQ(picture.Height(), c.Height);
      ExpectCorners(*picture.Graphic(), c);
    }
  }
}

// The screen asks for the picture fitted into 8 x 16: a picture turned on its side fills it at
// 8 x 16 (decoded at half size), where the stored shape would have given 8 x 4.
TEST(ExifOrientation, AReducedDecodeIsMadeForTheUprightShape) {
  const Bytes stored = Fixture("quad_wide.jpg");
  const graphics::StretchTarget screen{8, 16, true};
  for (const int value : {5, 6, 7, 8}) {
    SCOPED_TRACE("orientation " + std::to_string(value));
    const graphics::Bitmap shown =
        codecs::DecodePictureFile("photo.jpg", test_support::WithExifOrientation(stored, value), screen);
    EXPECT_EQ(shown.Width(), 8);
    EXPECT_EQ(shown.Height(), 16);
    ExpectCorners(shown, kOrientations[value - 1]);
  }
}

// Damaged or unusual EXIF data never refuses the picture: it is shown as stored.
TEST(ExifOrientation, AnythingButAWellFormedTagMeansUpright) {
  const Bytes stored = Fixture("quad_wide.jpg");
  const Bytes tagged = test_support::WithExifOrientation(stored, 6);
  const std::size_t tiff = 2 + 4 + 6;        // start marker, APP1 header, "Exif\0\0"
  const std::size_t entry = tiff + 8 + 2 + 12;  // the second entry of the first directory
  struct Damage {
    const char* Name;
    std::size_t At;
    std::uint8_t Value;
  };
  const Damage damages[] = {
      {"value 9", entry + 8, 9},
      {"value 0", entry + 8, 0},
      {"type LONG", entry + 2, 4},
      {"two values", entry + 4, 2},
      {"unknown byte order", tiff, 'X'},
      {"directory beyond the block", tiff + 5, 0x40},
      {"no entries", tiff + 8, 0},
      {"segment length beyond the file", 4, 0xFF},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    Bytes file = tagged;
    file[damage.At] = damage.Value;
    EXPECT_EQ(codecs::JpegOrientation(file), Orientation::Upright);
  }
  EXPECT_EQ(codecs::JpegOrientation(Bytes(tagged.begin(), tagged.begin() + 30)), Orientation::Upright);
  EXPECT_EQ(codecs::JpegOrientation(stored), Orientation::Upright);
  EXPECT_EQ(codecs::JpegOrientation(Fixture("rgb24.bmp")), Orientation::Upright);
}

TEST(ExifOrientation, ABitmapIsNeverTurned) {
  const graphics::Bitmap bitmap = codecs::DecodePictureFile("a.bmp", Fixture("rgb24.bmp"));
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 2);
}

}  // namespace
