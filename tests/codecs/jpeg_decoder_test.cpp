#include <cstdint>
#include <functional>
#include <optional>

#include "common/errors.h"
#include "codecs/jpeg_decoder.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture_test;
using codecs::DecodeJpeg;

// The centres of the four 8 x 8 quadrants of the 16 x 16 fixtures.
struct Quadrants {
  Color TopLeft, TopRight, BottomLeft, BottomRight;
};
const Quadrants kColourQuadrants = {kRed, kGreen, kBlue, kWhite};
// The same colours as the fixture's writer turns them to gray: 0.2126 R + 0.7152 G + 0.0722 B.
const Quadrants kGrayQuadrants = {{54, 54, 54}, {182, 182, 182}, {18, 18, 18}, {255, 255, 255}};
constexpr int kJpegTolerance = 12;

struct DecodeCase {
  const char* File;
  const Quadrants* Expected;
};

const DecodeCase kDecodeCases[] = {
    {"quad.jpg", &kColourQuadrants},
    {"quad_progressive.jpg", &kColourQuadrants},
    {"quad_cmyk.jpg", &kColourQuadrants},
    {"quad_gray.jpg", &kGrayQuadrants},
};

TEST(JpegDecoder, DecodesColourProgressiveCmykAndGrayPictures) {
  for (const auto& decode : kDecodeCases) {
    SCOPED_TRACE(decode.File);
    graphics::Bitmap bitmap;
    EXPECT_NO_THROW(bitmap = codecs::DecodeJpeg(Fixture(decode.File)));
    ASSERT_EQ(bitmap.Width(), 16);
    ASSERT_EQ(bitmap.Height(), 16);
    EXPECT_EQ(bitmap.Format(), graphics::PixelFormat::Device32);
    const Quadrants& q = *decode.Expected;
    const PixelRows centres = {{q.TopLeft, q.TopRight}, {q.BottomLeft, q.BottomRight}};
    graphics::Bitmap sampled(2, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) sampled.SetPixel(x, y, bitmap.Pixel(4 + 8 * x, 4 + 8 * y));
    }
    EXPECT_TRUE(PixelsAre(sampled, centres, kJpegTolerance));
    // The unused fourth byte is cleared, so equal pictures compare equal byte for byte.
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) ASSERT_EQ(bitmap.Row(y)[4 * x + 3], 0) << x << ", " << y;
    }
  }
}

// The frame header of a baseline or progressive file: FF C0 or FF C2, length, precision,
// height, width (big-endian).
std::size_t FrameHeaderAt(const Bytes& file) {
  for (std::size_t i = 0; i + 1 < file.size(); ++i) {
    if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) return i;
  }
  ADD_FAILURE() << "no frame header";
  return 0;
}

void SetFrameSize(Bytes& file, int width, int height) {
  const std::size_t at = FrameHeaderAt(file);
  file.at(at + 5) = static_cast<std::uint8_t>(height >> 8);
  file.at(at + 6) = static_cast<std::uint8_t>(height);
  file.at(at + 7) = static_cast<std::uint8_t>(width >> 8);
  file.at(at + 8) = static_cast<std::uint8_t>(width);
}

struct CorruptCase {
  const char* Name;
  std::function<void(Bytes&)> Damage;
  const char* Message;
};

const CorruptCase kCorruptCases[] = {
    {"empty file", [](Bytes& b) { b.clear(); }, "Invalid JPEG picture: "},
    {"garbage", [](Bytes& b) { b.assign(300, 0x47); }, "Invalid JPEG picture: Not a JPEG file"},
    {"a bitmap file", [](Bytes& b) { b = Fixture("rgb24.bmp"); }, "Invalid JPEG picture: Not a JPEG file"},
    {"cut inside the headers", [](Bytes& b) { b.resize(b.size() / 4); }, "Invalid JPEG picture: "},
    {"cut inside the pixel data", [](Bytes& b) { b.resize(b.size() - 40); }, "Invalid JPEG picture: Premature end"},
    {"pixel data overwritten with a marker",
     [](Bytes& b) {
       for (std::size_t i = b.size() - 60; i < b.size() - 2; ++i) b[i] = i % 2 ? 0xFF : 0xD8;
     },
     "Invalid JPEG picture: "},
    {"wider than the limit", [](Bytes& b) { SetFrameSize(b, 20000, 100); },
     "Picture too large (20000 x 100 pixels; the limit is 16384 on a side)"},
    {"more pixels than the limit", [](Bytes& b) { SetFrameSize(b, 16000, 16000); }, "Picture too large (16000 x 16000"},
    {"width 0", [](Bytes& b) { SetFrameSize(b, 0, 16); }, "Invalid JPEG picture: "},
};

TEST(JpegDecoder, RefusesCorruptTruncatedAndOversizedFiles) {
  for (const auto& corrupt : kCorruptCases) {
    SCOPED_TRACE(corrupt.Name);
    Bytes file = Fixture("quad.jpg");
    corrupt.Damage(file);
    try {
      codecs::DecodeJpeg(file);
      ADD_FAILURE() << "no error";
    } catch (const saver::EInvalidGraphic& error) {
      EXPECT_THAT(error.what(), testing::StartsWith(corrupt.Message));
    }
  }
}

