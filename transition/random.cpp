#include "transition/random.h"

#include <bit>
#include <cstdint>

namespace transition {
namespace {

// xoshiro128++ (Blackman and Vigna): four 32-bit words of state and a handful of 32-bit
// operations a value, so it costs the same in the 32-bit product as natively. The speckle styles
// draw about ten thousand values a frame, and the Mersenne Twister behind a library distribution
// took a quarter of such a frame.
class Xoshiro128 {
 public:
  constexpr explicit Xoshiro128(std::uint32_t seed) { Reseed(seed); }

  // The state from splitmix64's first two values: well mixed for neighbouring seeds (the show
  // seeds from the time of day) and never all zero, the one state the generator cannot leave.
  constexpr void Reseed(std::uint32_t seed) {
    std::uint64_t mixer = seed;
    for (int word = 0; word < 4; word += 2) {
      const std::uint64_t value = SplitMix64(mixer);
      FState[word] = static_cast<std::uint32_t>(value);
      FState[word + 1] = static_cast<std::uint32_t>(value >> 32);
    }
    if ((FState[0] | FState[1] | FState[2] | FState[3]) == 0) FState[0] = 1;
  }

  constexpr std::uint32_t Next() {
    const std::uint32_t result = std::rotl(FState[0] + FState[3], 7) + FState[0];
    const std::uint32_t shifted = FState[1] << 9;
    FState[2] ^= FState[0];
    FState[3] ^= FState[1];
    FState[1] ^= FState[2];
    FState[0] ^= FState[3];
    FState[2] ^= shifted;
    FState[3] = std::rotl(FState[3], 11);
    return result;
  }

 private:
  static constexpr std::uint64_t SplitMix64(std::uint64_t& mixer) {
    std::uint64_t value = (mixer += 0x9E3779B97F4A7C15u);
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
  }

  std::uint32_t FState[4] = {};
};

// Seeded at compile time, so a draw needs no check that it has been made.
constinit Xoshiro128 generator(1);

}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  // Lemire's multiply-and-shift: the high half of value * n is uniform in 0..n-1 once the few
  // products whose low half falls below 2^32 mod n are drawn again.
  const std::uint32_t bound = static_cast<std::uint32_t>(n);
  std::uint64_t product = std::uint64_t{generator.Next()} * bound;
  if (static_cast<std::uint32_t>(product) < bound) {
    const std::uint32_t rejectBelow = (0u - bound) % bound;
    while (static_cast<std::uint32_t>(product) < rejectBelow) {
      product = std::uint64_t{generator.Next()} * bound;
    }
  }
  return static_cast<int>(product >> 32);
}

void RandomSeed(std::uint32_t seed) { generator.Reseed(seed); }

}  // namespace transition
