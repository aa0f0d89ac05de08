#include "graphics/row_gather.h"

#include <algorithm>
#include <cstring>

#include "graphics/instruction_set.h"
#include "graphics/pixel_rows.h"
#include "graphics/pixel_vectors.h"

namespace graphics {
namespace {

using namespace vectors;
using Run = RowGather::Run;
using Window = RowGather::Window;

constexpr int WindowPixels = 8;
constexpr std::size_t CacheLineBytes = 64;

// The runs of a magnifying copy, whose columns go forward one source column at a time or stay
// on one; none for any other copy, or when the runs are too short to pay.
std::vector<Run> MagnifiedRuns(const int* columns, int count) {
  std::vector<Run> runs;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && columns[i] == columns[i - 1]) {
      ++runs.back().Length;
      continue;
    }
    if (i > 0 && columns[i] != columns[i - 1] + 1) return {};
    runs.push_back({i, 1, columns[i]});
  }
  if (runs.size() * 2 > static_cast<std::size_t>(count)) return {};
  return runs;
}

// A magnified device-format row, width pixels: one load and a 16-byte store or a few per run
// instead of a load and a store per pixel. A store may spill past a short run into the runs
// after it, which are written later; none spills past the row.
void FillRuns(const std::uint8_t* sourceRow, const std::vector<Run>& runs, bool shortRuns, std::uint8_t* target,
              int width) {
  // Up to four pixels a run, as in most magnifications, one store serves each run but the last few.
  std::size_t i = 0;
  if (shortRuns) {
    for (; i < runs.size() && runs[i].Start + 4 <= width; ++i) {
      std::uint32_t pixel;
      std::memcpy(&pixel, sourceRow + 4 * static_cast<std::size_t>(runs[i].Source), 4);
      const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
      std::memcpy(target + 4 * static_cast<std::size_t>(runs[i].Start), four, 16);
    }
  }
  for (; i < runs.size(); ++i) {
    const Run& run = runs[i];
    std::uint32_t pixel;
    std::memcpy(&pixel, sourceRow + 4 * static_cast<std::size_t>(run.Source), 4);
    std::uint8_t* first = target + 4 * static_cast<std::size_t>(run.Start);
    if (run.Start + 4 <= width) {
      const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
      std::memcpy(first, four, 16);
      for (int k = 4; k < run.Length; k += 4) std::memcpy(first + 4 * std::min(k, run.Length - 4), four, 16);
    } else {
      for (int k = 0; k < run.Length; ++k) std::memcpy(first + 4 * k, &pixel, 4);
    }
  }
}

// The windows of a device-format row of count pixels: one per eight target pixels, the last one
// overlapping the one before it where count leaves a tail. Windows are `wide` source pixels (8
// or 16) and lie wholly inside the source row, moved back from its end where they would pass
// it. None when fewer than half of the eights fit a window, or when the row is too short.
std::vector<Window> WindowsOf(const int* columns, int count, int sourceWidth, int wide) {
  std::vector<Window> windows;
  if (count < WindowPixels || sourceWidth < wide) return windows;
  std::size_t fitting = 0;
  auto add = [&](int start) {
    const auto [low, high] = std::minmax_element(columns + start, columns + start + WindowPixels);
    Window window{start, -1, {}};
    if (*high - *low < wide) {
      // From a whole 32-byte block of the row where the window still reaches, so that no more
      // loads than needed straddle two cache lines.
      const int aligned = *low & ~(WindowPixels - 1);
      window.First = std::min(*high - aligned < wide ? aligned : *low, sourceWidth - wide);
      for (int k = 0; k < WindowPixels; ++k)
        window.Places[k] = static_cast<std::uint8_t>(columns[start + k] - window.First);
      ++fitting;
    }
    windows.push_back(window);
  };
  for (int start = 0; start + WindowPixels <= count; start += WindowPixels) add(start);
  if (count % WindowPixels != 0) add(count - WindowPixels);
  if (fitting * 2 < windows.size()) windows.clear();
  return windows;
}

// Whether every eight target pixels come from eight neighbouring source pixels: magnified,
// mirrored or barely shrunk rows.
bool FitsNarrowWindows(const int* columns, int count) {
  if (count < WindowPixels) return false;
  for (int start = 0; start < count; start += WindowPixels) {
    const int from = std::min(start, count - WindowPixels);
    const auto [low, high] = std::minmax_element(columns + from, columns + from + WindowPixels);
    if (*high - *low >= WindowPixels) return false;
  }
  return true;
}

