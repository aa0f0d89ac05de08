// Every variant of the pixel kernels this processor runs writes the plain variant's bytes, and
// nothing past its row, for row lengths that leave every kind of tail after the vector blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/instruction_set.h"
#include "graphics/pixel_rows.h"
#include "graphics/row_gather.h"
#include "graphics/stretch_axis.h"

namespace graphics {
namespace {

constexpr std::uint8_t Untouched = 0xEE;
constexpr int LongestRow = 100;

std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// One kernel call on a row of count pixels, writing into target (sized by the case).
struct KernelCase {
  std::string Name;
  int TargetBytesPerPixel;
  std::function<void(std::uint8_t* target, int count)> Run;
};

std::vector<KernelCase> KernelCases() {
  static const std::vector<std::uint8_t> source = RandomBytes(4 * LongestRow, 1);
  static const std::vector<std::uint8_t> inside = RandomBytes(4 * LongestRow, 2);
  static const std::vector<std::uint8_t> mask = [] {
    std::vector<std::uint8_t> bytes = RandomBytes(4 * LongestRow, 3);
    for (std::uint8_t& byte : bytes) byte = byte & 1 ? 0xFF : 0;
    return bytes;
  }();
  static const std::vector<int> columns = [] {
    std::mt19937 random(4);
    std::vector<int> picked(LongestRow);
    for (int& column : picked) column = static_cast<int>(random() % LongestRow);
    return picked;
  }();
  std::vector<KernelCase> cases;
  const PixelFormat formats[] = {PixelFormat::Device32, PixelFormat::Rgb24};
  for (const PixelFormat from : formats) {
    for (const PixelFormat to : formats) {
      const std::string names = std::string(from == PixelFormat::Rgb24 ? "24" : "32") + " to " +
                                (to == PixelFormat::Rgb24 ? "24" : "32");
      // The row alone in its own block, so that the address sanitizer sees any read past it.
      cases.push_back({"convertRow " + names, BytesPerPixelOf(to), [from, to](std::uint8_t* target, int count) {
                         const std::vector<std::uint8_t> row(source.begin(),
                                                             source.begin() + count * BytesPerPixelOf(from));
                         ConvertRow(row.data(), from, target, to, count);
                       }});
      cases.push_back({"gatherRow " + names, BytesPerPixelOf(to),
                       [from, to](std::uint8_t* target, int count) {
                         GatherRow(source.data(), from, columns.data(), target, to, count);
                       }});
    }
  }
  for (const int pixelBytes : {3, 4}) {
    cases.push_back({"copyRowBytes " + std::to_string(pixelBytes), pixelBytes,
                     [pixelBytes](std::uint8_t* target, int count) {
                       const std::vector<std::uint8_t> row(source.begin(), source.begin() + count * pixelBytes);
                       CopyRowBytes(target, row.data(), row.size());
                     }});
  }
  cases.push_back({"selectBytes", 4, [](std::uint8_t* target, int count) {
                     const auto bytes = static_cast<std::ptrdiff_t>(4 * count);
                     const std::vector<std::uint8_t> in(inside.begin(), inside.begin() + bytes);
                     const std::vector<std::uint8_t> out(source.begin(), source.begin() + bytes);
                     const std::vector<std::uint8_t> picks(mask.begin(), mask.begin() + bytes);
                     SelectBytes(target, in.data(), out.data(), picks.data(), in.size());
                   }});
  return cases;
}

TEST(PixelKernels, EveryVariantWritesThePlainVariantsBytes) {
  for (const KernelCase& kernel : KernelCases()) {
    for (int count = 0; count <= LongestRow; ++count) {
      const std::size_t bytes = static_cast<std::size_t>(count * kernel.TargetBytesPerPixel);
      std::vector<std::uint8_t> expected(bytes + 16, Untouched);
      {
        const ForcedInstructionSet plain(InstructionSet::Plain);
        kernel.Run(expected.data(), count);
      }
      for (const InstructionSet set : AllInstructionSets) {
        if (set == InstructionSet::Plain || !Supports(set)) continue;
        const ForcedInstructionSet forced(set);
        std::vector<std::uint8_t> actual(bytes + 16, Untouched);
        kernel.Run(actual.data(), count);
        ASSERT_EQ(actual, expected) << kernel.Name << ", " << InstructionSetName(set) << ", " << count << " pixels";
      }
    }
  }
}

// The long-row copy aligns its stores to the target: every place of the target within a
// cache line and every length up to a few rounds past the row's ends, with nothing written
// outside the row.
TEST(PixelKernels, EveryLongRowCopyVariantCopiesTheRowWhereverItLies) {
  constexpr std::size_t Margin = 64, Longest = 400;
  const std::vector<std::uint8_t> source = RandomBytes(Longest, 7);
  for (const InstructionSet set : AllInstructionSets) {
    if (!Supports(set)) continue;
    const ForcedInstructionSet forced(set);
    for (std::size_t offset = 0; offset < 64; ++offset) {
      for (std::size_t count = 64; count <= Longest; ++count) {
        std::vector<std::uint8_t> target(Margin + Longest + Margin, Untouched);
        CopyLongRow(target.data() + Margin + offset, source.data(), count);
        std::vector<std::uint8_t> expected(target.size(), Untouched);
        std::copy_n(source.begin(), count, expected.begin() + static_cast<std::ptrdiff_t>(Margin + offset));
        ASSERT_EQ(target, expected) << InstructionSetName(set) << ", " << count << " bytes at " << offset;
      }
    }
  }
}

// The prepared gather of a stretching copy, in every variant (the plain one included), picks
// what the plain per-pixel gather picks: rows shrunk a little, by two, by a little more than
// two (some eights too far apart for a window) and by three, magnified, mirrored, taken from the
// end of the source row (windows moved back from its end) and from a row narrower than a
// window. Every run of the table's columns from a few starts and of every length, from a source
// row alone in its own block, so that the address sanitizer sees a read past its end.
TEST(PixelKernels, EveryRowGatherVariantPicksThePlainGathersPixels) {
  struct GatherCase {
    const char* what;
    int SourceWidth, DestOrigin, DestExtent, SourceOrigin, SourceExtent;
  };
  const GatherCase cases[] = {
      {"shrunk by two", 140, 0, 70, 0, 140},
      {"shrunk a little", 90, 0, 83, 0, 90},
      {"shrunk by a little over two", 150, 0, 69, 0, 150},
      {"shrunk by three", 150, 0, 50, 0, 150},
      {"magnified by three", 30, 0, 69, 3, 23},
      {"magnified by ten", 12, 0, 70, 2, 7},
      {"mirrored", 80, 74, -75, 3, 75},
      {"mirrored and shrunk by two", 100, 49, -50, 0, 100},
      {"up to the source row's end", 75, 0, 40, 10, 65},
      {"a source narrower than a window", 11, 0, 9, 0, 11},
  };
  for (const GatherCase& gather : cases) {
    const StretchAxis axis = MapStretchAxis(StretchDirection::Horizontal, gather.DestOrigin, gather.DestExtent,
                                            gather.SourceOrigin, gather.SourceExtent, gather.SourceWidth, 0, 1000);
    const int size = static_cast<int>(axis.Sources.size());
    for (const PixelFormat from : {PixelFormat::Device32, PixelFormat::Rgb24}) {
      for (const PixelFormat to : {PixelFormat::Device32, PixelFormat::Rgb24}) {
        const std::vector<std::uint8_t> row = RandomBytes(gather.SourceWidth * BytesPerPixelOf(from), 6);
        for (const int start : {0, 1, 5, size / 2}) {
          for (int count = 1; start + count <= size; ++count) {
            const int* columns = axis.Sources.data() + start;
            const std::size_t bytes = static_cast<std::size_t>(count * BytesPerPixelOf(to));
            std::vector<std::uint8_t> expected(bytes + 16, Untouched);
            {
              const ForcedInstructionSet plain(InstructionSet::Plain);
              GatherRow(row.data(), from, columns, expected.data(), to, count);
            }
            for (const InstructionSet set : AllInstructionSets) {
              if (!Supports(set)) continue;
              const ForcedInstructionSet forced(set);
              std::vector<std::uint8_t> actual(bytes + 16, Untouched);
              RowGather(columns, count, gather.SourceWidth, from, to).Gather(row.data(), actual.data());
              ASSERT_EQ(actual, expected) << gather.what << ", " << InstructionSetName(set) << ", " << count
                                          << " pixels from " << start << ", " << BytesPerPixelOf(from) << " to "
                                          << BytesPerPixelOf(to) << " bytes";
            }
          }
        }
      }
    }
  }
}

// Whether a gather reads its source row from end to end decides whether the stretching copy
// leaves the rows' fetching to the processor: a copy shrinking the whole row seldom takes its
// very last pixel, yet reads every line of it.
TEST(PixelKernels, RowGatherKnowsWhetherItReadsTheWholeRow) {
  struct ReachCase {
    const char* what;
    int DestOrigin, DestExtent, SourceOrigin, SourceExtent;
    bool WholeRow;
  };
  constexpr int SourceWidth = 640;
  const ReachCase cases[] = {
      {"one to one", 0, 640, 0, 640, true},
      {"shrunk by two", 0, 320, 0, 640, true},
      {"shrunk by seven", 0, 91, 0, 640, true},
      {"mirrored and shrunk by two", 319, -320, 0, 640, true},
      {"magnified", 0, 1000, 0, 640, true},
      {"the left half", 0, 160, 0, 321, false},
      {"the right half", 0, 160, 320, 320, false},
      {"all but the first line", 0, 300, 20, 620, false},
  };
  for (const ReachCase& reach : cases) {
    const StretchAxis axis = MapStretchAxis(StretchDirection::Horizontal, reach.DestOrigin, reach.DestExtent,
                                            reach.SourceOrigin, reach.SourceExtent, SourceWidth, 0, 1000);
    const RowGather gather(axis.Sources.data(), static_cast<int>(axis.Sources.size()), SourceWidth,
                           PixelFormat::Device32, PixelFormat::Device32);
    EXPECT_EQ(gather.ReadsWholeRow(), reach.WholeRow) << reach.what;
  }
}

// The smooth scaler's passes, enlarging and shrinking (by up to three, and by more, where the
// exact shares take over), on widths that leave tails, into both formats.
TEST(PixelKernels, EverySmoothScalerVariantDrawsThePlainVariantsPixels) {
  struct ScaleCase {
    int SourceWidth, SourceHeight, DestWidth, DestHeight;
  };
  const ScaleCase cases[] = {{13, 7, 41, 23}, {40, 30, 17, 11}, {97, 61, 9, 5}, {5, 3, 5, 3}, {1, 1, 7, 3}};
  for (const ScaleCase& scale : cases) {
    for (const PixelFormat sourceFormat : {PixelFormat::Device32, PixelFormat::Rgb24}) {
      for (const PixelFormat targetFormat : {PixelFormat::Device32, PixelFormat::Rgb24}) {
        Bitmap source(scale.SourceWidth, scale.SourceHeight, sourceFormat);
        const std::vector<std::uint8_t> bytes = RandomBytes(source.Stride() * scale.SourceHeight, 5);
        std::copy(bytes.begin(), bytes.end(), source.Row(0));
        auto draw = [&] {
          Bitmap target(scale.DestWidth + 2, scale.DestHeight + 2, targetFormat);
          Canvas(target).SmoothStretchDraw({1, 1, scale.DestWidth + 1, scale.DestHeight + 1}, source);
          return target;
        };
        Bitmap expected;
        {
          const ForcedInstructionSet plain(InstructionSet::Plain);
          expected = draw();
        }
        for (const InstructionSet set : AllInstructionSets) {
          if (set == InstructionSet::Plain || !Supports(set)) continue;
          const ForcedInstructionSet forced(set);
          const Bitmap actual = draw();
          for (int y = 0; y < actual.Height(); ++y) {
            ASSERT_TRUE(std::equal(actual.Row(y), actual.Row(y) + actual.Width() * actual.BytesPerPixel(),
                                   expected.Row(y)))
                << InstructionSetName(set) << ", " << scale.SourceWidth << "x" << scale.SourceHeight << " to "
                << scale.DestWidth << "x" << scale.DestHeight << ", row " << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace graphics
