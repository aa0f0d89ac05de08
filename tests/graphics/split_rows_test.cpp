// The split row kernel, in every variant this processor runs, takes each pixel from inside
// within the spans and from outside elsewhere, and writes nothing past the row, for span layouts
// that leave every kind of run: none, the whole row, one-pixel runs, runs of every short length,
// runs touching either end of the row, runs longer than a vector and longer than the library
// copy's threshold; in both pixel sizes. Each source row is alone in its allocation, so that the
// address sanitizer sees a read past it; the target row is followed by bytes that must stay
// untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/instruction_set.h"
#include "graphics/split_rows.h"

namespace graphics {
namespace {

constexpr std::uint8_t Untouched = 0xEE;
constexpr std::size_t Guard = 64;

std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

struct Layout {
  std::string Name;
  int Width;
  std::vector<Region::Span> Spans;
};

// Spans of length `span` separated by gaps of length `gap`, the first starting at `start`.
std::vector<Region::Span> Repeated(int width, int start, int span, int gap) {
  std::vector<Region::Span> spans;
  for (int left = start; left < width; left += span + gap) spans.push_back({left, std::min(left + span, width)});
  return spans;
}

std::vector<Layout> Layouts() {
  std::vector<Layout> all;
  for (const int width : {1, 3, 7, 8, 9, 11, 16, 25, 100, 700}) {
    const std::string row = std::to_string(width) + "-pixel row, ";
    all.push_back({row + "no span", width, {}});
    all.push_back({row + "the whole row", width, {{0, width}}});
    all.push_back({row + "one-pixel runs", width, Repeated(width, 1, 1, 1)});
    for (int length = 1; length <= 20 && length <= width; ++length) {
      const std::string runs = std::to_string(length) + "-pixel";
      all.push_back({row + runs + " span at the row's start", width, {{0, length}}});
      all.push_back({row + runs + " span at the row's end", width, {{width - length, width}}});
      for (const int gap : {1, 2, 9, length})
        all.push_back({row + runs + " spans, gaps of " + std::to_string(gap), width,
                       Repeated(width, gap % 3, length, gap)});
    }
    if (width == 700) all.push_back({row + "long runs", width, {{2, 302}, {330, 345}, {346, 699}}});
  }
  return all;
}

TEST(SplitRows, EveryVariantTakesEachPixelFromItsPicture) {
  for (const Layout& layout : Layouts()) {
    for (const int pixelBytes : {3, 4}) {
      const std::size_t rowBytes = static_cast<std::size_t>(layout.Width * pixelBytes);
      const std::vector<std::uint8_t> inside = RandomBytes(rowBytes, 1);
      const std::vector<std::uint8_t> outside = RandomBytes(rowBytes, 2);
      std::vector<std::uint8_t> expected = outside;
      for (const Region::Span& span : layout.Spans) {
        std::copy(inside.begin() + span.Left * pixelBytes, inside.begin() + span.Right * pixelBytes,
                  expected.begin() + span.Left * pixelBytes);
      }
      expected.resize(rowBytes + Guard, Untouched);
      for (const InstructionSet set : AllInstructionSets) {
        if (!Supports(set)) continue;
        const ForcedInstructionSet forced(set);
        std::vector<std::uint8_t> target(rowBytes + Guard, Untouched);
        SplitRow(target.data(), inside.data(), outside.data(), layout.Width, pixelBytes, layout.Spans.data(),
                 layout.Spans.size());
        ASSERT_EQ(target, expected) << layout.Name << ", " << pixelBytes << " bytes a pixel, "
                                    << InstructionSetName(set);
      }
    }
  }
}

}  // namespace
}  // namespace graphics
