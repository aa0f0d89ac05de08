#pragma once
// Where each destination pixel of a stretching copy takes its source pixel, along one axis.

#include <vector>

namespace graphics {

enum class StretchDirection { Horizontal, Vertical };

struct StretchAxis {
  int First = 0;             // first destination position written
  std::vector<int> Sources;  // source position for first, first + 1, ...; all inside the source
};

// destOrigin/destExtent and sourceOrigin/sourceExtent as the stretching block transfer takes
// them (a negative extent runs from the origin toward lower positions, which mirrors), the
// source size, and the destination positions that may be written, [limitFrom, limitTo).
// Destination pixels whose source pixel lies outside the source are left out.
StretchAxis MapStretchAxis(StretchDirection direction, int destOrigin, int destExtent, int sourceOrigin,
                           int sourceExtent, int sourceSize, int limitFrom, int limitTo);

}  // namespace graphics
