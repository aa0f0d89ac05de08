// The pivots' row kernel in every variant this processor runs, against the rule it follows:
// each pixel of the run takes the source pixel at its rounded position, and the run stops at
// the first position near a tie.

#include "transition/effects/pivot_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/instruction_set.h"

namespace transition {
namespace {

using graphics::InstructionSet;

constexpr std::int64_t One = std::int64_t{1} << 32;
constexpr std::uint8_t Untouched = 0xEE;

// A 24-bit source whose rows carry no padding (40 pixels of 3 bytes), held in exactly its own
// bytes, so that a read past its last pixel shows under the address sanitizer.
constexpr int SourceWidth = 40;
constexpr int SourceHeight = 23;
constexpr std::size_t SourceStride = 3 * SourceWidth;

std::vector<std::uint8_t> SourcePixels() {
  std::vector<std::uint8_t> bytes(SourceStride * SourceHeight);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + (i / SourceStride) * 13);
  return bytes;
}

bool NearTie(std::int64_t value, std::uint32_t nearTie) {
  const auto fraction = static_cast<std::uint32_t>(value);
  return fraction < nearTie || fraction >= 0u - nearTie;
}

// The rule, pixel by pixel.
int Expected(std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& source, const TurnedRun& run,
             int count) {
  for (int k = 0; k < count; ++k) {
    const std::int64_t u = run.U + k * run.UStep, v = run.V + k * run.VStep;
    if (NearTie(u, run.NearTie) || NearTie(v, run.NearTie)) return k;
    const auto at = static_cast<std::size_t>(v >> 32) * SourceStride + 3 * static_cast<std::size_t>(u >> 32);
    for (int b = 0; b < 3; ++b) frame[3 * static_cast<std::size_t>(k) + b] = source[at + b];
  }
  return count;
}

// The position of pixel k is (column, row) plus the given fractions (in 1/2^32).
std::int64_t At(int whole, std::uint32_t fraction) { return whole * One + fraction; }

struct RunCase {
  const char* Name;
  TurnedRun Run;
  int Longest;  // the longest run whose positions all stay inside the source
};

std::vector<RunCase> RunCases() {
  constexpr std::uint32_t Tie = 4000;
  const std::int64_t turnedU = (One * 866) / 1000, turnedV = One / 2;  // about 30 degrees
  // Turned, with u's fraction 100 units from a tie at pixel 11.
  const std::int64_t tiedU = At(11, 100) - 11 * turnedU;
  // Falling along a column, with v's fraction just below a tie at pixel 17.
  const std::int64_t tiedV = At(20, 0u - 50) - 17 * (One / 3 + 12345);
  return {
      {"turned", {At(0, 0x4000'0000), At(0, 0x1000'0000), turnedU, turnedV, Tie, 0}, 40},
      {"turned with prefetching", {At(0, 0x4000'0000), At(0, 0x1000'0000), turnedU, turnedV, Tie, 5 * 120}, 40},
      {"turned backwards", {At(39, 0x7000'0000), At(22, 0x2000'0000), -turnedU, -turnedV, Tie, 0}, 40},
      {"along the last row, to its last pixel", {At(0, 0x5000'0000), At(22, 0x5000'0000), One, 0, Tie, 0}, 40},
      {"near a tie of u at pixel 11", {tiedU, At(0, 0x3000'0000), turnedU, turnedV, Tie, 0}, 40},
      {"near a tie of v at pixel 17", {At(39, 0x6000'0000), tiedV, -One / 100, One / 3 + 12345, Tie, 0}, 24},
  };
}

TEST(PivotRows, EveryVariantCopiesRunsOfEveryLengthAndStopsNearATie) {
  const std::vector<std::uint8_t> source = SourcePixels();
  const SourceRows rows{source.data(), SourceStride, source.size()};
  for (const InstructionSet set : graphics::AllInstructionSets) {
    if (!graphics::Supports(set)) continue;
    const graphics::ForcedInstructionSet forced(set);
    SCOPED_TRACE(graphics::InstructionSetName(set));
    for (const RunCase& c : RunCases()) {
      SCOPED_TRACE(c.Name);
      for (int count = 0; count <= c.Longest; ++count) {
        std::vector<std::uint8_t> frame(3 * static_cast<std::size_t>(count) + 3, Untouched);
        std::vector<std::uint8_t> expected = frame;
        const int copied = CopyTurnedRun(frame.data(), rows, c.Run, count);
        ASSERT_EQ(copied, Expected(expected, source, c.Run, count)) << count << " pixels";
        ASSERT_EQ(frame, expected) << count << " pixels";
      }
    }
  }
}

}  // namespace
}  // namespace transition
