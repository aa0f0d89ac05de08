// The date taken and the description a photo carries, from tables of EXIF blocks and XMP
// packets as cameras, phones and photo programs write them; damaged blocks say nothing.

#include "codecs/photo_metadata.h"

#include "codecs/heif_decoder.h"

#include <string>
#include <vector>

#include "tests/support/exif_block.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace test_support;
using picture_test::Bytes;

// Tag numbers used to build the cases. The first two go into the image directory, the third into
// the EXIF directory; a date under kOriginal is preferred to one under kDateTime.
constexpr std::uint16_t kDescription = 0x010E, kDateTime = 0x0132, kOriginal = 0x9003;
// These two hold UTF-16 text, so the cases build them with Utf16Tag instead of AsciiTag.
constexpr std::uint16_t kTitle = 0x9C9B, kComment = 0x9C9C;

// One block and what must be read from it. Image and Exif are the entries of the first directory
// and of the EXIF directory. An empty Date or Description means nothing may be reported, even
// where the tag is present.
struct ExifCase {
  const char* Name;
  std::vector<ExifTag> Image;
  std::vector<ExifTag> Exif;
  // Expected in the EXIF form with colons in the date, whatever the tag uses: 2022-12-24 must come
  // back as 2022:12:24.
  std::string Date;
  std::string Description;  // UTF-8
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Some cases turn on single bytes: 0xE9 alone is not valid UTF-8, so it is read as Latin-1
// and becomes C3 A9, and a lone surrogate becomes U+FFFD, EF BF BD. That last literal is split
// before "b" because b is a hex digit and would otherwise be taken into the \xBD escape.
const std::vector<ExifCase>& ExifCases() {
  static const std::vector<ExifCase> cases = {
      {"the original date wins over the file's date",
       {AsciiTag(kDateTime, "2024:01:02 03:04:05")},
       {AsciiTag(kOriginal, "2023:07:14 18:30:00")},
       "2023:07:14 18:30:00",
       ""},
      {"the file's date without an original", {AsciiTag(kDateTime, "2024:01:02 03:04:05")}, {}, "2024:01:02 03:04:05", ""},
      {"a camera without a clock writes zeros", {AsciiTag(kDateTime, "0000:00:00 00:00:00")}, {}, "", ""},
      {"an unknown date in spaces", {}, {AsciiTag(kOriginal, "    :  :     :  :  ")}, "", ""},
      {"a date written with dashes", {AsciiTag(kDateTime, "2022-12-24 20:00:00")}, {}, "2022:12:24 20:00:00", ""},
      {"the thirteenth month is no date", {AsciiTag(kDateTime, "2022:13:01 00:00:00")}, {}, "", ""},
      {"a description", {AsciiTag(kDescription, "  Grandma's garden\r\nin May ")}, {}, "", "Grandma's garden in May"},
      {"a short description held in the entry", {AsciiTag(kDescription, "Cat")}, {}, "", "Cat"},
      {"a description in Latin-1", {{kDescription, 2, {'C', 'a', 'f', 0xE9, 0}}}, {}, "", "Caf\xC3\xA9"},
      {"a description in UTF-8", {AsciiTag(kDescription, "No\xC3\xABl \xC3\xA0 Z\xC3\xBCrich")}, {}, "",
       "No\xC3\xABl \xC3\xA0 Z\xC3\xBCrich"},
      {"a camera's placeholder", {AsciiTag(kDescription, "OLYMPUS DIGITAL CAMERA         ")}, {}, "", ""},
      {"another placeholder, in another case", {AsciiTag(kDescription, "sony dsc")}, {}, "", ""},
      {"a file number is no description", {AsciiTag(kDescription, "IMG_20230714")}, {}, "", ""},
      {"nothing but punctuation", {AsciiTag(kDescription, " ... ")}, {}, "", ""},
      {"the Windows title after a placeholder",
       {AsciiTag(kDescription, "SONY DSC"), Utf16Tag(kTitle, u"Sunset at \u00C9tretat")},
       {},
       "",
       "Sunset at \xC3\x89tretat"},
      {"the Windows comment without a title", {Utf16Tag(kComment, u"Tante \u00D6 \U0001F382")}, {}, "",
       "Tante \xC3\x96 \xF0\x9F\x8E\x82"},
      {"the description wins over the Windows title",
       {AsciiTag(kDescription, "Harbour"), Utf16Tag(kTitle, u"Other")},
       {},
       "",
       "Harbour"},
      {"an unpaired surrogate", {Utf16Tag(kTitle, std::u16string(u"a") + char16_t(0xD800) + u"b")}, {}, "",
       "a\xEF\xBF\xBD" "b"},
  };
  return cases;
}

// Both fields are compared for each block, so a case about a date also proves that no description
// is made up, and the other way round.
TEST(PhotoMetadata, ReadsEachTagInBothByteOrders) {
  for (const ExifCase& c : ExifCases()) {
    for (const bool bigEndian : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (bigEndian ? ", big-endian" : ", little-endian"));
      const codecs::PhotoMetadata metadata = codecs::ExifMetadata(ExifTiff(c.Image, c.Exif, bigEndian));
      EXPECT_EQ(metadata.DateTaken, c.Date);
      EXPECT_EQ(metadata.Description, c.Description);
    }
  }
}

