#pragma once
// What the benchmark programs' reporters read from a run of the library.

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// Whether the run timed iterations: not a mean or median of repetitions, and not one that stopped
// on an error or ran none.
inline bool TimedIterations(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration && run.iterations != 0 &&
         !run.error_occurred;
}

// The name as registered, without the settings the library appends ("/min_time:0.500",
// "/manual_time"), so that a summary can look a result up by the name it gave.
inline std::string RegisteredName(const benchmark::BenchmarkReporter::Run& run) {
  std::string name = run.benchmark_name();
  for (const char* setting : {"/min_time", "/iterations", "/manual_time", "/real_time"}) {
    if (const auto found = name.find(setting); found != std::string::npos) name.erase(found);
  }
  return name;
}

}  // namespace bench