// AVX2: each window's pixels loaded at once and permuted into place. A wide window is two
// loads of eight, each permuted by the low three bits of the places and the two blended by the
// fourth. An eight too far apart for a window is gathered a pixel at a time.
template <bool Narrow>
[[gnu::target("avx2")]] void GatherWindowsAvx2(const std::uint8_t* sourceRow, const std::vector<Window>& windows,
                                               const int* columns, std::uint8_t* target) {
  for (const Window& window : windows) {
    std::uint8_t* out = target + 4 * static_cast<std::size_t>(window.Start);
    if (!Narrow && window.First < 0) {
      const int* picked = columns + window.Start;
      for (int k = 0; k < WindowPixels; ++k) std::memcpy(out + 4 * k, sourceRow + 4 * std::size_t(picked[k]), 4);
      continue;
    }
    const __m256i places = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(window.Places)));
    const std::uint8_t* from = sourceRow + 4 * static_cast<std::size_t>(window.First);
    __m256i pixels = _mm256_permutevar8x32_epi32(Load32(from), places);
    if (!Narrow) {
      const __m256i high = _mm256_permutevar8x32_epi32(Load32(from + 32), places);
      const __m256 fromHigh = _mm256_castsi256_ps(_mm256_slli_epi32(places, 28));
      pixels = _mm256_castps_si256(
          _mm256_blendv_ps(_mm256_castsi256_ps(pixels), _mm256_castsi256_ps(high), fromHigh));
    }
    Store32(out, pixels);
  }
}

}  // namespace

RowGather::RowGather(const int* columns, int count, int sourceWidth, PixelFormat sourceFormat,
                     PixelFormat targetFormat)
    : FColumns(columns), FCount(count), FSourceFormat(sourceFormat), FTargetFormat(targetFormat) {
  if (count <= 0) return;
  const auto [low, high] = std::minmax_element(columns, columns + count);
  const std::size_t pixelBytes = BytesPerPixelOf(sourceFormat);
  FPrefetchFrom = static_cast<std::size_t>(*low) * pixelBytes & ~(CacheLineBytes - 1);
  FPrefetchTo = static_cast<std::size_t>(*high + 1) * pixelBytes;
  // A shrinking gather seldom takes the row's very last pixel (nor, mirrored, its first), yet it
  // reads from the row's first line to its last all the same.
  const std::size_t rowBytes = static_cast<std::size_t>(sourceWidth) * pixelBytes;
  FWholeRow = static_cast<std::size_t>(*low) * pixelBytes < CacheLineBytes && rowBytes - FPrefetchTo < CacheLineBytes;
  bool straight = true;
  for (int i = 1; i < count && straight; ++i) straight = columns[i] == columns[i - 1] + 1;
  if (straight) {
    FKernel = Kernel::Straight;
    return;
  }
  if (sourceFormat != PixelFormat::Device32 || targetFormat != PixelFormat::Device32) return;
  if (ActiveInstructionSet() == InstructionSet::Avx2) {
    const bool narrow = FitsNarrowWindows(columns, count);
    FWindows = WindowsOf(columns, count, sourceWidth, narrow ? WindowPixels : 2 * WindowPixels);
    if (!FWindows.empty()) {
      FKernel = narrow ? Kernel::NarrowWindows : Kernel::Windows;
      return;
    }
  }
  FRuns = MagnifiedRuns(columns, count);
  if (!FRuns.empty()) {
    FKernel = Kernel::Runs;
    FShortRuns = std::all_of(FRuns.begin(), FRuns.end(), [](const Run& run) { return run.Length <= 4; });
  }
}

void RowGather::Prefetch(const std::uint8_t* sourceRow) const {
  for (std::size_t line = FPrefetchFrom; line < FPrefetchTo; line += CacheLineBytes) {
    __builtin_prefetch(sourceRow + line);
  }
}

void RowGather::Gather(const std::uint8_t* sourceRow, std::uint8_t* target) const {
  switch (FKernel) {
    case Kernel::Straight:
      ConvertRow(sourceRow + static_cast<std::size_t>(FColumns[0]) * BytesPerPixelOf(FSourceFormat), FSourceFormat,
                 target, FTargetFormat, FCount);
      break;
    case Kernel::Columns: GatherRow(sourceRow, FSourceFormat, FColumns, target, FTargetFormat, FCount); break;
    case Kernel::Runs: FillRuns(sourceRow, FRuns, FShortRuns, target, FCount); break;
    case Kernel::Windows: GatherWindowsAvx2<false>(sourceRow, FWindows, FColumns, target); break;
    case Kernel::NarrowWindows: GatherWindowsAvx2<true>(sourceRow, FWindows, FColumns, target); break;
  }
}

}  // namespace graphics
