#include "transition/random.h"

#include <random>

namespace transition {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(1);
  return generator;
}

}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

void RandomSeed(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace transition