// Damage of every kind reads as nothing said, and never reads outside the block.
TEST(PhotoMetadata, DamagedBlocksSayNothing) {
  // The block is little-endian, and the offsets below rely on that and on the order of the tags.
  // The header takes 8 bytes, the entry count 2 and each entry 12, so the description's entry
  // starts at 10, the date's at 22 and the pointer to the EXIF directory at 34. Adding or
  // reordering tags here moves the bytes that the damage must hit.
  const Bytes whole = ExifTiff({AsciiTag(kDescription, "A long enough description"),
                                AsciiTag(kDateTime, "2024:01:02 03:04:05")},
                               {AsciiTag(kOriginal, "2023:07:14 18:30:00")}, false);
  // Without this check, a reader that found nothing even in the whole block would pass many of the
  // checks for empty results below.
  ASSERT_EQ(codecs::ExifMetadata(whole).Description, "A long enough description");

  // Applies one change to a fresh copy, so the damages do not add up and the whole block stays
  // intact for the next one.
  auto damaged = [&](auto change) {
    Bytes bytes = whole;
    change(bytes);
    return codecs::ExifMetadata(bytes);
  };
  // Each damaged block starts from its own copy. The moved directory offset reads FF F0, or 65520,
  // far past the end; the cut at 20 bytes falls inside the first entry, which covers bytes 10 to
  // 21.
  const std::vector<std::pair<const char*, Bytes>> blocks = {
      {"no byte order", [&] { Bytes b = whole; b[0] = b[1] = 'X'; return b; }()},
      {"not 42", [&] { Bytes b = whole; b[2] = 43; return b; }()},
      {"the first directory past the end", [&] { Bytes b = whole; b[4] = 0xF0; b[5] = 0xFF; return b; }()},
      {"cut in the directory", Bytes(whole.begin(), whole.begin() + 20)},
      {"cut before the values", Bytes(whole.begin(), whole.end() - 30)},
      {"too short for a header", Bytes(whole.begin(), whole.begin() + 5)},
  };
  for (const auto& [name, bytes] : blocks) {
    SCOPED_TRACE(name);
    const codecs::PhotoMetadata metadata = codecs::ExifMetadata(bytes);
    // A cut may spare some values, so either nothing or the complete text is accepted. A shortened
    // description, or a date of other than 19 characters, fails.
    EXPECT_TRUE(metadata.Description.empty() || metadata.Description == "A long enough description");
    EXPECT_TRUE(metadata.DateTaken.empty() || metadata.DateTaken.size() == 19);
  }
  // A value's offset past the end, and a count larger than the block.
  EXPECT_EQ(damaged([](Bytes& b) { b[8 + 2 + 8] = 0xFF; b[8 + 2 + 9] = 0xFF; }).Description, "");
  // Within an entry the tag and type take 4 bytes, then come the count and the value's offset, 4
  // bytes each. Bytes 14 and 15 are the low half of the count, which becomes 65535; the line
  // before hits the offset at bytes 18 and 19 in the same way.
  EXPECT_EQ(damaged([](Bytes& b) { b[8 + 2 + 4] = 0xFF; b[8 + 2 + 5] = 0xFF; }).Description, "");
  // The EXIF directory pointing at itself's parent is not read twice, nor followed in a loop.
  EXPECT_EQ(damaged([](Bytes& b) { b[8 + 2 + 12 * 2 + 8] = 8; b[8 + 2 + 12 * 2 + 9] = 0; }).DateTaken,
            "2024:01:02 03:04:05");
}

