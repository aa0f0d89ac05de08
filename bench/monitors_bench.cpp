// The show's transition on desktops of one and two monitors, on the headless backend: what the
// second monitor's view costs. Each case runs transitions of the show ("Appear and Contract to
// middle", step 22) from the hold timer's tick to the next hold, and times the whole process's
// processor time (the animation thread included).
//
//   Single/1920x1080, Single/3840x2160     one monitor of that size
//   Dual/1920x1080+1920x1080               two monitors side by side
//   Dual/3840x2160+1920x1080
//   Copy/1920x1080                         the baseline: copying one whole 32-bit frame
//
// The summary gives each two-monitor transition against the sum of its two monitors' single
// costs (1.0: the second view costs what a show of its own would; above it, time lost to
// keeping the views in step), and every cost in frame copies. None of it is a test.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "bench/headless_show.h"
#include "tests/support/scratch_folder.h"
#include "platform/operating_system.h"
#include "screensaver/temp_prefix.h"

namespace {

namespace fs = std::filesystem;
using platform::MonitorArea;

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::map<std::string, double>& CostMs() {
  static std::map<std::string, double> cost;
  return cost;
}

// The show with the demo's settings (every monitor) and two pictures, on the given monitors;
// its first picture is held when the constructor returns.
struct MonitorsShow : bench::HeadlessShow {
  MonitorsShow(const test_support::ScratchFolder& scratch, const std::vector<MonitorArea>& monitors) {
    Desktop.System().SetTempPath(scratch.Path().string() + "/");
    Desktop.System().SetMonitors(monitors);
    const std::string prefix = screensaver::TempPrefix(Desktop.System());
    fs::copy_file(fs::path(DEMO_CONTENT) / "saver.dat", prefix + "saver.dat", fs::copy_options::overwrite_existing);
    std::ofstream(prefix + "saver.pic", std::ios::binary)
        << "22\r\n1\r\nAppear and Contract to middle\r\n \r\n \r\n"
           "22\r\n1\r\nAppear and Contract to middle\r\n \r\n \r\n";
    std::string list = prefix + "saver.dat\r\n" + prefix + "saver.pic\r\n";
    for (const char* name : {"old.jpg", "new.jpg"}) {
      fs::copy_file(fs::path(SAMPLE_PICTURES) / name, prefix + name, fs::copy_options::overwrite_existing);
      list += prefix + name + "\r\n";
    }
    std::ofstream(prefix + screensaver::kFileListOpenName, std::ios::binary) << list;
    Open();
    PumpUntil([&] { return Holding(); });
  }
};

void TransitionOn(benchmark::State& state, const std::string& name, std::vector<MonitorArea> monitors) {
  const test_support::ScratchFolder scratch("saver-monitors-bench");
  MonitorsShow show(scratch, monitors);
  double processSeconds = 0;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    const double before = ProcessSeconds();
    show.Saver->HoldTimerTimer(*show.Saver->HoldTimer);
    show.PumpUntil([&] { return show.Holding(); });
    processSeconds += ProcessSeconds() - before;
    state.SetIterationTime(bench::SecondsSince(start));
  }
  state.counters["process_cpu_ms"] = processSeconds / static_cast<double>(state.iterations()) * 1e3;
  CostMs()[name] = state.counters["process_cpu_ms"];
}

void CopyFrame(benchmark::State& state) {
  graphics::Bitmap source(1920, 1080);
  graphics::Bitmap target(1920, 1080);
  double processSeconds = 0;
  for (auto _ : state) {
    const double before = ProcessSeconds();
    std::memcpy(target.Row(0), source.Row(0), source.Stride() * static_cast<std::size_t>(source.Height()));
    benchmark::ClobberMemory();
    processSeconds += ProcessSeconds() - before;
  }
  CostMs()["Copy/1920x1080"] = processSeconds / static_cast<double>(state.iterations()) * 1e3;
}

constexpr MonitorArea kHd{0, 0, 1920, 1080, true};
constexpr MonitorArea kUhd{0, 0, 3840, 2160, true};

void PrintSummary() {
  auto cost = [](const std::string& name) { return CostMs()[name]; };
  const double copy = cost("Copy/1920x1080");
  std::printf("\n| desktop | processor ms a transition | frame copies | against the single monitors' sum |\n");
  std::printf("|---|---|---|---|\n");
  const struct {
    const char* Name;
    const char* First;
    const char* Second;
  } rows[] = {
      {"Single/1920x1080", nullptr, nullptr},
      {"Single/3840x2160", nullptr, nullptr},
      {"Dual/1920x1080+1920x1080", "Single/1920x1080", "Single/1920x1080"},
      {"Dual/3840x2160+1920x1080", "Single/3840x2160", "Single/1920x1080"},
  };
  for (const auto& row : rows) {
    const double ms = cost(row.Name);
    std::printf("| %s | %.1f | %.0f |", row.Name, ms, copy > 0 ? ms / copy : 0.0);
    if (row.First) {
      const double sum = cost(row.First) + cost(row.Second);
      std::printf(" %.2f |\n", sum > 0 ? ms / sum : 0.0);
    } else {
      std::printf(" |\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const auto add = [](const std::string& name, std::vector<MonitorArea> monitors) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, monitors](benchmark::State& state) { TransitionOn(state, name, monitors); })
        ->UseManualTime()
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);
  };
  add("Single/1920x1080", {kHd});
  add("Single/3840x2160", {kUhd});
  add("Dual/1920x1080+1920x1080", {kHd, {1920, 0, 3840, 1080, false}});
  add("Dual/3840x2160+1920x1080", {kUhd, {3840, 0, 5760, 1080, false}});
  benchmark::RegisterBenchmark("Copy/1920x1080", CopyFrame)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
