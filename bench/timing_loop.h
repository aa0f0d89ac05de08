#pragma once
// A timing loop of our own, for the programs that must also run where no benchmark library is
// built (the Windows programs, under Wine): a case and its baseline are timed in alternating
// short blocks on the wall clock, and the fastest block of each is kept. The ratio of the two is
// what the programs report, so that one machine's speed cancels out.
//
// The wall clock, because it is the only fine one everywhere: under Wine the thread's processor
// time advances in steps of 10 ms (on Windows in steps of 15.6 ms). On a shared machine another
// program takes the processor from many blocks; the fastest block is the one it left alone, so
// blocks are kept short (one call, for calls over a millisecond) and many. How far the median
// block lies above the fastest tells how disturbed the run was.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TimingOptions {
  double MinSeconds = 0.3;      // the least time spent on one case and its baseline together
  int MinRounds = 15;           // the least number of block pairs
  double BlockSeconds = 0.001;  // the aimed length of one block
};

struct Timing {
  double CaseSeconds = 0;      // one call of the case, in its fastest block
  double BaselineSeconds = 0;  // one call of the baseline, in its fastest block
  double Spread = 0;           // the median block over the fastest, the larger of the two sides
  int Rounds = 0;
  double Ratio() const { return BaselineSeconds > 0 ? CaseSeconds / BaselineSeconds : 0; }
};

namespace detail {

// Seconds per call over a block of calls.
inline double TimeBlock(const std::function<void()>& work, int calls) {
  const double start = WallSeconds();
  for (int i = 0; i < calls; ++i) work();
  return (WallSeconds() - start) / calls;
}

// Calls in one block: enough that a block lasts about the aimed time, at least one.
inline int CallsPerBlock(double secondsPerCall, double blockSeconds) {
  if (secondsPerCall <= 0) return 1000;
  return static_cast<int>(std::clamp(std::ceil(blockSeconds / secondsPerCall), 1.0, 1e6));
}

inline double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace detail

// Times the case against the baseline: one untimed call of each first (buffers are made, caches
// filled), then rounds of one baseline block and one case block until both minimums are met.
inline Timing TimeAgainstBaseline(const std::function<void()>& baseline, const std::function<void()>& work,
                                  const TimingOptions& options = {}) {
  baseline();
  work();
  const int baselineCalls = detail::CallsPerBlock(detail::TimeBlock(baseline, 1), options.BlockSeconds);
  const int caseCalls = detail::CallsPerBlock(detail::TimeBlock(work, 1), options.BlockSeconds);
  std::vector<double> baselineBlocks;
  std::vector<double> caseBlocks;
  const double start = WallSeconds();
  while (static_cast<int>(caseBlocks.size()) < options.MinRounds || WallSeconds() - start < options.MinSeconds) {
    baselineBlocks.push_back(detail::TimeBlock(baseline, baselineCalls));
    caseBlocks.push_back(detail::TimeBlock(work, caseCalls));
  }
  Timing timing;
  timing.Rounds = static_cast<int>(caseBlocks.size());
  timing.BaselineSeconds = *std::min_element(baselineBlocks.begin(), baselineBlocks.end());
  timing.CaseSeconds = *std::min_element(caseBlocks.begin(), caseBlocks.end());
  timing.Spread = std::max(detail::Median(baselineBlocks) / timing.BaselineSeconds,
                           detail::Median(caseBlocks) / timing.CaseSeconds);
  return timing;
}

}  // namespace bench
