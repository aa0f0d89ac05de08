#pragma once
// A console reporter that also remembers every result, so that a benchmark program can print
// ratios against a baseline measured in the same run once all benchmarks have finished.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/run_name.h"

namespace bench {

class RememberingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string name = RegisteredName(run);
      // With repetitions, the fastest one is the least disturbed by other work on the machine.
      const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [entry, inserted] = FSeconds.emplace(name, seconds);
      if (!inserted) entry->second = std::min(entry->second, seconds);
      const double realSeconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [real, realInserted] = FRealSeconds.emplace(name, realSeconds);
      if (!realInserted) real->second = std::min(real->second, realSeconds);
      // Counters are averaged over repetitions.
      for (const auto& [key, counter] : run.counters) {
        Average& average = FCounters[name + "\n" + key];
        average.Sum += counter.value;
        ++average.Count;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // CPU seconds per iteration of the named benchmark; 0 when it did not run.
  double Seconds(const std::string& name) const {
    const auto found = FSeconds.find(name);
    return found == FSeconds.end() ? 0.0 : found->second;
  }

  // Seconds of the clock per iteration, or the time a benchmark with manual time gave: for what
  // waits on other threads, which CPU seconds leave out; 0 when it did not run.
  double RealSeconds(const std::string& name) const {
    const auto found = FRealSeconds.find(name);
    return found == FRealSeconds.end() ? 0.0 : found->second;
  }

  // The named counter of the named benchmark; 0 when it did not run.
  double Counter(const std::string& name, const std::string& key) const {
    const auto found = FCounters.find(name + "\n" + key);
    return found == FCounters.end() ? 0.0 : found->second.Sum / found->second.Count;
  }

 private:
  struct Average {
    double Sum = 0;
    int Count = 0;
  };
  std::map<std::string, double> FSeconds;
  std::map<std::string, double> FRealSeconds;
  std::map<std::string, Average> FCounters;
};

}  // namespace bench
