#pragma once
// The one process-wide pseudo-random generator the random styles draw from.

#include <cstdint>

namespace transition {

// A uniform integer in 0..n-1; Random(0) and negative n give 0.
int Random(int n);
// Restarts the sequence; the show windows seed it from the time of day, tools from --seed.
void RandomSeed(std::uint32_t seed);

}  // namespace transition
