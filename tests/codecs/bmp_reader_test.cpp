/*
 * Decodes small pictures with codecs::DecodeBmp and compares the result with expected rows, top
 * row first. One table stores much the same 3 x 2 picture in many header, depth and row-order
 * variants; a second damages a valid file and expects saver::EInvalidGraphic with a given text.
 * Both tables hold functions, so a file is built or damaged only while its test runs. FileRows
 * lists the rows in file order, which for a positive height means the bottom row first.
 */
#include <climits>
#include <functional>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture_test;
using codecs::DecodeBmp;

// Two colours for the 1-bit fixture: top row red, blue, blue; bottom row blue, red, red.
const PixelRows kTwoColours = {{kRed, kBlue, kBlue}, {kBlue, kRed, kRed}};
// The six colours through 5 bits a channel (128, 64, 32 stored as 16, 8, 4 of 31), and with
// 6 bits for green (64 stored as 16 of 63).
const PixelRows kSixColoursIn555 = {{kRed, kGreen, kBlue}, {kWhite, kBlack, Color{132, 66, 33}}};
// Back in 0 to 255 and rounded, 16 of 31 is 132, 8 of 31 is 66 and 4 of 31 is 33; green's 16 of 63
// is 65, the one value that differs from the 5-bit table.
const PixelRows kSixColoursIn565 = {{kRed, kGreen, kBlue}, {kWhite, kBlack, Color{132, 65, 33}}};

// 2-byte pixels: xRRRRRGGGGGBBBBB, or RRRRRGGGGGGBBBBB with 5-6-5 masks.
Bytes Row16(std::initializer_list<std::uint16_t> pixels) {
  Bytes row;
  for (std::uint16_t pixel : pixels) {
    // Low byte first, as BMP stores its numbers. Three pixels give 6 bytes; the padding to a
    // multiple of 4 is not added here.
    row.push_back(static_cast<std::uint8_t>(pixel));
    row.push_back(static_cast<std::uint8_t>(pixel >> 8));
  }
  return row;
}

struct ReadCase {
  const char* Name;
  std::function<Bytes()> File;
  const PixelRows* Expected;
};

const ReadCase kReadCases[] = {
    // Files from an independent writer.
    {"24-bit", [] { return Fixture("rgb24.bmp"); }, &kSixColours},
    {"24-bit with V5 header", [] { return Fixture("rgb24_v5.bmp"); }, &kSixColours},
    {"32-bit bit fields in V5 header", [] { return Fixture("bitfields32_v5.bmp"); }, &kSixColours},
    {"4-bit palette", [] { return Fixture("indexed4.bmp"); }, &kSixColours},
    {"1-bit palette", [] { return Fixture("mono1.bmp"); }, &kTwoColours},
    // Variants built field by field.
    {"8-bit palette",
     [] {
       // The palette runs backwards, so indices taken in the wrong order would show: the first
       // file row 2, 1, 0 is white, black, brown, the bottom row of the picture.
       return MakeBmp({.BitsPerPixel = 8,
                       .Palette = {kBrown, kBlack, kWhite, kBlue, kGreen, kRed},
                       .FileRows = {{2, 1, 0}, {5, 4, 3}}});
     },
     &kSixColours},
    {"24-bit top-down",
     [] {
       // A negative height puts the top row first in the file. Pixels are stored blue, green, red,
       // so 0, 0, 0xFF is red.
       return MakeBmp({.Height = -2, .FileRows = {{0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}, {0xFF, 0xFF, 0xFF, 0, 0, 0, 32, 64, 128}}});
     },
     &kSixColours},
    {"8-bit top-down",
     [] {
       return MakeBmp({.Height = -2,
                       .BitsPerPixel = 8,
                       .Palette = {kRed, kGreen, kBlue, kWhite, kBlack, kBrown},
                       .FileRows = {{0, 1, 2}, {3, 4, 5}}});
     },
     &kSixColours},
    {"32-bit plain, alpha byte ignored",
     [] {
       return MakeBmp({.BitsPerPixel = 32,
                       .FileRows = {{0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0x80, 32, 64, 128, 0x80},
                                    {0, 0, 0xFF, 0x80, 0, 0xFF, 0, 0x80, 0xFF, 0, 0, 0x80}}});
     },
     &kSixColours},
    {"32-bit bit fields after the header, red in the low byte",
     [] {
       // With red in the low byte, 128, 64, 32 reads as red, green, blue; a reader that kept the
       // plain blue-first order would swap red and blue.
       return MakeBmp({.BitsPerPixel = 32,
                       .Compression = 3,
                       .MasksAfterHeader = {0x000000FF, 0x0000FF00, 0x00FF0000},
                       .FileRows = {{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 128, 64, 32, 0},
                                    {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}}});
     },
     &kSixColours},
    {"16-bit plain (5-5-5)",
     [] {
       // Brown is 16 << 10 | 8 << 5 | 4, which is 0x4104; the top bit belongs to no channel.
       return MakeBmp({.BitsPerPixel = 16,
                       .FileRows = {Row16({0x7FFF, 0x0000, 16 << 10 | 8 << 5 | 4}), Row16({0x7C00, 0x03E0, 0x001F})}});
     },
     &kSixColoursIn555},
    {"16-bit bit fields (5-6-5) in V4 header",
     [] {
       // Green takes a sixth bit, so red starts at bit 11 and brown becomes 0x8204.
       return MakeBmp({.BitsPerPixel = 16,
                       .HeaderBytes = 108,
                       .Compression = 3,
                       .MasksInHeader = {0xF800, 0x07E0, 0x001F},
                       .FileRows = {Row16({0xFFFF, 0x0000, 16 << 11 | 16 << 5 | 4}), Row16({0xF800, 0x07E0, 0x001F})}});
     },
     &kSixColoursIn565},
    {"core header, 24-bit",
     [] {
       return MakeBmp({.HeaderBytes = 12, .FileRows = {{0xFF, 0xFF, 0xFF, 0, 0, 0, 32, 64, 128}, {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}}});
     },
     &kSixColours},
    {"core header, 8-bit with 3-byte palette entries",
     [] {
       // Taken as 4-byte entries, the colours would drift by one more byte with each index.
       return MakeBmp({.BitsPerPixel = 8,
                       .HeaderBytes = 12,
                       .Palette = {kRed, kGreen, kBlue, kWhite, kBlack, kBrown},
                       .FileRows = {{3, 4, 5}, {0, 1, 2}}});
     },
     &kSixColours},
};

