// The fade's row kernels in every variant this processor runs, against the formula, for row
// lengths that leave every kind of tail after the vector blocks.

#include "transition/effects/fade_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/instruction_set.h"

namespace transition {
namespace {

using graphics::InstructionSet;

// The weights 100 - p and p add up to 100, so the result stays within 0 to 255 and the cast loses
// nothing. The division drops the fraction: old 255 and fresh 0 at p 50 give 12750 / 100 = 127.
std::uint8_t Expected(int old, int fresh, int p) {
  return static_cast<std::uint8_t>(((100 - p) * old + p * fresh) / 100);
}

// The cast keeps the low eight bits. Seeds one apart give bytes 101 apart (modulo 256) at each
// index, so old and fresh differ everywhere; the i >> 3 term keeps the pattern from repeating
// after 256 bytes.
std::vector<std::uint8_t> Bytes(std::size_t count, int seed) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + seed * 101 + (i >> 3));
  return bytes;
}

constexpr std::uint8_t Untouched = 0xEE;
constexpr int Progresses[] = {1, 33, 50, 99, 100};

TEST(FadeRows, EveryVariantBlendsRowsOfEveryLength) {
  for (const InstructionSet set : graphics::AllInstructionSets) {
    if (!graphics::Supports(set)) continue;
    const graphics::ForcedInstructionSet forced(set);
    SCOPED_TRACE(graphics::InstructionSetName(set));
    for (const int p : Progresses) {
      for (std::size_t count = 0; count <= 200; ++count) {
        const auto old = Bytes(count + 1, 1);
        const auto fresh = Bytes(count + 1, 2);
        // BlendRow works in place: the frame goes in holding the old row, so old is kept apart for
        // the expected values.
        auto frame = old;
        frame[count] = Untouched;
        BlendRow(frame.data(), fresh.data(), count, static_cast<std::uint16_t>(p));
        for (std::size_t i = 0; i < count; ++i)
          ASSERT_EQ(frame[i], Expected(old[i], fresh[i], p)) << "p " << p << ", " << count << " bytes, byte " << i;
        ASSERT_EQ(frame[count], Untouched) << count;
      }
    }
  }
}

TEST(FadeRows, EveryVariantBlendsDeviceRowsIntoThreeBytePixels) {
  for (const InstructionSet set : graphics::AllInstructionSets) {
    if (!graphics::Supports(set)) continue;
    const graphics::ForcedInstructionSet forced(set);
    SCOPED_TRACE(graphics::InstructionSetName(set));
    for (const int p : Progresses) {
      for (int count = 0; count <= 100; ++count) {
        const auto old = Bytes(4 * static_cast<std::size_t>(count), 3);
        const auto fresh = Bytes(3 * static_cast<std::size_t>(count), 4);
        // The one byte past the last pixel catches a kernel that stores four bytes for a
        // three-byte pixel.
        std::vector<std::uint8_t> frame(3 * static_cast<std::size_t>(count) + 1, Untouched);
        BlendDeviceRowInto24(frame.data(), old.data(), fresh.data(), count, static_cast<std::uint16_t>(p));
        for (int x = 0; x < count; ++x) {
          for (int k = 0; k < 3; ++k) {
            // Pixel 2 takes old bytes 8 to 10 but fresh bytes 6 to 8; the fourth byte of an old
            // pixel takes no part.
            ASSERT_EQ(frame[3 * x + k], Expected(old[4 * x + k], fresh[3 * x + k], p))
                << "p " << p << ", " << count << " pixels, pixel " << x << " byte " << k;
          }
        }
        ASSERT_EQ(frame.back(), Untouched) << count;
      }
    }
  }
}

}  // namespace
}  // namespace transition
