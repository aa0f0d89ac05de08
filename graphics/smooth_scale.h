#pragma once
// Filter weights of the smooth scaled copy, one axis at a time.

#include <cstdint>
#include <vector>

namespace graphics {

struct FilterTaps {
  struct Pixel {
    int First;           // first source pixel
    int Count;           // number of source pixels
    int Offset;          // index of the first weight and share
    std::uint32_t Total; // what the shares add up to
  };
  std::vector<Pixel> Pixels;  // one per destination pixel
  // Per source pixel: the exact share, and the share as a fixed-point weight; the weights of one
  // destination pixel add up to exactly the fixed-point one.
  std::vector<std::uint32_t> Shares;
  std::vector<std::uint16_t> Weights;
  int MaxCount = 0;
};

// The taps of destination pixels from..to-1 of a destination of destCount pixels showing
// sourceCount pixels: linear interpolation between the two nearest pixel centres when enlarging,
// the covered share of each source pixel when shrinking. one: the fixed-point one of the weights.
FilterTaps MakeFilterTaps(int sourceCount, int destCount, int from, int to, int one);

}  // namespace graphics
