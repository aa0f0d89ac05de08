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
const PixelRows kSixColoursIn565 = {{kRed, kGreen, kBlue}, {kWhite, kBlack, Color{132, 65, 33}}};

// 2-byte pixels: xRRRRRGGGGGBBBBB, or RRRRRGGGGGGBBBBB with 5-6-5 masks.
Bytes row16(std::initializer_list<std::uint16_t> pixels) {
  Bytes row;
  for (std::uint16_t pixel : pixels) {
    row.push_back(static_cast<std::uint8_t>(pixel));
    row.push_back(static_cast<std::uint8_t>(pixel >> 8));
  }
  return row;
}

struct ReadCase {
  const char* name;
  std::function<Bytes()> file;
  const PixelRows* expected;
};

const ReadCase kReadCases[] = {
    // Files from an independent writer.
    {"24-bit", [] { return fixture("rgb24.bmp"); }, &kSixColours},
    {"24-bit with V5 header", [] { return fixture("rgb24_v5.bmp"); }, &kSixColours},
    {"32-bit bit fields in V5 header", [] { return fixture("bitfields32_v5.bmp"); }, &kSixColours},
    {"4-bit palette", [] { return fixture("indexed4.bmp"); }, &kSixColours},
    {"1-bit palette", [] { return fixture("mono1.bmp"); }, &kTwoColours},
    // Variants built field by field.
    {"8-bit palette",
     [] {
       return makeBmp({.bitsPerPixel = 8,
                       .palette = {kBrown, kBlack, kWhite, kBlue, kGreen, kRed},
                       .fileRows = {{2, 1, 0}, {5, 4, 3}}});
     },
     &kSixColours},
    {"24-bit top-down",
     [] {
       return makeBmp({.height = -2, .fileRows = {{0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}, {0xFF, 0xFF, 0xFF, 0, 0, 0, 32, 64, 128}}});
     },
     &kSixColours},
    {"8-bit top-down",
     [] {
       return makeBmp({.height = -2,
                       .bitsPerPixel = 8,
                       .palette = {kRed, kGreen, kBlue, kWhite, kBlack, kBrown},
                       .fileRows = {{0, 1, 2}, {3, 4, 5}}});
     },
     &kSixColours},
    {"32-bit plain, alpha byte ignored",
     [] {
       return makeBmp({.bitsPerPixel = 32,
                       .fileRows = {{0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0x80, 32, 64, 128, 0x80},
                                    {0, 0, 0xFF, 0x80, 0, 0xFF, 0, 0x80, 0xFF, 0, 0, 0x80}}});
     },
     &kSixColours},
    {"32-bit bit fields after the header, red in the low byte",
     [] {
       return makeBmp({.bitsPerPixel = 32,
                       .compression = 3,
                       .masksAfterHeader = {0x000000FF, 0x0000FF00, 0x00FF0000},
                       .fileRows = {{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 128, 64, 32, 0},
                                    {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}}});
     },
     &kSixColours},
    {"16-bit plain (5-5-5)",
     [] {
       return makeBmp({.bitsPerPixel = 16,
                       .fileRows = {row16({0x7FFF, 0x0000, 16 << 10 | 8 << 5 | 4}), row16({0x7C00, 0x03E0, 0x001F})}});
     },
     &kSixColoursIn555},
    {"16-bit bit fields (5-6-5) in V4 header",
     [] {
       return makeBmp({.bitsPerPixel = 16,
                       .headerBytes = 108,
                       .compression = 3,
                       .masksInHeader = {0xF800, 0x07E0, 0x001F},
                       .fileRows = {row16({0xFFFF, 0x0000, 16 << 11 | 16 << 5 | 4}), row16({0xF800, 0x07E0, 0x001F})}});
     },
     &kSixColoursIn565},
    {"core header, 24-bit",
     [] {
       return makeBmp({.headerBytes = 12, .fileRows = {{0xFF, 0xFF, 0xFF, 0, 0, 0, 32, 64, 128}, {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}}});
     },
     &kSixColours},
    {"core header, 8-bit with 3-byte palette entries",
     [] {
       return makeBmp({.bitsPerPixel = 8,
                       .headerBytes = 12,
                       .palette = {kRed, kGreen, kBlue, kWhite, kBlack, kBrown},
                       .fileRows = {{3, 4, 5}, {0, 1, 2}}});
     },
     &kSixColours},
};

TEST(BmpReader, ReadsEveryVariantWithRowsInPictureOrder) {
  for (const auto& variant : kReadCases) {
    SCOPED_TRACE(variant.name);
    graphics::Bitmap bitmap;
    EXPECT_NO_THROW(bitmap = codecs::DecodeBmp(variant.file()));
    EXPECT_EQ(bitmap.Format(), graphics::PixelFormat::Device32);
    EXPECT_TRUE(pixelsAre(bitmap, *variant.expected));
  }
}