// A piece of XMP text and the description expected from it, in UTF-8 with its character references
// resolved.
struct XmpCase {
  const char* Name;
  std::string Packet;
  std::string Description;
};

// The x-default item must win although another language comes first. Decimal &#233; and
// hexadecimal &#xE9; both give C3 A9, while a reference that lacks its semicolon or its digits is
// kept as text. An item that is never closed gives nothing, not the part that was read.
TEST(PhotoMetadata, ReadsTheXmpDescription) {
  const XmpCase cases[] = {
      {"the default language among several",
       R"(<x:xmpmeta><rdf:RDF><rdf:Description><dc:description><rdf:Alt>)"
       R"(<rdf:li xml:lang="de-DE">Am Strand</rdf:li><rdf:li xml:lang="x-default">On the beach</rdf:li>)"
       R"(</rdf:Alt></dc:description></rdf:Description></rdf:RDF></x:xmpmeta>)",
       "On the beach"},
      {"one item without a language",
       "<dc:description><rdf:Alt><rdf:li>Fish &amp; chips &#233;t&#xE9;</rdf:li></rdf:Alt></dc:description>",
       "Fish & chips \xC3\xA9t\xC3\xA9"},
      {"the attribute form", R"(<rdf:Description rdf:about="" dc:description="Snow &quot;day&quot;"/>)",
       "Snow \"day\""},
      {"a placeholder", "<dc:description><rdf:Alt><rdf:li>OLYMPUS DIGITAL CAMERA</rdf:li></rdf:Alt></dc:description>",
       ""},
      {"an empty item", "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\"/></rdf:Alt></dc:description>", ""},
      {"never closed", "<dc:description><rdf:Alt><rdf:li>Cut off", ""},
      {"a broken reference stays as written", "<dc:description>Tom &amp Jerry &#xZZ;</dc:description>",
       "Tom &amp Jerry &#xZZ;"},
      {"no description", "<dc:title><rdf:Alt><rdf:li>A title</rdf:li></rdf:Alt></dc:title>", ""},
  };
  for (const XmpCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(codecs::XmpDescription(c.Packet), c.Description);
  }
}

