#include "graphics/split_rows.h"

#include <cstring>

#include "graphics/instruction_set.h"
#include "graphics/pixel_rows.h"
#include "graphics/pixel_vectors.h"

namespace graphics {
namespace {

using namespace vectors;

// A row is a sequence of runs, each from one picture, written left to right. The vector variants
// move a run in whole blocks from its first byte, the last block reaching past the run's end
// into the runs after it: those bytes are written again by their own run, later, so every byte
// ends with its own run's value. Blocks stay within the row; the bytes at the row's end that no
// block fits are moved exactly. A run of a few pixels thus costs one load and one store, with no
// branching on its length; a long run goes to the long-row copy.
constexpr std::size_t LongRun = 1024;

// Two vectors a block: fewer rounds of the loop for runs of tens of pixels.
struct Sse2Blocks {
  static constexpr std::size_t Size = 32;
  [[gnu::target("sse2")]] static void Copy(std::uint8_t* target, const std::uint8_t* source) {
    const __m128i first = Load16(source), second = Load16(source + 16);
    Store16(target, first);
    Store16(target + 16, second);
  }
};

struct Avx2Blocks {
  static constexpr std::size_t Size = 32;
  [[gnu::target("avx2")]] static void Copy(std::uint8_t* target, const std::uint8_t* source) {
    Store32(target, Load32(source));
  }
};

// The run of bytes [from, to) from source; blocks may start below blockEnd.
template <typename Blocks>
[[gnu::always_inline]] inline void MoveRun(std::uint8_t* target, const std::uint8_t* source, std::size_t from,
                                           std::size_t to, std::size_t blockEnd) {
  if (to - from >= LongRun) {
    CopyLongRow(target + from, source + from, to - from);
    return;
  }
  const std::size_t stop = to < blockEnd ? to : blockEnd;
  std::size_t at = from;
  for (; at < stop; at += Blocks::Size) Blocks::Copy(target + at, source + at);
  if (at < to) CopyRowBytes(target + at, source + at, to - at);
}

template <typename Blocks>
[[gnu::always_inline]] inline void SplitRowIn(std::uint8_t* target, const std::uint8_t* inside,
                                              const std::uint8_t* outside, int width, int pixelBytes,
                                              const Region::Span* spans, std::size_t spanCount) {
  const std::size_t bytes = static_cast<std::size_t>(pixelBytes);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytes;
  const std::size_t blockEnd = rowBytes >= Blocks::Size ? rowBytes - Blocks::Size + 1 : 0;
  std::size_t done = 0;
  for (const Region::Span* span = spans; span != spans + spanCount; ++span) {
    const std::size_t from = static_cast<std::size_t>(span->Left) * bytes;
    const std::size_t to = static_cast<std::size_t>(span->Right) * bytes;
    MoveRun<Blocks>(target, outside, done, from, blockEnd);
    MoveRun<Blocks>(target, inside, from, to, blockEnd);
    done = to;
  }
  MoveRun<Blocks>(target, outside, done, rowBytes, blockEnd);
}

// Without vector registers a block would be a word: the plain variant moves each run exactly.
void SplitRowPlain(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside, int width,
                   int pixelBytes, const Region::Span* spans, std::size_t spanCount) {
  const std::size_t bytes = static_cast<std::size_t>(pixelBytes);
  std::size_t done = 0;
  for (const Region::Span* span = spans; span != spans + spanCount; ++span) {
    const std::size_t from = static_cast<std::size_t>(span->Left) * bytes;
    const std::size_t to = static_cast<std::size_t>(span->Right) * bytes;
    CopyRowBytes(target + done, outside + done, from - done);
    CopyRowBytes(target + from, inside + from, to - from);
    done = to;
  }
  CopyRowBytes(target + done, outside + done, static_cast<std::size_t>(width) * bytes - done);
}

[[gnu::target("sse2"), gnu::flatten]] void SplitRowSse2(std::uint8_t* target, const std::uint8_t* inside,
                                                        const std::uint8_t* outside, int width, int pixelBytes,
                                                        const Region::Span* spans, std::size_t spanCount) {
  SplitRowIn<Sse2Blocks>(target, inside, outside, width, pixelBytes, spans, spanCount);
}

[[gnu::target("avx2"), gnu::flatten]] void SplitRowAvx2(std::uint8_t* target, const std::uint8_t* inside,
                                                        const std::uint8_t* outside, int width, int pixelBytes,
                                                        const Region::Span* spans, std::size_t spanCount) {
  SplitRowIn<Avx2Blocks>(target, inside, outside, width, pixelBytes, spans, spanCount);
}

using SplitRowKernel = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, int,
                                const Region::Span*, std::size_t);
constexpr SplitRowKernel SplitRowVariants[] = {SplitRowPlain, SplitRowSse2, SplitRowAvx2};

}  // namespace

void SplitRow(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside, int width,
              int pixelBytes, const Region::Span* spans, std::size_t spanCount) {
  ChooseKernel(SplitRowVariants)(target, inside, outside, width, pixelBytes, spans, spanCount);
}

}  // namespace graphics
