/*
 * Checks the table of picture formats from two sides: looking up a row by file extension, and
 * building the names and file patterns shown to users from the rows that a predicate selects.
 */
#include "codecs/picture_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using codecs::PictureFormat;
using codecs::PictureFormatRow;

TEST(PictureFormats, AnExtensionNamesItsFormatInAnyCase) {
  const struct {
    const char* Extension;
    PictureFormat Format;
    bool Shown;
  } kCases[] = {
      {".jpg", PictureFormat::Jpeg, true},   {".JPEG", PictureFormat::Jpeg, true},
      {".Bmp", PictureFormat::Bmp, true},    {".png", PictureFormat::Png, false},
      {".HEIC", PictureFormat::Heif, false}, {".heif", PictureFormat::Heif, false},
      {".WebP", PictureFormat::Webp, false},
  };
  for (const auto& c : kCases) {
    const PictureFormatRow* row = codecs::PictureFormatOfExtension(c.Extension);
    // Stops the test on a missing row, since the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << c.Extension;
    EXPECT_EQ(row->Format, c.Format) << c.Extension;
    EXPECT_EQ(row->ShownByScreensaver, c.Shown) << c.Extension;
  }
  // The dot is required and the whole text must match, so "jpg" and ".jpg.txt" find nothing.
  for (const char* other : {"", ".", ".gif", ".tif", "jpg", ".jpg.txt"}) {
    EXPECT_EQ(codecs::PictureFormatOfExtension(other), nullptr) << other;
  }
}

// The user's texts are made from the rows they are asked about, each format once.
TEST(PictureFormats, TextsNameTheChosenFormatsOnce) {
  // Selects JPEG and BMP only, the rows marked as shown in the table above.
  const auto shown = [](const PictureFormatRow& row) { return row.ShownByScreensaver; };
  EXPECT_EQ(codecs::PictureFormatNames(shown, " or "), "JPEG or BMP");
  EXPECT_EQ(codecs::PictureFormatNamesWithExtensions(shown, " and "), "JPEG (.jpg, .jpeg) and BMP (.bmp)");
  EXPECT_EQ(codecs::PictureFilePattern(shown), "*.jpg;*.jpeg;*.bmp");

  EXPECT_EQ(codecs::PictureFormatNames(codecs::EveryPictureFormat, ", "), "JPEG, BMP, PNG, HEIC, WebP");
  // The given separator stands only before the last name; commas join the earlier ones. A format
  // with two extensions still appears once, with both in its brackets.
  EXPECT_EQ(codecs::PictureFormatNamesWithExtensions(codecs::EveryPictureFormat, " and "),
            "JPEG (.jpg, .jpeg), BMP (.bmp), PNG (.png), HEIC (.heic, .heif) and WebP (.webp)");
  EXPECT_EQ(codecs::PictureFilePattern(codecs::EveryPictureFormat), "*.jpg;*.jpeg;*.bmp;*.png;*.heic;*.heif;*.webp");
}

// Every build has every decoder, so the texts offer every format.
TEST(PictureFormats, ThisBuildReadsEveryFormat) {
  EXPECT_EQ(codecs::PictureFormatNames(codecs::ReadByThisBuild, ", "), "JPEG, BMP, PNG, HEIC, WebP");
}

}  // namespace