TEST(PhotoMetadata, ReadsAJpegFilesBlocks) {
  const Bytes jpeg = picture_test::Fixture("quad.jpg");
  // The description is a placeholder but the date is real, so the two fields have to come from
  // different blocks.
  const Bytes exif =
      ExifBlock(ExifTiff({AsciiTag(kDescription, "SONY DSC")}, {AsciiTag(kOriginal, "2021:05:06 07:08:09")}, true));
  const Bytes xmp = XmpBlock("<dc:description><rdf:Alt><rdf:li>Our first flat</rdf:li></rdf:Alt></dc:description>");
  // EXIF's placeholder gives way to the XMP description, in either order of the blocks.
  for (const auto& blocks : {std::vector<Bytes>{exif, xmp}, std::vector<Bytes>{xmp, exif}}) {
    // The date is taken from EXIF and the description from XMP: rejecting the placeholder must not
    // discard the rest of its block.
    const codecs::PhotoMetadata metadata =
        codecs::ReadPhotoMetadata(codecs::PictureFormat::Jpeg, WithApp1Blocks(jpeg, blocks));
    EXPECT_EQ(metadata.DateTaken, "2021:05:06 07:08:09");
    EXPECT_EQ(metadata.Description, "Our first flat");
  }
  // With a real description in EXIF the XMP text loses, which shows that XMP is only the fallback.
  const Bytes described = ExifBlock(ExifTiff({AsciiTag(kDescription, "Our street")}, {}, false));
  EXPECT_EQ(codecs::ReadPhotoMetadata(codecs::PictureFormat::Jpeg, WithApp1Blocks(jpeg, {described, xmp})).Description,
            "Our street");
  EXPECT_EQ(codecs::ReadPhotoMetadata(codecs::PictureFormat::Jpeg, jpeg).Description, "");
  // A block whose length runs past the file's end ends the reading.
  Bytes cut = WithApp1Blocks(jpeg, {described});
  // Only the file gets shorter; the length written in the block's header stays as it was.
  cut.resize(30);
  EXPECT_EQ(codecs::ReadPhotoMetadata(codecs::PictureFormat::Jpeg, cut).Description, "");
}

TEST(PhotoMetadata, ReadsAWebpFilesChunks) {
  // Builds one RIFF chunk: a four-letter name, the data's size as 32 little-endian bits, then the
  // data.
  auto chunk = [](const char* name, const Bytes& data) {
    Bytes bytes(name, name + 4);
    const std::uint32_t size = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    // Chunks are padded to an even length, and the size field does not count the pad byte. The
    // 9-byte VP8X chunk below thus takes 4 + 4 + 9 + 1 = 18 bytes, and a reader that ignores the
    // padding would look for the EXIF chunk one byte too early.
    if (data.size() % 2) bytes.push_back(0);
    return bytes;
  };
  const Bytes tiff = ExifTiff({AsciiTag(kDateTime, "2020:02:29 12:00:00"), AsciiTag(kDescription, "Leap day")}, {}, false);
  // The chunk may hold the bare TIFF data or the same data as ExifBlock wraps it; both must read
  // alike.
  for (const Bytes& exif : {tiff, ExifBlock(tiff)}) {
    Bytes body = {'W', 'E', 'B', 'P'};
    for (const Bytes& part : {chunk("VP8X", Bytes(9, 0)), chunk("EXIF", exif)})
      body.insert(body.end(), part.begin(), part.end());
    Bytes file = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows it, so it includes the four letters WEBP but not the first
    // 8 bytes of the file.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(body.size() >> (8 * i)));
    file.insert(file.end(), body.begin(), body.end());
    const codecs::PhotoMetadata metadata = codecs::ReadPhotoMetadata(codecs::PictureFormat::Webp, file);
    EXPECT_EQ(metadata.DateTaken, "2020:02:29 12:00:00");
    EXPECT_EQ(metadata.Description, "Leap day");
  }
}

// dated.heic: heif-enc's picture of a JPEG file whose EXIF block gives a date and a description.
TEST(PhotoMetadata, ReadsAHeicFilesExifItem) {
  const codecs::PhotoMetadata metadata = codecs::HeifMetadata(picture_test::Fixture("dated.heic"));
  EXPECT_EQ(metadata.DateTaken, "2022:06:01 09:10:11");
  EXPECT_EQ(metadata.Description, "Heic harbour");
  Bytes damaged = picture_test::Fixture("dated.heic");
  // Half a file must give an empty result; an exception from the reader would fail the test as
  // well.
  damaged.resize(damaged.size() / 2);
  EXPECT_EQ(codecs::HeifMetadata(damaged).DateTaken, "");
}

TEST(PhotoMetadata, ALongDescriptionIsCutAtACharacter) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\xC3\xA9";  // 400 bytes
  const std::string clean = codecs::CleanDescription(text);
  EXPECT_LE(clean.size(), 300u);
  // Each character here takes two bytes, so an odd size would mean that the cut had split one.
  EXPECT_EQ(clean.size() % 2, 0u);
}

}  // namespace