TEST(BmpReader, ReadsEveryVariantWithRowsInPictureOrder) {
  for (const auto& variant : kReadCases) {
    SCOPED_TRACE(variant.Name);
    // Declared outside the macro so that the checks below can read it; a throw is recorded under
    // the variant's name.
    graphics::Bitmap bitmap;
    EXPECT_NO_THROW(bitmap = codecs::DecodeBmp(variant.File()));
    EXPECT_EQ(bitmap.Format(), graphics::PixelFormat::Device32);
    EXPECT_TRUE(PixelsAre(bitmap, *variant.Expected));
  }
}

TEST(BmpReader, PixelIndexBeyondTheStoredPaletteIsBlack) {
  // An 8-bit pixel can name 256 entries while this palette stores two. Index 1 is green; index 200
  // must come out black rather than make the file fail.
  const graphics::Bitmap bitmap = codecs::DecodeBmp(
      MakeBmp({.Width = 2, .Height = 1, .BitsPerPixel = 8, .Palette = {kRed, kGreen}, .FileRows = {{1, 200}}}));
  EXPECT_TRUE(PixelsAre(bitmap, {{kGreen, kBlack}}));
}

// Damage edits the file's bytes in place. Partial defaults to true, so a case asks for the exact
// text by adding false.
struct CorruptCase {
  const char* Name;
  std::function<void(Bytes&)> Damage;
  const char* Message;  // the exact text, or a part of it when partial is set
  bool Partial = true;
};

