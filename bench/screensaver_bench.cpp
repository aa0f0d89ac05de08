// The screensaver's full-screen show on the headless backend, with a packed program that carries
// what the demo carries: the two settings files and eight 1024 x 768 JPEG pictures.
//
//   Start/UnpackOnly       the baseline: the start's unpacking of the ten carried files
//   Start/FirstFrame       start to first frame: the unpacking, then the show window reads the
//                          file list and the settings, decodes the first picture and paints it
//   Hold/Idle              the baseline: the message loop with no window, for one second
//   Hold/Show              the show's message loop while it holds a picture, for one second
//   Transition/1920x1080   one transition of the show ("Appear and Contract to middle", step 22,
//                          delay 40) in a 1920 x 1080 window, from the hold timer's tick (which
//                          decodes the next picture) to its end, in real time
//   Copy/1920x1080         the baseline: copying one whole 32-bit frame of that size
//
// Processor time is the whole process's (the animation thread included). The summary gives
// each measurement as a ratio to its baseline from the same run; none of them is a test.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "container/writer.h"
#include "graphics/bitmap.h"
#include "bench/headless_show.h"
#include "bench/run_name.h"
#include "tests/support/scratch_folder.h"
#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/string_list.h"
#include "screensaver/temp_prefix.h"
#include "screensaver/unpacking.h"
#include "screensaver/forms/show_window.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::SecondsSince;

constexpr int kHoldMilliseconds = 1000;

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What each benchmark measured, by name and quantity; read by the summary.
std::map<std::string, std::map<std::string, double>>& Measured() {
  static std::map<std::string, std::map<std::string, double>> measured;
  return measured;
}

// A scratch folder with the packed screensaver, and the temporary folder it unpacks into.
class PackedScreensaver {
 public:
  PackedScreensaver() : FScratch("saver-bench"), FFolder(FScratch.Path()) {
    fs::create_directory(FFolder / "temp");
    // The program image: a megabyte, as large as the built screensaver.
    const fs::path image = FFolder / "image.bin";
    std::ofstream(image, std::ios::binary) << std::string(1 << 20, '\x90');
    const std::string demo = DEMO_CONTENT;
    const std::string pictures = SAMPLE_PICTURES;
    std::vector<container::PackInput> carried = {{"saver.dat", demo + "/saver.dat"},
                                                 {"saver.pic", demo + "/saver.pic"}};
    const char* names[] = {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.JPG"};
    for (int k = 0; k < 8; ++k) carried.push_back({names[k], pictures + (k % 2 ? "/new.jpg" : "/old.jpg")});
    container::AppendContainer(image.string(), Program(), carried);
  }

  std::string Program() const { return (FFolder / "Saver.scr").string(); }
  std::string TempPath() const { return (FFolder / "temp").string() + "/"; }

  // A system that starts this program, with a display of the given size.
  void Prepare(platform::headless::HeadlessSystem& system, int width, int height) const {
    system.SetModuleFileName(Program());
    system.SetCommandLine("\"" + Program() + "\" /s");
    system.SetTempPath(TempPath());
    system.SetDisplayMode({32, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 60, 0});
  }

 private:
  test_support::ScratchFolder FScratch;
  const fs::path& FFolder;
};

PackedScreensaver& Packed() {
  static PackedScreensaver packed;
  return packed;
}

// One start of the full-screen show: the unpacking, then the show window, shown.
struct Show : bench::HeadlessShow {
  Show(int width, int height) {
    Packed().Prepare(Desktop.System(), width, height);
    platform::TStringList fileList;
    screensaver::UnpackCarriedFiles(Desktop.System(), fileList);
    // The unpacking writes "filelist.tmp" and the show opens "FileList.tmp": one file where
    // names ignore case, as on the screensaver's own system, but two here.
    const std::string prefix = screensaver::TempPrefix(Desktop.System());
    fs::rename(prefix + screensaver::kFileListName, prefix + screensaver::kFileListOpenName);
    Open();
  }
};

// A message loop of the GUI thread, as the show runs it, for the given time.
void RunMessageLoop(platform::headless::HeadlessDesktop& desktop, int milliseconds) {
  bench::PumpFor(desktop, milliseconds, 50);
}

void UnpackOnly(benchmark::State& state) {
  platform::headless::HeadlessDesktop desktop;
  Packed().Prepare(desktop.System(), 1024, 768);
  for (auto _ : state) {
    platform::TStringList fileList;
    screensaver::UnpackCarriedFiles(desktop.System(), fileList);
    benchmark::DoNotOptimize(fileList.Count());
  }
}

void FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    Show show(1024, 768);
    show.PumpUntil([&] { return show.Paints() > 0; });
    state.SetIterationTime(SecondsSince(start));
  }
}

// Processor time per second of the message loop: with no window, and while the show holds.
void IdleLoop(benchmark::State& state) {
  platform::headless::HeadlessDesktop desktop;
  double processSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double before = ProcessSeconds();
    RunMessageLoop(desktop, kHoldMilliseconds);
    processSeconds += ProcessSeconds() - before;
    state.SetIterationTime(SecondsSince(start));
  }
  state.counters["process_cpu_ms_per_s"] = processSeconds / static_cast<double>(state.iterations()) * 1e3;
  Measured()["Hold/Idle"]["cpu_ms_per_s"] = state.counters["process_cpu_ms_per_s"];
}

