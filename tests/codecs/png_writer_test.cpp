/*
 * Saves small bitmaps as PNG files and checks the outcome from outside the writer. The read-back
 * goes through libpng directly and compares decoded pixels, not file bytes. The failure cases are
 * a missing folder, an empty bitmap and a device that takes no data.
 */
#include <png.h>

#include <filesystem>

#include "common/errors.h"
#include "codecs/png_writer.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture_test;
using graphics::Bitmap;
using graphics::PixelFormat;

// Reads a PNG file back as 8-bit RGB with libpng's simple interface.
PixelRows ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  // Set after the header is read and before the buffer is sized: PNG_IMAGE_SIZE counts by this
  // format, 3 bytes a pixel, so 18 bytes for a 3 by 2 picture.
  image.format = PNG_FORMAT_RGB;
  Bytes pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  PixelRows rows(image.height, std::vector<Color>(image.width));
  for (std::size_t y = 0; y < image.height; ++y) {
    for (std::size_t x = 0; x < image.width; ++x) {
      const std::uint8_t* p = pixels.data() + 3 * (y * image.width + x);
      rows[y][x] = Color{p[0], p[1], p[2]};
    }
  }
  return rows;
}

TEST(PngWriter, WritesBothPixelFormatsAsRgb) {
  ASSERT_TRUE(codecs::CanWritePng());
  ScratchFolder folder;
  for (PixelFormat format : {PixelFormat::Device32, PixelFormat::Rgb24}) {
    SCOPED_TRACE(format == PixelFormat::Device32 ? "device" : "24-bit");
    Bitmap bitmap(3, 2, format);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) bitmap.SetPixel(x, y, kSixColours[y][x]);
    }
    // Both passes use the same path, so the second save also has to replace the first one's file.
    const std::string path = folder / "sheet.png";
    codecs::SavePngFile(bitmap, path);
    EXPECT_EQ(ReadPng(path), kSixColours);
  }
}

TEST(PngWriter, ReportsWhatCannotBeWritten) {
  ScratchFolder folder;
  const Bitmap bitmap(4, 4);
  EXPECT_THROW(codecs::SavePngFile(bitmap, folder / "no/such/folder.png"), saver::EFOpenError);
  EXPECT_THROW(codecs::SavePngFile(Bitmap(), folder / "empty.png"), saver::EInvalidGraphic);
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
  // On Linux /dev/full opens normally and fails only when written to, which reaches the error path
  // behind a successful open.
  if (std::filesystem::exists("/dev/full")) {
    try {
      codecs::SavePngFile(bitmap, "/dev/full");
      ADD_FAILURE() << "no error";
    } catch (const saver::EInOutError& error) {
      EXPECT_THAT(error.what(), testing::StartsWith("Cannot write file \"/dev/full\". "));
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }
}

}  // namespace
