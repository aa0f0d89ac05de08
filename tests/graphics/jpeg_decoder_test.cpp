/*
 * Decodes small fixture pictures and checks their size, format and colours, then feeds the decoder
 * damaged files and checks how it refuses them. Both parts are driven by tables: a decode case
 * pairs a file with its expected quadrant colours, a corrupt case pairs an edit of a good file's
 * bytes with the start of the expected error text. The last test cuts the same good file at
 * successive lengths.
 */
#include <functional>

#include "common/errors.h"
#include "graphics/jpeg_decoder.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;
using graphics::decodeJpeg;

// The centres of the four 8 x 8 quadrants of the 16 x 16 fixtures.
struct Quadrants {
  Color topLeft, topRight, bottomLeft, bottomRight;
};
const Quadrants kColourQuadrants = {kRed, kGreen, kBlue, kWhite};
// The same colours as the fixture's writer turns them to gray: 0.2126 R + 0.7152 G + 0.0722 B.
const Quadrants kGrayQuadrants = {{54, 54, 54}, {182, 182, 182}, {18, 18, 18}, {255, 255, 255}};
// JPEG is lossy, so decoded colours are compared within this margin and not exactly.
constexpr int kJpegTolerance = 12;

struct DecodeCase {
  const char* file;
  const Quadrants* expected;
};

const DecodeCase kDecodeCases[] = {
    {"quad.jpg", &kColourQuadrants},
    {"quad_progressive.jpg", &kColourQuadrants},
    {"quad_cmyk.jpg", &kColourQuadrants},
    {"quad_gray.jpg", &kGrayQuadrants},
};

TEST(JpegDecoder, DecodesColourProgressiveCmykAndGrayPictures) {
  for (const auto& decode : kDecodeCases) {
    SCOPED_TRACE(decode.file);
    graphics::Bitmap bitmap;
    EXPECT_NO_THROW(bitmap = decodeJpeg(fixture(decode.file)));
    // A failed ASSERT leaves the whole test, so wrong dimensions never reach the pixel reads
    // below, which go up to column and row 12.
    ASSERT_EQ(bitmap.width(), 16);
    ASSERT_EQ(bitmap.height(), 16);
    EXPECT_EQ(bitmap.format(), graphics::PixelFormat::Device32);
    const Quadrants& q = *decode.expected;
    const PixelRows centres = {{q.topLeft, q.topRight}, {q.bottomLeft, q.bottomRight}};
    graphics::Bitmap sampled(2, 2);
    for (int y = 0; y < 2; ++y) {
      // Samples columns and rows 4 and 12, well inside each quadrant and away from the edges where
      // colours may bleed.
      for (int x = 0; x < 2; ++x) sampled.setPixel(x, y, bitmap.pixel(4 + 8 * x, 4 + 8 * y));
    }
    EXPECT_TRUE(pixelsAre(sampled, centres, kJpegTolerance));
    // The unused fourth byte is cleared, so equal pictures compare equal byte for byte.
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) ASSERT_EQ(bitmap.row(y)[4 * x + 3], 0) << x << ", " << y;
    }
  }
}

// The frame header of a baseline file: FF C0, length, precision, height, width (big-endian).
std::size_t frameHeaderAt(const Bytes& file) {
  // Writing the bound as i + 1 < size keeps an empty file from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) return i;
  }
  ADD_FAILURE() << "no frame header";
  return 0;
}

void setFrameSize(Bytes& file, int width, int height) {
  const std::size_t at = frameHeaderAt(file);
  // The height follows the marker (2 bytes), length (2) and precision (1), hence offset 5. A width
  // of 20000 is 0x4E20, stored as 4E then 20.
  file.at(at + 5) = static_cast<std::uint8_t>(height >> 8);
  file.at(at + 6) = static_cast<std::uint8_t>(height);
  file.at(at + 7) = static_cast<std::uint8_t>(width >> 8);
  file.at(at + 8) = static_cast<std::uint8_t>(width);
}

struct CorruptCase {
  const char* name;
  // Edits the bytes in place, so each case needs its own fresh copy of the fixture.
  std::function<void(Bytes&)> damage;
  const char* message;
};

const CorruptCase kCorruptCases[] = {
    {"empty file", [](Bytes& b) { b.clear(); }, "Invalid JPEG picture: "},
    {"garbage", [](Bytes& b) { b.assign(300, 0x47); }, "Invalid JPEG picture: Not a JPEG file"},
    {"a bitmap file", [](Bytes& b) { b = fixture("rgb24.bmp"); }, "Invalid JPEG picture: Not a JPEG file"},
    {"cut inside the headers", [](Bytes& b) { b.resize(b.size() / 4); }, "Invalid JPEG picture: "},
    {"cut inside the pixel data", [](Bytes& b) { b.resize(b.size() - 40); }, "Invalid JPEG picture: Premature end"},
    {"pixel data overwritten with a marker",
     [](Bytes& b) {
       // Alternating bytes form FF D8 pairs whatever the parity of the start; the file's last two
       // bytes stay as they were.
       for (std::size_t i = b.size() - 60; i < b.size() - 2; ++i) b[i] = i % 2 ? 0xFF : 0xD8;
     },
     "Invalid JPEG picture: "},
    {"wider than the limit", [](Bytes& b) { setFrameSize(b, 20000, 100); },
     "Picture too large (20000 x 100 pixels; the limit is 16384 on a side)"},
    {"more pixels than the limit", [](Bytes& b) { setFrameSize(b, 16000, 16000); }, "Picture too large (16000 x 16000"},
    {"width 0", [](Bytes& b) { setFrameSize(b, 0, 16); }, "Invalid JPEG picture: "},
};

TEST(JpegDecoder, RefusesCorruptTruncatedAndOversizedFiles) {
  for (const auto& corrupt : kCorruptCases) {
    SCOPED_TRACE(corrupt.name);
    Bytes file = fixture("quad.jpg");
    corrupt.damage(file);
    try {
      decodeJpeg(file);
      ADD_FAILURE() << "no error";
    } catch (const saver::EInvalidGraphic& error) {
      // Only the start is compared, so a table entry may leave out the detail that follows.
      EXPECT_THAT(error.what(), testing::StartsWith(corrupt.message));
    }
  }
}

// Every prefix of a valid file is refused with an error, never a crash or a half picture.
TEST(JpegDecoder, EveryTruncationIsRefused) {
  const Bytes whole = fixture("quad.jpg");
  // The longest prefix tried is three bytes short, so each one has lost more than the two-byte end
  // marker.
  for (std::size_t length = 0; length + 2 < whole.size(); ++length) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(decodeJpeg(prefix), saver::EInvalidGraphic) << length << " bytes";
  }
}

}  // namespace