// The undamaged file has 78 bytes: 54 of headers and two rows of 9 bytes padded to 12. Its last
// byte is therefore padding, and losing only that already counts as truncated. The lowest height,
// INT_MIN, is reported as 2147483648, which a 32-bit int cannot hold.
const CorruptCase kCorruptCases[] = {
    {"empty file", [](Bytes& b) { b.clear(); }, "does not start with a bitmap header"},
    {"other signature", [](Bytes& b) { b[0] = 'P'; }, "does not start with a bitmap header"},
    {"cut inside the info header", [](Bytes& b) { b.resize(30); }, "truncated in its headers"},
    {"unknown header size", [](Bytes& b) { Put32(b, kHeaderSizeField, 20); }, "unknown header size 20"},
    {"header size past the end", [](Bytes& b) { Put32(b, kHeaderSizeField, 0xFFFFFFF0); }, "truncated in its headers"},
    {"bit depth 7", [](Bytes& b) { Put16(b, kBitCountField, 7); }, "unsupported bit depth 7"},
    {"run-length compression", [](Bytes& b) { Put32(b, kCompressionField, 1); }, "RLE8 compression is not supported"},
    {"unknown compression", [](Bytes& b) { Put32(b, kCompressionField, 77); }, "unknown compression 77"},
    {"bit fields at 24 bits", [](Bytes& b) { Put32(b, kCompressionField, 3); }, "bit-field masks with 24 bits"},
    {"width 0", [](Bytes& b) { Put32(b, kWidthField, 0); }, "the picture has no pixels (0 x 2)"},
    {"negative width", [](Bytes& b) { Put32(b, kWidthField, static_cast<std::uint32_t>(-3)); }, "no pixels (-3 x 2)"},
    {"height 0", [](Bytes& b) { Put32(b, kHeightField, 0); }, "the picture has no pixels (3 x 0)"},
    {"wider than the limit",
     [](Bytes& b) {
       // The file is also far too short for this size, so the expected text fixes that the limit
       // is checked before the length of the pixel data.
       Put32(b, kWidthField, 20000);
       Put32(b, kHeightField, 100);
     },
     "Picture too large (20000 x 100 pixels; the limit is 16384 on a side)", false},
    {"lowest top-down height", [](Bytes& b) { Put32(b, kHeightField, static_cast<std::uint32_t>(INT_MIN)); },
     "Picture too large (3 x 2147483648 pixels"},
    {"more pixels than the limit",
     [](Bytes& b) {
       // Each side is within 16384, but the product, 256000000, is over the pixel limit.
       Put32(b, kWidthField, 16000);
       Put32(b, kHeightField, 16000);
     },
     "Picture too large (16000 x 16000 pixels; the limit is 134217728 pixels"},
    {"pixel offset past the end", [](Bytes& b) { Put32(b, kPixelOffsetField, 5000); },
     "pixel data offset 5000 lies past the end of the file (78 bytes)"},
    {"pixel offset inside the headers", [](Bytes& b) { Put32(b, kPixelOffsetField, 0); }, "offset 0 lies inside the headers"},
    {"pixel data one byte short", [](Bytes& b) { b.pop_back(); }, "pixel data is truncated"},
    {"height larger than the data", [](Bytes& b) { Put32(b, kHeightField, 3); }, "pixel data is truncated"},
    {"palette larger than the bit depth allows",
     [](Bytes& b) {
       Put16(b, kBitCountField, 1);
       Put32(b, kColorsUsedField, 3);
     },
     "the palette claims 3 colours, more than 2 for 1-bit pixels"},
    {"palette past the end",
     [](Bytes& b) {
       // 200 colours are allowed at 8 bits, so the count passes; their 800 bytes do not fit in the
       // file.
       Put16(b, kBitCountField, 8);
       Put32(b, kColorsUsedField, 200);
     },
     "truncated in its palette"},
};

TEST(BmpReader, RefusesCorruptTruncatedAndLyingFiles) {
  for (const auto& corrupt : kCorruptCases) {
    SCOPED_TRACE(corrupt.Name);
    // A fresh file for each case, so that damage does not add up.
    Bytes file = SixColourBmp();
    corrupt.Damage(file);
    try {
      codecs::DecodeBmp(file);
      ADD_FAILURE() << "no error";
    } catch (const saver::EInvalidGraphic& error) {
      if (corrupt.Partial) {
        EXPECT_THAT(error.what(), testing::HasSubstr(corrupt.Message));
      } else {
        EXPECT_STREQ(error.what(), corrupt.Message);
      }
    }
  }
}

// Every prefix of a valid file is refused cleanly; run under the address sanitizer this also
// shows that no read leaves the buffer.
TEST(BmpReader, EveryTruncationIsRefused) {
  // The long header, the palette and the pixel rows give the cuts different parts of the file to
  // fall in.
  const Bytes whole = MakeBmp({.BitsPerPixel = 8,
                               .HeaderBytes = 124,
                               .Palette = {kRed, kGreen, kBlue, kWhite, kBlack, kBrown},
                               .FileRows = {{3, 4, 5}, {0, 1, 2}}});
  // The whole file must decode first; otherwise the refusals below would prove nothing about
  // truncation.
  ASSERT_TRUE(PixelsAre(codecs::DecodeBmp(whole), kSixColours));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(codecs::DecodeBmp(prefix), saver::EInvalidGraphic) << length << " bytes";
  }
}

}  // namespace
