#include "graphics/pixel_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace graphics {
namespace {

const PixelFormat kFormats[] = {PixelFormat::Device32, PixelFormat::Rgb24};

// Distinct bytes, so that a byte taken from the wrong place shows.
std::vector<std::uint8_t> NumberedBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

// The row functions work on blocks of pixels with a per-pixel tail; lengths around the block
// sizes check both and that nothing past the row is written.
TEST(PixelRows, ConvertRowCopiesColoursAndZeroesTheUnusedByte) {
  constexpr std::uint8_t kUntouched = 0xEE;
  for (PixelFormat from : kFormats) {
    for (PixelFormat to : kFormats) {
      const int fromBytes = BytesPerPixelOf(from), toBytes = BytesPerPixelOf(to);
      for (int count = 0; count <= 19; ++count) {
        const auto source = NumberedBytes(static_cast<std::size_t>(count * fromBytes));
        std::vector<std::uint8_t> target(static_cast<std::size_t>((count + 1) * toBytes), kUntouched);
        ConvertRow(source.data(), from, target.data(), to, count);
        for (int i = 0; i < count; ++i) {
          for (int c = 0; c < 3; ++c) ASSERT_EQ(target[i * toBytes + c], source[i * fromBytes + c]) << count << " " << i;
          if (toBytes == 4) {
            ASSERT_EQ(target[i * 4 + 3], from == to ? source[i * 4 + 3] : 0) << count << " " << i;
          }
        }
        for (int k = 0; k < toBytes; ++k) ASSERT_EQ(target[count * toBytes + k], kUntouched) << count;
      }
    }
  }
}

// Within one format a row may be moved over itself, a few pixels either way, as a move does;
// rows apart take the long-row copy.
TEST(PixelRows, ConvertRowInOneFormatMovesOverlappingRows) {
  for (PixelFormat format : kFormats) {
    const int bytes = BytesPerPixelOf(format);
    for (const int shift : {-3, -1, 1, 3}) {
      constexpr int Count = 40;
      std::vector<std::uint8_t> row = NumberedBytes(static_cast<std::size_t>((Count + 3) * bytes));
      const std::vector<std::uint8_t> before = row;
      const int from = shift < 0 ? 3 : 0;
      ConvertRow(row.data() + from * bytes, format, row.data() + (from + shift) * bytes, format, Count);
      const auto moved = row.begin() + (from + shift) * bytes;
      const auto original = before.begin() + from * bytes;
      ASSERT_TRUE(std::equal(original, original + Count * bytes, moved)) << bytes << "-byte pixels moved by " << shift;
    }
  }
}

TEST(PixelRows, GatherRowTakesEachPixelFromItsColumn) {
  const std::vector<int> columns = {0, 0, 0, 1, 1, 2, 5, 5, 5, 5, 5, 4, 3, 3, 2, 1, 0, 6, 6};
  for (PixelFormat from : kFormats) {
    for (PixelFormat to : kFormats) {
      const int fromBytes = BytesPerPixelOf(from), toBytes = BytesPerPixelOf(to);
      const auto source = NumberedBytes(static_cast<std::size_t>(7 * fromBytes));
      for (int count = 0; count <= static_cast<int>(columns.size()); ++count) {
        std::vector<std::uint8_t> target(static_cast<std::size_t>((count + 1) * toBytes), 0xEE);
        GatherRow(source.data(), from, columns.data(), target.data(), to, count);
        for (int i = 0; i < count; ++i) {
          const int s = columns[static_cast<std::size_t>(i)];
          for (int c = 0; c < 3; ++c) ASSERT_EQ(target[i * toBytes + c], source[s * fromBytes + c]) << count << " " << i;
          if (toBytes == 4) {
            ASSERT_EQ(target[i * 4 + 3], from == to ? source[s * 4 + 3] : 0) << count << " " << i;
          }
        }
        for (int k = 0; k < toBytes; ++k) ASSERT_EQ(target[count * toBytes + k], 0xEE) << count;
      }
    }
  }
}

}  // namespace
}  // namespace graphics
