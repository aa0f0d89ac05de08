#include "transition/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace transition {
namespace {

std::vector<int> Draw(std::uint32_t seed, int n, int count) {
  RandomSeed(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(Random(n));
  return values;
}

TEST(Random, EmptyAndNegativeRangesGiveZeroWithoutDrawing) {
  const std::vector<int> plain = Draw(5, 1000, 3);
  RandomSeed(5);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-7), 0);
  EXPECT_EQ(Random(INT_MIN), 0);
  EXPECT_EQ(Random(1000), plain[0]);  // the sequence did not move
}

TEST(Random, ASeedRepeatsItsSequenceAndNeighbouringSeedsDiffer) {
  EXPECT_EQ(Draw(42, 1 << 30, 50), Draw(42, 1 << 30, 50));
  EXPECT_NE(Draw(42, 1 << 30, 50), Draw(43, 1 << 30, 50));
  EXPECT_NE(Draw(0, 1 << 30, 50), Draw(1, 1 << 30, 50));
}

// Every value of a range comes up about equally often, also where 2^32 is far from a multiple
// of the range (3 * 2^29: a plain remainder would give the lower third half as often again).
TEST(Random, StaysInItsRangeAndCoversItEvenly) {
  struct Case {
    int N;
    int Buckets;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 7}, Case{128, 128}, Case{3 << 29, 6},
                       Case{INT_MAX, 4}}) {
    SCOPED_TRACE(c.N);
    constexpr int PerBucket = 2000;
    std::vector<int> counts(static_cast<std::size_t>(c.Buckets), 0);
    for (const int value : Draw(9, c.N, PerBucket * c.Buckets)) {
      ASSERT_GE(value, 0);
      ASSERT_LT(value, c.N);
      ++counts[static_cast<std::size_t>(static_cast<long long>(value) * c.Buckets / c.N)];
    }
    for (const int count : counts) {
      EXPECT_GT(count, PerBucket * 9 / 10);
      EXPECT_LT(count, PerBucket * 11 / 10);
    }
  }
}

}  // namespace
}  // namespace transition