void HoldShow(benchmark::State& state) {
  double processSeconds = 0;
  for (auto _ : state) {
    Show show(1920, 1080);
    // The first picture's hold lasts its record's 2 seconds from the end of its transition.
    show.PumpUntil([&] { return show.Holding(); });
    const auto start = Clock::now();
    const double before = ProcessSeconds();
    RunMessageLoop(show.Desktop, kHoldMilliseconds);
    processSeconds += ProcessSeconds() - before;
    state.SetIterationTime(SecondsSince(start));
    if (!show.Holding()) state.SkipWithError("the hold ended before the measurement did");
  }
  state.counters["process_cpu_ms_per_s"] = processSeconds / static_cast<double>(state.iterations()) * 1e3;
  Measured()["Hold/Show"]["cpu_ms_per_s"] = state.counters["process_cpu_ms_per_s"];
}

void Transition(benchmark::State& state) {
  Show show(1920, 1080);
  show.PumpUntil([&] { return show.Holding(); });
  double processSeconds = 0;
  double wallSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    const int paintsBefore = show.Paints();
    const auto start = Clock::now();
    const double before = ProcessSeconds();
    // The hold is over: the tick brings in the next picture, as the timer would.
    show.Saver->HoldTimerTimer(*show.Saver->HoldTimer);
    show.PumpUntil([&] { return show.Holding(); });
    processSeconds += ProcessSeconds() - before;
    const double wall = SecondsSince(start);
    wallSeconds += wall;
    frames += show.Paints() - paintsBefore;
    state.SetIterationTime(wall);
  }
  const double transitions = static_cast<double>(state.iterations());
  state.counters["process_cpu_ms"] = processSeconds / transitions * 1e3;
  state.counters["wall_ms"] = wallSeconds / transitions * 1e3;
  state.counters["frames"] = frames / transitions;
  Measured()["Transition"] = {{"cpu_ms", state.counters["process_cpu_ms"]},
                              {"wall_ms", state.counters["wall_ms"]},
                              {"frames", state.counters["frames"]}};
}

void CopyFrame(benchmark::State& state) {
  graphics::Bitmap source(1920, 1080);
  graphics::Bitmap target(1920, 1080);
  for (auto _ : state) {
    std::memcpy(target.Row(0), source.Row(0), source.Stride() * static_cast<std::size_t>(source.Height()));
    benchmark::ClobberMemory();
  }
}

// Each measurement against its baseline.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!bench::TimedIterations(run)) continue;
      const std::string name = bench::RegisteredName(run);
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      // Wall time: the start waits for the disk, and manual times are wall times.
      Measured()[name]["seconds"] = run.GetAdjustedRealTime() / unit;
      Measured()[name]["cpu_seconds"] = run.GetAdjustedCPUTime() / unit;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  static void Print() {
    auto value = [](const std::string& name, const std::string& key) {
      const auto found = Measured().find(name);
      if (found == Measured().end()) return 0.0;
      const auto entry = found->second.find(key);
      return entry == found->second.end() ? 0.0 : entry->second;
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double unpack = value("Start/UnpackOnly", "seconds") * 1e3;
    const double firstFrame = value("Start/FirstFrame", "seconds") * 1e3;
    std::printf("\nStart to first frame: %.2f ms, %.1f times the unpacking alone (%.2f ms)\n", firstFrame,
                ratio(firstFrame, unpack), unpack);
    const double idle = value("Hold/Idle", "cpu_ms_per_s");
    const double hold = value("Hold/Show", "cpu_ms_per_s");
    std::printf("Holding a picture: %.2f ms of processor time a second (%.2f %% of one core), %.1f times the "
                "empty message loop (%.2f ms a second)\n",
                hold, hold / 10, ratio(hold, idle), idle);
    const double copy = value("Copy/1920x1080", "cpu_seconds") * 1e3;
    const double cpu = value("Transition", "cpu_ms");
    const double wall = value("Transition", "wall_ms");
    const double frames = value("Transition", "frames");
    std::printf("One transition at 1920 x 1080: %.1f ms of processor time over %.0f ms (%.0f %% of one core), "
                "%.0f frames; %.1f times copying that many whole frames (%.3f ms a frame)\n",
                cpu, wall, ratio(cpu, wall) * 100, frames, ratio(cpu, frames * copy), copy);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("Start/UnpackOnly", UnpackOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5);
  benchmark::RegisterBenchmark("Start/FirstFrame", FirstFrame)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.5);
  benchmark::RegisterBenchmark("Hold/Idle", IdleLoop)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Hold/Show", HoldShow)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Transition", Transition)
      ->UseManualTime()
      ->Iterations(8)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Copy/1920x1080", CopyFrame)->Unit(benchmark::kMillisecond);
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  Summary::Print();
  benchmark::Shutdown();
  return 0;
}
