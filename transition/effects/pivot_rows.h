#pragma once
// The pivots' row kernel, in one variant per instruction set (graphics/instruction_set.h); each
// call runs the variant of the active set.

#include <cstddef>
#include <cstdint>

namespace transition {

// A stretch of one frame row whose source positions are walked in 32.32 fixed point: pixel k
// takes the source pixel at column (u + k * uStep) >> 32 and row (v + k * vStep) >> 32. The
// caller has added the pivot and a half to u and v, so the shift rounds to the nearest pixel.
// Where the fraction of u or v lies within nearTie of a whole number the fixed-point value may
// fall on the wrong side of the half, and only the exact position can decide.
struct TurnedRun {
  std::int64_t U;
  std::int64_t V;
  std::int64_t UStep;
  std::int64_t VStep;
  std::uint32_t NearTie;  // at most 2^30
  // Where not 0, the vector variants prefetch the source at this many bytes past each position
  // they read: where the frame rows a little further down will read.
  std::ptrdiff_t PrefetchAhead;
};

// A 24-bit source picture: its first row, the distance between rows, and its size in bytes.
struct SourceRows {
  const std::uint8_t* Pixels;
  std::size_t Stride;
  std::size_t Bytes;
};

// Copies up to count 3-byte pixels of the run into frame, every one of whose source positions
// lies inside the picture. Stops before the first pixel that lies near a tie (see TurnedRun) and
// returns how many pixels it copied: count when none does.
int CopyTurnedRun(std::uint8_t* frame, const SourceRows& source, const TurnedRun& run, int count);

}  // namespace transition
