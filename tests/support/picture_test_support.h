#pragma once
// Helpers for the picture loader tests: fixture files, bitmap files built field by field, and
// pixel comparisons.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "tests/support/scratch_folder.h"

namespace picture_test {

using Bytes = std::vector<std::uint8_t>;
using graphics::Color;

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kBrown{128, 64, 32};

// The 3 x 2 picture of the bitmap fixtures, top row first.
using PixelRows = std::vector<std::vector<Color>>;
inline const PixelRows kSixColours = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kBrown}};

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(SOURCE_TREE) / "tests/codecs/data" / name;
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline Bytes Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

// The scratch folder the picture tests write their files into.
using test_support::ScratchFolder;

inline void Put16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes.at(offset) = static_cast<std::uint8_t>(value);
  bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}
inline void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  Put16(bytes, offset, static_cast<std::uint16_t>(value));
  Put16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// Offsets of the bitmap file fields the tests change.
inline constexpr std::size_t kPixelOffsetField = 10;
inline constexpr std::size_t kHeaderSizeField = 14;
inline constexpr std::size_t kWidthField = 18;
inline constexpr std::size_t kHeightField = 22;
inline constexpr std::size_t kBitCountField = 28;
inline constexpr std::size_t kCompressionField = 30;
inline constexpr std::size_t kColorsUsedField = 46;

// A bitmap file described field by field. Rows are given in file order and unpadded; the
// builder pads them to whole 32-bit words.
struct BmpFields {
  std::int32_t Width = 3;
  std::int32_t Height = 2;  // negative: rows stored top-down
  std::uint16_t BitsPerPixel = 24;
  std::uint32_t HeaderBytes = 40;  // 12 writes the core header with 16-bit sizes
  std::uint32_t Compression = 0;
  std::vector<std::uint32_t> MasksAfterHeader = {};  // red, green, blue after a 40-byte header
  std::vector<std::uint32_t> MasksInHeader = {};     // red, green, blue inside a V4 or V5 header
  std::vector<Color> Palette = {};
  std::vector<Bytes> FileRows = {};
};

inline Bytes MakeBmp(const BmpFields& fields) {
  const bool core = fields.HeaderBytes == 12;
  const std::size_t paletteEntryBytes = core ? 3 : 4;
  const std::size_t pixelOffset =
      14 + fields.HeaderBytes + 4 * fields.MasksAfterHeader.size() + paletteEntryBytes * fields.Palette.size();
  Bytes bytes(pixelOffset, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, kPixelOffsetField, static_cast<std::uint32_t>(pixelOffset));
  Put32(bytes, kHeaderSizeField, fields.HeaderBytes);
  if (core) {
    Put16(bytes, 18, static_cast<std::uint16_t>(fields.Width));
    Put16(bytes, 20, static_cast<std::uint16_t>(fields.Height));
    Put16(bytes, 22, 1);
    Put16(bytes, 24, fields.BitsPerPixel);
  } else {
    Put32(bytes, kWidthField, static_cast<std::uint32_t>(fields.Width));
    Put32(bytes, kHeightField, static_cast<std::uint32_t>(fields.Height));
    Put16(bytes, 26, 1);
    Put16(bytes, kBitCountField, fields.BitsPerPixel);
    Put32(bytes, kCompressionField, fields.Compression);
    Put32(bytes, kColorsUsedField, static_cast<std::uint32_t>(fields.Palette.size()));
    for (std::size_t i = 0; i < fields.MasksInHeader.size(); ++i) Put32(bytes, 54 + 4 * i, fields.MasksInHeader[i]);
  }
  std::size_t at = 14 + fields.HeaderBytes;
  for (std::uint32_t mask : fields.MasksAfterHeader) {
    Put32(bytes, at, mask);
    at += 4;
  }
  for (const Color& color : fields.Palette) {
    bytes[at] = color.Blue;
    bytes[at + 1] = color.Green;
    bytes[at + 2] = color.Red;
    at += paletteEntryBytes;
  }
  for (Bytes row : fields.FileRows) {
    row.resize((row.size() + 3) / 4 * 4, 0);
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// A plain 24-bit 3 x 2 file of kSixColours, the base the corrupt-file cases change.
inline Bytes SixColourBmp() {
  return MakeBmp({.FileRows = {{0xFF, 0xFF, 0xFF, 0, 0, 0, 32, 64, 128}, {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}}});
}

inline testing::AssertionResult PixelsAre(const graphics::Bitmap& bitmap, const PixelRows& expected,
                                          int tolerance = 0) {
  const int height = static_cast<int>(expected.size());
  const int width = static_cast<int>(expected.front().size());
  if (bitmap.Width() != width || bitmap.Height() != height) {
    return testing::AssertionFailure() << "size " << bitmap.Width() << " x " << bitmap.Height() << ", expected "
                                       << width << " x " << height;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color got = bitmap.Pixel(x, y);
      const Color want = expected[y][x];
      if (std::abs(got.Red - want.Red) > tolerance || std::abs(got.Green - want.Green) > tolerance ||
          std::abs(got.Blue - want.Blue) > tolerance) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(got.Red) << ", "
                                           << int(got.Green) << ", " << int(got.Blue) << "), expected ("
                                           << int(want.Red) << ", " << int(want.Green) << ", " << int(want.Blue)
                                           << ")";
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace picture_test
