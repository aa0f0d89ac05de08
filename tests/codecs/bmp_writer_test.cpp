/*
 * Encodes the six-colour picture and checks it in two ways: by decoding it again with
 * codecs::DecodeBmp, and by comparing its bytes with a fixture, which would catch an error that
 * encoder and decoder share. The last test covers failures to open, encode and write, each with
 * its own exception type.
 */
#include <filesystem>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture_test;
using graphics::Bitmap;
using graphics::PixelFormat;

Bitmap SixColourBitmap(PixelFormat format) {
  Bitmap bitmap(3, 2, format);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) bitmap.SetPixel(x, y, kSixColours[y][x]);
  }
  return bitmap;
}

TEST(BmpWriter, RoundTripsBothPixelFormats) {
  for (PixelFormat format : {PixelFormat::Device32, PixelFormat::Rgb24}) {
    SCOPED_TRACE(format == PixelFormat::Device32 ? "device" : "24-bit");
    EXPECT_TRUE(PixelsAre(codecs::DecodeBmp(codecs::EncodeBmp(SixColourBitmap(format))), kSixColours));
  }
}

// The layout an independent writer produces: 24 bits, bottom-up, rows padded to 4 bytes.
TEST(BmpWriter, WritesTheSameLayoutAsOtherWriters) {
  const Bytes ours = codecs::EncodeBmp(SixColourBitmap(PixelFormat::Device32));
  const Bytes theirs = Fixture("rgb24.bmp");
  ASSERT_EQ(ours.size(), theirs.size());
  // 14 bytes of file header and 40 of info header.
  const std::size_t pixelOffset = 54;
  EXPECT_EQ(Bytes(ours.begin(), ours.begin() + 2), Bytes(theirs.begin(), theirs.begin() + 2));
  // Bytes 2 to 9 and 30 to 53 are left out of the comparison; they include fields such as the
  // resolution, where writers may differ.
  EXPECT_EQ(Bytes(ours.begin() + 10, ours.begin() + 30), Bytes(theirs.begin() + 10, theirs.begin() + 30))
      << "offset, header size, width, height, planes, bits per pixel";
  EXPECT_EQ(Bytes(ours.begin() + pixelOffset, ours.end()), Bytes(theirs.begin() + pixelOffset, theirs.end()));
}

TEST(BmpWriter, SavesAFileThatReadsBack) {
  ScratchFolder folder;
  const std::string path = folder / "saved.bmp";
  codecs::SaveBmpFile(SixColourBitmap(PixelFormat::Rgb24), path);
  EXPECT_TRUE(PixelsAre(codecs::DecodeBmp(ReadBytes(path)), kSixColours));
}

TEST(BmpWriter, ReportsWhatCannotBeWritten) {
  ScratchFolder folder;
  const Bitmap bitmap = SixColourBitmap(PixelFormat::Device32);
  const std::string inMissingFolder = folder / "no/such/folder.bmp";
  try {
    codecs::SaveBmpFile(bitmap, inMissingFolder);
    ADD_FAILURE() << "no error";
  } catch (const saver::EFOpenError& error) {
    // Only the start is compared; the text after it is left open.
    EXPECT_THAT(error.what(), testing::StartsWith("Cannot create file \"" + inMissingFolder + "\". "));
  }

  EXPECT_THROW(codecs::EncodeBmp(Bitmap()), saver::EInvalidGraphic);

  // A device that takes no data: the write fails, the device itself is left alone.
  if (std::filesystem::exists("/dev/full")) {
    // On Linux this device opens normally and fails each write as if the disk were full, which
    // reaches the write error rather than the open error above. Systems without it skip the check.
    try {
      codecs::SaveBmpFile(bitmap, "/dev/full");
      ADD_FAILURE() << "no error";
    } catch (const saver::EInOutError& error) {
      EXPECT_THAT(error.what(), testing::StartsWith("Cannot write file \"/dev/full\". "));
      EXPECT_NE(error.ErrorCode(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }
}

}  // namespace