// Every prefix of a valid file is refused with an error, never a crash or a half picture.
TEST(JpegDecoder, EveryTruncationIsRefused) {
  const Bytes whole = Fixture("quad.jpg");
  for (std::size_t length = 0; length + 2 < whole.size(); ++length) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(codecs::DecodeJpeg(prefix), saver::EInvalidGraphic) << length << " bytes";
  }
}

// A valid baseline grayscale file of any size, every pixel 128, made in a blink: its Huffman
// tables have one code each, a single 0 bit, for "no change of the average" and "no detail", so
// each 8 x 8 block is two 0 bits and the picture data is all zero bytes.
Bytes FlatGrayJpeg(int width, int height) {
  Bytes file = {0xFF, 0xD8,                                     // start of image
                0xFF, 0xDB, 0x00, 0x43, 0x00};                  // quantisation table 0 ...
  file.insert(file.end(), 64, 1);                               // ... all steps 1
  const Bytes frame = {0xFF, 0xC0, 0x00, 0x0B, 8,               // baseline frame, 8 bits
                       static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                       static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
                       1, 1, 0x11, 0};                            // one component, 1 x 1, table 0
  file.insert(file.end(), frame.begin(), frame.end());
  for (const std::uint8_t tableClass : {0x00, 0x10}) {           // DC table 0, AC table 0
    const Bytes table = {0xFF, 0xC4, 0x00, 0x14, tableClass, 1, 0, 0, 0, 0, 0, 0, 0,
                         0,    0,    0,    0,    0,          0, 0, 0, 0x00};
    file.insert(file.end(), table.begin(), table.end());
  }
  const Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0};
  file.insert(file.end(), scan.begin(), scan.end());
  const std::uint64_t blocks = static_cast<std::uint64_t>((width + 7) / 8) * static_cast<std::uint64_t>((height + 7) / 8);
  file.insert(file.end(), (blocks * 2 + 7) / 8, 0);
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

// The size limits apply to the size a picture is decoded at: a phone photograph far beyond
// them shows on a screen, decoded at 1/8; the same file decoded whole, or too little reduced, is
// refused. A progressive file also holds all its coefficients at the stored size, which the
// reduction does not shrink.
TEST(JpegDecoder, LimitsApplyToTheDecodedSize) {
  const graphics::StretchTarget screen{1920, 1080, true};
  const struct {
    const char* Name;
    Bytes File;
    std::optional<graphics::StretchTarget> Target;
    int Width, Height;    // decoded, when it decodes
    const char* Refusal;  // otherwise
  } cases[] = {
      {"a 200-megapixel photograph on a screen", FlatGrayJpeg(16320, 12240), screen, 2040, 1530, nullptr},
      {"the same decoded whole", FlatGrayJpeg(16320, 12240), std::nullopt, 0, 0,
       "Picture too large (16320 x 12240 pixels; the limit is 134217728 pixels, 512 MiB decoded)"},
      {"the same shown at 1/2 of its size", FlatGrayJpeg(16320, 12240), graphics::StretchTarget{8160, 6120, false},
       8160, 6120, nullptr},
      {"the largest JPEG picture at 1/4", FlatGrayJpeg(65500, 65500), graphics::StretchTarget{16000, 16000, false}, 0, 0,
       "Picture too large (65500 x 65500 pixels, decoded at 16375 x 16375; the limit is 134217728 pixels"},
      {"a progressive picture of 16384 x 16384 at 1/8",
       [] {
         Bytes b = Fixture("quad_progressive.jpg");
         SetFrameSize(b, 16384, 16384);
         return b;
       }(),
       screen, 0, 0, "Picture too large (16384 x 16384 pixels; decoding it needs 1536 MiB besides its pixels, the limit is 512 MiB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Refusal) {
      try {
        codecs::DecodeJpeg(c.File, c.Target);
        ADD_FAILURE() << "no error";
      } catch (const saver::EInvalidGraphic& error) {
        EXPECT_THAT(error.what(), testing::StartsWith(c.Refusal));
      }
      continue;
    }
    const graphics::Bitmap bitmap = codecs::DecodeJpeg(c.File, c.Target);
    EXPECT_EQ(bitmap.Width(), c.Width);
    EXPECT_EQ(bitmap.Height(), c.Height);
    EXPECT_EQ(bitmap.Pixel(c.Width - 1, c.Height - 1), (Color{128, 128, 128}));
  }
}

// The largest picture the 32-bit show can hold: the largest a JPEG file can state, 65500 x 65500
// (4.3 gigapixels), shown on a screen, is decoded at 1/8 (8188 x 8188, 256 MiB of pixels) from a
// single-scan file; the show then fits it to the screen (1080 x 1080 here).
TEST(JpegDecoder, TheLargestPictureDecodesForAScreen) {
  const graphics::Bitmap decoded =
      codecs::DecodeJpeg(FlatGrayJpeg(65500, 65500), graphics::StretchTarget{1920, 1080, true});
  EXPECT_EQ(decoded.Width(), 8188);
  EXPECT_EQ(decoded.Height(), 8188);
  EXPECT_EQ(decoded.Pixel(8187, 8187), (Color{128, 128, 128}));
}

}  // namespace