TEST(BmpReader, PixelIndexBeyondTheStoredPaletteIsBlack) {
  const graphics::Bitmap bitmap = codecs::DecodeBmp(
      makeBmp({.width = 2, .height = 1, .bitsPerPixel = 8, .palette = {kRed, kGreen}, .fileRows = {{1, 200}}}));
  EXPECT_TRUE(pixelsAre(bitmap, {{kGreen, kBlack}}));
}

struct CorruptCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  const char* message;  // the exact text, or a part of it when partial is set
  bool partial = true;
};

const CorruptCase kCorruptCases[] = {
    {"empty file", [](Bytes& b) { b.clear(); }, "does not start with a bitmap header"},
    {"other signature", [](Bytes& b) { b[0] = 'P'; }, "does not start with a bitmap header"},
    {"cut inside the info header", [](Bytes& b) { b.resize(30); }, "truncated in its headers"},
    {"unknown header size", [](Bytes& b) { put32(b, kHeaderSizeField, 20); }, "unknown header size 20"},
    {"header size past the end", [](Bytes& b) { put32(b, kHeaderSizeField, 0xFFFFFFF0); }, "truncated in its headers"},
    {"bit depth 7", [](Bytes& b) { put16(b, kBitCountField, 7); }, "unsupported bit depth 7"},
    {"run-length compression", [](Bytes& b) { put32(b, kCompressionField, 1); }, "RLE8 compression is not supported"},
    {"unknown compression", [](Bytes& b) { put32(b, kCompressionField, 77); }, "unknown compression 77"},
    {"bit fields at 24 bits", [](Bytes& b) { put32(b, kCompressionField, 3); }, "bit-field masks with 24 bits"},
    {"width 0", [](Bytes& b) { put32(b, kWidthField, 0); }, "the picture has no pixels (0 x 2)"},
    {"negative width", [](Bytes& b) { put32(b, kWidthField, static_cast<std::uint32_t>(-3)); }, "no pixels (-3 x 2)"},
    {"height 0", [](Bytes& b) { put32(b, kHeightField, 0); }, "the picture has no pixels (3 x 0)"},
    {"wider than the limit",
     [](Bytes& b) {
       put32(b, kWidthField, 20000);
       put32(b, kHeightField, 100);
     },
     "Picture too large (20000 x 100 pixels; the limit is 16384 on a side)", false},
    {"lowest top-down height", [](Bytes& b) { put32(b, kHeightField, static_cast<std::uint32_t>(INT_MIN)); },
     "Picture too large (3 x 2147483648 pixels"},
    {"more pixels than the limit",
     [](Bytes& b) {
       put32(b, kWidthField, 16000);
       put32(b, kHeightField, 16000);
     },
     "Picture too large (16000 x 16000 pixels; the limit is 134217728 pixels"},
    {"pixel offset past the end", [](Bytes& b) { put32(b, kPixelOffsetField, 5000); },
     "pixel data offset 5000 lies past the end of the file (78 bytes)"},
    {"pixel offset inside the headers", [](Bytes& b) { put32(b, kPixelOffsetField, 0); }, "offset 0 lies inside the headers"},
    {"pixel data one byte short", [](Bytes& b) { b.pop_back(); }, "pixel data is truncated"},
    {"height larger than the data", [](Bytes& b) { put32(b, kHeightField, 3); }, "pixel data is truncated"},
    {"palette larger than the bit depth allows",
     [](Bytes& b) {
       put16(b, kBitCountField, 1);
       put32(b, kColorsUsedField, 3);
     },
     "the palette claims 3 colours, more than 2 for 1-bit pixels"},
    {"palette past the end",
     [](Bytes& b) {
       put16(b, kBitCountField, 8);
       put32(b, kColorsUsedField, 200);
     },
     "truncated in its palette"},
};

TEST(BmpReader, RefusesCorruptTruncatedAndLyingFiles) {
  for (const auto& corrupt : kCorruptCases) {
    SCOPED_TRACE(corrupt.name);
    Bytes file = sixColourBmp();
    corrupt.damage(file);
    try {
      codecs::DecodeBmp(file);
      ADD_FAILURE() << "no error";
    } catch (const saver::EInvalidGraphic& error) {
      if (corrupt.partial) {
        EXPECT_THAT(error.what(), testing::HasSubstr(corrupt.message));
      } else {
        EXPECT_STREQ(error.what(), corrupt.message);
      }
    }
  }
}

// Every prefix of a valid file is refused cleanly; run under the address sanitizer this also
// shows that no read leaves the buffer.
TEST(BmpReader, EveryTruncationIsRefused) {
  const Bytes whole = makeBmp({.bitsPerPixel = 8,
                               .headerBytes = 124,
                               .palette = {kRed, kGreen, kBlue, kWhite, kBlack, kBrown},
                               .fileRows = {{3, 4, 5}, {0, 1, 2}}});
  ASSERT_TRUE(pixelsAre(codecs::DecodeBmp(whole), kSixColours));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(codecs::DecodeBmp(prefix), saver::EInvalidGraphic) << length << " bytes";
  }
}

}  // namespace
