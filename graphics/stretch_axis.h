#pragma once
// Where each destination pixel of a stretching copy takes its source pixel, along one axis.

#include <vector>

namespace graphics {

struct StretchAxis {
  int first = 0;             // first destination position written
  std::vector<int> sources;  // source position for first, first + 1, ...; all inside the source
};

// Destination origin and extent, source origin and extent (each extent may be negative, which
// mirrors), the source size, and the destination positions that may be written [limitFrom, limitTo).
StretchAxis mapStretchAxis(int destOrigin, int destExtent, int sourceOrigin, int sourceExtent, int sourceSize,
                           int limitFrom, int limitTo);

}  // namespace graphics
