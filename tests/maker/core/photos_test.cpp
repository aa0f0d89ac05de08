// Photos as cameras and phones store them: JPEG pictures stored on their side are carried
// upright (turned losslessly where the blocks allow), HEIC and WebP photos as JPEG.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "maker/core/carried_pictures.h"
#include "container/reader.h"
#include "container/writer.h"
#include "codecs/exif_orientation.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/jpeg_turning.h"
#include "maker/core/maker_error.h"
#include "tests/maker/core/maker_fixture.h"
#include "maker/core/maker_options.h"
#include "maker/core/saver_builder.h"
#include "maker/core/saver_listing.h"
#include "tests/support/exif_block.h"

namespace {

using namespace maker_test;
using Bytes = std::vector<std::uint8_t>;
using graphics::Color;

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kWhite{255, 255, 255};

// A picture whose four quadrants have four colours: red, green above; blue, white below.
graphics::Bitmap Quadrants(int width, int height) {
  graphics::Bitmap bitmap(width, height);
  graphics::Canvas canvas(bitmap);
  canvas.Fill({0, 0, width / 2, height / 2}, kRed);
  canvas.Fill({width / 2, 0, width, height / 2}, kGreen);
  canvas.Fill({0, height / 2, width / 2, height}, kBlue);
  canvas.Fill({width / 2, height / 2, width, height}, kWhite);
  return bitmap;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string FromBytes(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Fixture(const std::string& name) { return (fs::path(SAVER_MAKER_TEST_DATA) / name).string(); }

bool Near(Color a, Color b) {
  auto close = [](int x, int y) { return x - y < 40 && y - x < 40; };
  return close(a.Red, b.Red) && close(a.Green, b.Green) && close(a.Blue, b.Blue);
}

struct Corners {
  Color TopLeft, TopRight, BottomLeft, BottomRight;
};

// The corners' colours, a few pixels in, away from the blurred quadrant edges.
void ExpectCorners(const graphics::Bitmap& picture, const Corners& expected) {
  const int w = picture.Width(), h = picture.Height();
  EXPECT_TRUE(Near(picture.Pixel(2, 2), expected.TopLeft));
  EXPECT_TRUE(Near(picture.Pixel(w - 3, 2), expected.TopRight));
  EXPECT_TRUE(Near(picture.Pixel(2, h - 3), expected.BottomLeft));
  EXPECT_TRUE(Near(picture.Pixel(w - 3, h - 3), expected.BottomRight));
}

class Photos : public MakerFolder {
 protected:
  maker::CarriedPicture Prepare(const std::string& path, std::optional<maker::FitSize> fit = std::nullopt) {
    maker::PictureOptions options;
    options.Fit = fit;
    auto pictures = maker::PreparePictures({path}, options, {}, nullptr);
    EXPECT_EQ(pictures.size(), 1u);
    return std::move(pictures.at(0));
  }

  // Saves the quadrant picture as stored by a camera that writes the orientation.
  std::string SaveStored(const std::string& name, int width, int height, int orientation) {
    const Bytes plain = codecs::EncodeJpeg(Quadrants(width, height), 95);
    WriteBytes(Photo(name), FromBytes(test_support::WithExifOrientation(plain, orientation)));
    return Photo(name);
  }
};

struct OrientationCase {
  int Value;
  Corners Upright;  // where the stored quadrants are seen
};

const OrientationCase kOrientations[] = {
    {1, {kRed, kGreen, kBlue, kWhite}},   {2, {kGreen, kRed, kWhite, kBlue}},
    {3, {kWhite, kBlue, kGreen, kRed}},   {4, {kBlue, kWhite, kRed, kGreen}},
    {5, {kRed, kBlue, kGreen, kWhite}},   {6, {kBlue, kRed, kWhite, kGreen}},
    {7, {kWhite, kGreen, kBlue, kRed}},   {8, {kGreen, kWhite, kRed, kBlue}},
};

// Stored 64 x 32, whole blocks: turned without encoding anew; 60 x 36 leaves partial blocks at
// the edges, which the lossless turn would trim: encoded anew instead, except for the mirror
// along the main diagonal, which keeps every block whole. Beyond the fit: scaled
// and encoded anew. Every carried file is upright and tells no program to turn it again.
TEST_F(Photos, EveryOrientationIsCarriedUpright) {
  struct Shape {
    int Width, Height;
    std::optional<maker::FitSize> Fit;
    bool Reencoded;
    int CarriedLong, CarriedShort;
  };
  const Shape shapes[] = {
      {64, 32, std::nullopt, false, 64, 32},
      {60, 36, std::nullopt, true, 60, 36},
      {64, 32, maker::FitSize{40, 40}, true, 40, 20},
  };
  for (const Shape& shape : shapes) {
    for (const OrientationCase& c : kOrientations) {
      SCOPED_TRACE(std::to_string(shape.Width) + "x" + std::to_string(shape.Height) + ", orientation " +
                   std::to_string(c.Value));
      const maker::CarriedPicture carried = Prepare(SaveStored("photo.jpg", shape.Width, shape.Height, c.Value), shape.Fit);
      const bool turned = codecs::SwapsAxes(static_cast<codecs::Orientation>(c.Value));
      EXPECT_EQ(carried.Width, turned ? shape.CarriedShort : shape.CarriedLong);
      EXPECT_EQ(carried.Height, turned ? shape.CarriedLong : shape.CarriedShort);
      EXPECT_EQ(carried.Reencoded, shape.Fit.has_value() || (c.Value != 1 && c.Value != 5 && shape.Reencoded));
      EXPECT_EQ(carried.Turned, !carried.Reencoded && c.Value != 1);
      EXPECT_EQ(carried.Name, "photo.jpg");
      EXPECT_EQ(codecs::JpegOrientation(carried.Bytes), codecs::Orientation::Upright);
      const graphics::Bitmap shown = codecs::DecodeJpeg(carried.Bytes);
      ASSERT_EQ(shown.Width(), carried.Width);
      ASSERT_EQ(shown.Height(), carried.Height);
      ExpectCorners(shown, c.Upright);
    }
  }
}

TEST_F(Photos, APictureWithoutTheTagIsCarriedByteForByte) {
  const Bytes plain = codecs::EncodeJpeg(Quadrants(60, 36), 90);
  WriteBytes(Photo("plain.jpg"), FromBytes(plain));
  EXPECT_EQ(Prepare(Photo("plain.jpg")).Bytes, plain);
}

struct FormatCase {
  const char* Fixture;
  int Width, Height;
  Corners Upright;
  int FittedWidth, FittedHeight;  // in 16 x 16
};

// HEIC (a file of one image; one of two, whose primary image is the first; one turned by its
// rotation property either way) and WebP.
TEST_F(Photos, PhoneFormatsAreCarriedAsJpegUprightAndFitted) {
  const Corners stored{kRed, kGreen, kBlue, kWhite};
  const FormatCase formats[] = {
      {"quad.heic", 32, 16, stored, 16, 8},
      {"two_images.heic", 32, 16, stored, 16, 8},
      {"quad_irot1.heic", 16, 32, kOrientations[8 - 1].Upright, 8, 16},  // a quarter turn anticlockwise
      {"quad_irot3.heic", 16, 32, kOrientations[6 - 1].Upright, 8, 16},  // a quarter turn clockwise
      {"quad.webp", 32, 16, stored, 16, 8},
  };
  for (const FormatCase& format : formats) {
    SCOPED_TRACE(format.Fixture);
    const maker::CarriedPicture carried = Prepare(Fixture(format.Fixture));
    EXPECT_TRUE(carried.Reencoded);
    EXPECT_EQ(fs::path(carried.Name).extension(), ".jpg");
    const graphics::Bitmap shown = codecs::DecodeJpeg(carried.Bytes);
    EXPECT_EQ(shown.Width(), format.Width);
    EXPECT_EQ(shown.Height(), format.Height);
    ExpectCorners(shown, format.Upright);
    const maker::CarriedPicture fitted = Prepare(Fixture(format.Fixture), maker::FitSize{16, 16});
    EXPECT_EQ(fitted.Width, format.FittedWidth);
    EXPECT_EQ(fitted.Height, format.FittedHeight);
  }
}

// A damaged photo names the file and the reason, and nothing is carried.
TEST_F(Photos, DamagedPhotosAreRefusedByNameAndReason) {
  const std::string heic = ReadBytes(Fixture("quad.heic"));
  const std::string webp = ReadBytes(Fixture("quad.webp"));
  struct ErrorCase {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  };
  const ErrorCase errors[] = {
      {"cut.heic", heic.substr(0, heic.size() / 2), "Invalid HEIC picture"},
      {"text.heic", "not a picture at all", "Invalid HEIC picture"},
      {"empty.heif", "", "Invalid HEIC picture"},
      // A grid of tiles stating 28009 x 28005 pixels behind a primary image of 32 x 16 (found
      // by fuzzing): refused before libheif allocates it.
      {"huge_grid.heic", ReadBytes(Fixture("huge_grid.heic")),
       "Invalid HEIC picture: Memory allocation error: Security limit exceeded"},
      {"cut.webp", webp.substr(0, webp.size() - 10), "Invalid WebP picture"},
      {"text.webp", "RIFF\x10\x00\x00\x00WEBPVP8 nonsense", "Invalid WebP picture"},
  };
  for (const ErrorCase& error : errors) {
    SCOPED_TRACE(error.Name);
    WriteBytes(Photo(error.Name), error.Bytes);
    try {
      maker::PreparePictures({Photo(error.Name)}, {}, {}, nullptr);
      ADD_FAILURE() << "accepted";
    } catch (const maker::EMakerError& refused) {
      const std::string message = refused.what();
      EXPECT_NE(message.find("nothing was written"), std::string::npos) << message;
      EXPECT_NE(message.find(Photo(error.Name) + ": " + error.Reason), std::string::npos) << message;
    }
  }
}

// What the screensaver carries of a phone folder: the photo stored on its side turned (and
// its tag gone), the WebP photo as JPEG; the listing gives each picture's size as shown.
TEST_F(Photos, AScreensaverOfPhonePhotosCarriesThemUpright) {
  SaveStored("1.jpg", 64, 32, 8);
  fs::copy_file(Fixture("quad.webp"), Photo("2.webp"));
  maker::BuildRequest options =
      maker::ParseMakerCommandLine({"build", In("photos"), "--title", "Phone", "--scr-only", "--out",
                                    In("out/Phone.scr"), "--screensaver-program", In("Saver.scr")},
                                   "")
          .Build;
  maker::BuildScreensaver(options, nullptr);

  auto container = container::ReadContainerTrailer(In("out/Phone.scr"));
  ASSERT_TRUE(container.has_value());
  std::map<std::string, graphics::Bitmap> carried;
  for (int i = 0; i < container->EntryCount; ++i) {
    const container::EntryHeader header = container::ReadEntryHeader(container->File);
    container::CopyEntryData(container->File, header.DataSize, In(header.Name));
    if (fs::path(header.Name).extension() != ".jpg") continue;
    const Bytes bytes = ToBytes(ReadBytes(In(header.Name)));
    EXPECT_EQ(codecs::JpegOrientation(bytes), codecs::Orientation::Upright) << header.Name;
    carried[header.Name] = codecs::DecodeJpeg(bytes);
  }
  container->File.Close();
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried["1.jpg"].Width(), 32);
  EXPECT_EQ(carried["1.jpg"].Height(), 64);
  ExpectCorners(carried["1.jpg"], kOrientations[8 - 1].Upright);
  EXPECT_EQ(carried["2.jpg"].Width(), 32);

  std::ostringstream listing;
  maker::ListCarriedFiles(In("out/Phone.scr"), listing);
  EXPECT_NE(listing.str().find("1.jpg  (32 x 64)"), std::string::npos) << listing.str();
  EXPECT_NE(listing.str().find("2.jpg  (32 x 16)"), std::string::npos) << listing.str();
}

// A listing reads only the start of each photograph for its size; where a camera's blocks push
// the size further than that, it reads the whole photograph.
TEST_F(Photos, TheListingFindsThePictureSizeBehindLongHeaders) {
  const Bytes tagged = test_support::WithExifOrientation(codecs::EncodeJpeg(Quadrants(64, 32), 90), 6);
  // Behind the start and the EXIF block, two comments of 65,533 bytes.
  const std::size_t exifEnd = 4 + (std::size_t{tagged[4]} << 8 | tagged[5]);
  ASSERT_EQ(tagged[3], 0xE1);
  Bytes longHeaders(tagged.begin(), tagged.begin() + static_cast<std::ptrdiff_t>(exifEnd));
  for (int k = 0; k < 2; ++k) {
    longHeaders.insert(longHeaders.end(), {0xFF, 0xFE, 0xFF, 0xFF});
    longHeaders.insert(longHeaders.end(), 65533, 'x');
  }
  longHeaders.insert(longHeaders.end(), tagged.begin() + static_cast<std::ptrdiff_t>(exifEnd), tagged.end());
  WriteBytes(Photo("short.jpg"), FromBytes(tagged));
  WriteBytes(Photo("long.jpg"), FromBytes(longHeaders));
  container::AppendContainer(In("Saver.scr"), In("out/Packed.scr"),
                             {{"1.jpg", Photo("short.jpg")}, {"2.jpg", Photo("long.jpg")}});

  std::ostringstream listing;
  maker::ListCarriedFiles(In("out/Packed.scr"), listing);
  EXPECT_NE(listing.str().find("1.jpg  (32 x 64)"), std::string::npos) << listing.str();
  EXPECT_NE(listing.str().find("2.jpg  (32 x 64)"), std::string::npos) << listing.str();
}

// A picture packed by other means, still stored on its side with the tag, is listed upright.
TEST(JpegSizeAsShown, CountsTheOrientation) {
  const Bytes plain = codecs::EncodeJpeg(Quadrants(64, 32), 90);
  EXPECT_EQ(codecs::JpegSizeAsShown(test_support::WithExifOrientation(plain, 6))->Width, 32);
  EXPECT_EQ(codecs::JpegSizeAsShown(test_support::WithExifOrientation(plain, 3))->Width, 64);
  EXPECT_FALSE(codecs::JpegSizeAsShown(ToBytes("not a picture")).has_value());
}

}  // namespace
