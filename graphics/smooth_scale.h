#pragma once
// Filter weights of the smooth scaled copy, one axis at a time.

#include <cstdint>
#include <vector>

namespace graphics {

// Fixed-point weights: the weights of one destination pixel add up to exactly this.
inline constexpr int kWeightOne = 1 << 12;

struct FilterTaps {
  struct Pixel {
    int first;   // first source pixel
    int count;   // number of source pixels
    int offset;  // index of the first weight
  };
  std::vector<Pixel> pixels;  // one per destination pixel
  std::vector<std::int16_t> weights;
  int maxCount = 0;
};

// Weights for destination pixels from..to-1 of a destination of destCount pixels showing
// sourceCount pixels: linear interpolation between the two nearest pixel centres when enlarging,
// the covered share of each source pixel when shrinking.
FilterTaps makeFilterTaps(int sourceCount, int destCount, int from, int to);

}  // namespace graphics
