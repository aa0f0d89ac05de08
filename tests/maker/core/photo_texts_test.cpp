// The texts the maker's window shows for a photo: its own description and date, and the caption
// the show will write.

#include "maker/core/photo_texts.h"

#include <gtest/gtest.h>

#include "tests/maker/core/maker_fixture.h"
#include "tests/support/exif_block.h"

namespace {

using namespace maker_test;
using namespace test_support;

// Checks the two steps behind a photo's caption: ReadPhotoTexts takes the description and date out
// of the file, and CaptionShown chooses between that description and the caption typed into the
// record.
class PhotoTextsTest : public MakerFolder {};

TEST_F(PhotoTextsTest, ThePhotosOwnTextsStandWhereNothingIsTyped) {
  SaveJpeg(Photo("plain.jpg"), Filled(8, 8, {1, 2, 3}));
  const std::string plain = ReadBytes(Photo("plain.jpg"));
  // Puts an EXIF block into an otherwise plain JPEG; tag 0x010E must come back as the description
  // and 0x9003 as the date, its colons unchanged.
  const std::vector<std::uint8_t> described = WithApp1Blocks(
      std::vector<std::uint8_t>(plain.begin(), plain.end()),
      {ExifBlock(ExifTiff({AsciiTag(0x010E, "Lighthouse")}, {AsciiTag(0x9003, "2018:04:05 06:07:08")}, true))});
  WriteBytes(Photo("described.jpg"), std::string(described.begin(), described.end()));

  const maker::PhotoTexts texts = maker::ReadPhotoTexts(Photo("described.jpg"));
  EXPECT_EQ(texts.DateTaken, "2018:04:05 06:07:08");
  EXPECT_EQ(texts.Description, "Lighthouse");
  // A new record has no caption, so the photo's own text shows until one is typed.
  maker::PictureRecord record;
  EXPECT_EQ(maker::CaptionShown(record, texts), "Lighthouse");
  record.Caption = "Our lighthouse";
  EXPECT_EQ(maker::CaptionShown(record, texts), "Our lighthouse");

  // Without EXIF data, or without a file at all, the texts are empty and nothing is thrown.
  EXPECT_EQ(maker::ReadPhotoTexts(Photo("plain.jpg")).Description, "");
  EXPECT_EQ(maker::ReadPhotoTexts(Photo("missing.jpg")).DateTaken, "");
  EXPECT_EQ(maker::ReadPhotoTexts(Photo("notes.txt")).DateTaken, "");
}

}  // namespace
