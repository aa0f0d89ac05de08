#pragma once
// The gather of a stretching copy: every target row takes its pixels from one source row by the
// same column table, so the table is worked out once into what the row kernel wants.

#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"

namespace graphics {

class RowGather {
 public:
  // columns: the source pixel of each of count target pixels, each in [0, sourceWidth). The
  // columns are read again by every row and must outlive the gather.
  RowGather(const int* columns, int count, int sourceWidth, PixelFormat sourceFormat, PixelFormat targetFormat);

  // Writes the row's count target pixels from sourceRow (sourceWidth pixels; nothing beyond them
  // is read). The kernel is the one for the instruction set active when the gather was made.
  void Gather(const std::uint8_t* sourceRow, std::uint8_t* target) const;

  // Asks the processor to fetch the part of sourceRow the gather reads, ahead of gathering it.
  // Worth it where the rows read do not follow each other in memory (a part of each row, rows
  // skipped, mirrored rows): the processor's own prefetch loses its stream at every row.
  void Prefetch(const std::uint8_t* sourceRow) const;
  // Whether the gather's reads run from its source row's first cache line to its last.
  bool ReadsWholeRow() const { return FWholeRow; }

  // Eight neighbouring target pixels whose source pixels lie within sixteen neighbouring ones:
  // one permutation of the window (two when it is wider than eight) instead of eight loads.
  // `first` is the window's first source pixel, or -1 when the eight lie too far apart.
  struct Window {
    std::int32_t Start;  // the first of the eight target pixels
    std::int32_t First;
    std::uint8_t Places[8];  // each target pixel's source pixel, counted from first
  };

  // A run of neighbouring target pixels that show one source pixel (start counts from the
  // first target pixel).
  struct Run {
    int Start;
    int Length;
    int Source;
  };

 private:
  enum class Kernel { Straight, Columns, Runs, Windows, NarrowWindows };

  const int* FColumns;
  int FCount;
  PixelFormat FSourceFormat;
  PixelFormat FTargetFormat;
  Kernel FKernel = Kernel::Columns;
  std::size_t FPrefetchFrom = 0, FPrefetchTo = 0;  // the bytes of a source row read
  bool FWholeRow = false;
  std::vector<Run> FRuns;
  bool FShortRuns = false;
  std::vector<Window> FWindows;
};

}  // namespace graphics
