// Starting and ending the full-screen show of a large collection, on the headless backend: a
// packed screensaver carrying 10, 360 and 2,000 of the demo's photographs (build/demo-pictures,
// made by samples/demo/make-demo-pictures.sh, each used in turn), with the demo's settings.
//
//   FirstFrame/N          from the start (the unpacking of the carried files) to the first frame
//                         of the first picture on the window
//   ScreenBack/N          from the close, half a second after the first frame, to the show's
//                         window hidden: the screen given back
//   Close/N               from the same close to the end: the writing stopped, every unpacked
//                         file deleted
//   FirstFrameAllFirst/N  the same start with every carried file written before the window, as
//                         the start was before it wrote the pictures on a worker: the before
//                         column of the summary
//   CloseAllFirst/N       its close
//   PreviewFirstFrame/N   the preview's start to its first frame, in a host window of 152 x 112
//   PreviewClose/N        the preview's end when its host window goes, half a second later
//   List/N                `saver-maker list` of the packed screensaver (the entries' headers and
//                         the settings), output to a string
//   Extract/N             the setup program's extraction of the screensaver it carries
//
// Each start of a large collection is made right after a start of the 10 photographs, and the
// summary's ratio is the fastest of the one against the fastest of the other: the machine's
// speed drifts, and starts a minute apart would compare the drift. A benchmark, never a test:
// nothing here fails on time.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "container/writer.h"
#include "bench/headless_show.h"
#include "bench/run_name.h"
#include "tests/support/scratch_folder.h"
#include "platform/headless/desktop.h"
#include "platform/string_list.h"
#include "maker/core/saver_listing.h"
#include "screensaver/background_unpacking.h"
#include "screensaver/temp_prefix.h"
#include "screensaver/unpacking.h"
#include "screensaver/forms/preview_window.h"
#include "setup/extraction.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::SecondsSince;

constexpr int kCounts[] = {10, 360, 2000};

std::map<std::string, double>& Seconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}
// With repetitions, the fastest is the one least disturbed by other work on the machine.
void KeepFastest(const std::string& name, double seconds) {
  const auto [entry, inserted] = Seconds().emplace(name, seconds);
  if (!inserted) entry->second = std::min(entry->second, seconds);
}
std::map<int, double>& BytesWritten() {
  static std::map<int, double> bytes;
  return bytes;
}

std::vector<fs::path> DemoPictures() {
  std::vector<fs::path> pictures;
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.JPG"}) {
    const fs::path path = fs::path(DEMO_PICTURES) / name;
    if (!fs::exists(path)) {
      throw std::runtime_error(path.string() + " is missing: run samples/demo/make-demo-pictures.sh " DEMO_PICTURES);
    }
    pictures.push_back(path);
  }
  return pictures;
}

// A scratch folder with the screensaver carrying count photographs, the setup program carrying
// it, and the temporary folder it unpacks into.
class PackedCollection {
 public:
  explicit PackedCollection(int count) : FScratch("saver-large"), FFolder(FScratch.Path()) {
    fs::create_directory(FFolder / "temp");
    fs::create_directory(FFolder / "system");
    // The program images: a megabyte each, as large as the built programs.
    const fs::path image = FFolder / "image.bin";
    std::ofstream(image, std::ios::binary) << std::string(1 << 20, '\x90');
    std::string records;
    for (int k = 0; k < count; ++k) records += "22\r\n2\r\nAppear and Contract to middle\r\n \r\n \r\n";
    std::ofstream(FFolder / "saver.pic", std::ios::binary) << records;
    std::vector<container::PackInput> carried = {{"saver.dat", std::string(DEMO_CONTENT) + "/saver.dat"},
                                                 {"saver.pic", (FFolder / "saver.pic").string()}};
    const std::vector<fs::path> pictures = DemoPictures();
    for (int k = 0; k < count; ++k) {
      carried.push_back({std::to_string(k + 1) + ".jpg", pictures[static_cast<std::size_t>(k) % pictures.size()].string()});
    }
    container::AppendContainer(image.string(), Program(), carried);
    container::AppendContainer(image.string(), Setup(), {{"Large.scr", Program()}});
  }

  std::string Program() const { return (FFolder / "Large.scr").string(); }
  std::string Setup() const { return (FFolder / "Large-Setup.exe").string(); }
  std::string TempPath() const { return (FFolder / "temp").string() + "/"; }
  std::string SystemPath() const { return (FFolder / "system").string() + "/"; }

  void Prepare(platform::headless::HeadlessSystem& system) const {
    system.SetModuleFileName(Program());
    system.SetCommandLine("\"" + Program() + "\" /s");
    system.SetTempPath(TempPath());
    system.SetSystemDirectory(SystemPath());
    system.SetDisplayMode({32, 1920, 1080, 60, 0});
  }

 private:
  test_support::ScratchFolder FScratch;
  const fs::path& FFolder;
};

// The 10 photographs stay packed beside one larger collection at a time: 2,000 photographs take
// most of a gigabyte on disk.
PackedCollection& Packed(int count) {
  static PackedCollection baseline(kCounts[0]);
  static std::unique_ptr<PackedCollection> packed;
  static int packedCount = 0;
  if (count == kCounts[0]) return baseline;
  if (packedCount != count) {
    packed.reset();
    packed = std::make_unique<PackedCollection>(count);
    packedCount = count;
  }
  return *packed;
}

// A screensaver starts on a computer that has been idle for minutes: the disk has long written
// what the start before wrote, and the processor has been let sleep. Each start here meets the
// same, after a pause: a start right after busy work finds a processor kept awake and runs up to
// three times faster on this machine, so that a start after a large collection's busy close
// would be compared with one after a small collection's quiet hold.
void SettleLikeAnIdleComputer() {
  ::sync();
  ::usleep(300'000);
}

// What one start and its close took, in seconds.
struct StartTimes {
  double FirstFrame = 0;
  double ScreenBack = 0;
  double Close = 0;
};

// The fastest of a large collection's starts, and of the starts of 10 made between them.
void KeepPaired(const std::string& name, int count, double seconds, double baselineSeconds) {
  KeepFastest(name + "/" + std::to_string(count), seconds);
  if (count != kCounts[0]) KeepFastest(name + "/" + std::to_string(count) + "/baseline", baselineSeconds);
}

// Times one start of a large collection, right after one of the 10 photographs unless it is that.
template <class TimeOneStart>
std::pair<StartTimes, StartTimes> WithBaseline(int count, TimeOneStart timeOneStart) {
  const StartTimes baseline = count == kCounts[0] ? StartTimes{} : timeOneStart(Packed(kCounts[0]), kCounts[0]);
  return {timeOneStart(Packed(count), count), baseline};
}

// Runs the benchmark's iterations; a start that failed or left files behind ends it with the
// reason, since its figures would mean nothing.
template <class Iteration>
void Iterate(benchmark::State& state, Iteration iteration) {
  for (auto _ : state) {
    try {
      iteration();
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
}

// One start of the show as the program makes it: the unpacking, then the window; then its close.
StartTimes StartAndCloseOnce(const PackedCollection& packed, int count, bool allFirst) {
  bench::HeadlessShow show;
  packed.Prepare(show.Desktop.System());
  const std::string prefix = screensaver::TempPrefix(show.Desktop.System());
  SettleLikeAnIdleComputer();
  StartTimes times;
  const auto start = Clock::now();
  std::unique_ptr<screensaver::BackgroundUnpacking> unpacking;
  if (allFirst) {
    platform::TStringList fileList;
    screensaver::UnpackCarriedFiles(show.Desktop.System(), fileList);
  } else {
    unpacking = screensaver::StartUnpackingCarriedFiles(show.Desktop.System());
    BytesWritten()[count] = static_cast<double>(unpacking->BytesToWrite() + fs::file_size(prefix + screensaver::kFileListName));
  }
  // The unpacking writes "filelist.tmp" and the show opens "FileList.tmp": one file where
  // names ignore case, as on the screensaver's own system, but two here.
  fs::rename(prefix + screensaver::kFileListName, prefix + screensaver::kFileListOpenName);
  {
    const screensaver::RunningUnpackingScope running(unpacking.get());
    show.Open();
    show.PumpUntil([&] { return show.Paints() > 0; });
  }
  times.FirstFrame = SecondsSince(start);
  // Half a second on the screen, as a person would look: the pictures are written meanwhile,
  // and the close has them to stop and delete.
  show.Hold(500);
  const auto closing = Clock::now();
  show.Desktop.OnFormHidden = [&](const platform::headless::Window& window) {
    if (window.Handle == show.Saver->Handle() && times.ScreenBack == 0) times.ScreenBack = SecondsSince(closing);
  };
  show.Saver->Close();
  unpacking.reset();
  times.Close = SecondsSince(closing);
  if (!fs::is_empty(packed.TempPath())) throw std::runtime_error("the close left files behind");
  return times;
}

void StartAndClose(benchmark::State& state, bool allFirst) {
  const int count = static_cast<int>(state.range(0));
  const std::string suffix = allFirst ? "AllFirst" : "";
  Iterate(state, [&] {
    const auto [times, baseline] = WithBaseline(count, [&](const PackedCollection& packed, int packedCount) {
      return StartAndCloseOnce(packed, packedCount, allFirst);
    });
    state.SetIterationTime(times.FirstFrame);
    KeepPaired("FirstFrame" + suffix, count, times.FirstFrame, baseline.FirstFrame);
    KeepPaired("ScreenBack" + suffix, count, times.ScreenBack, baseline.ScreenBack);
    KeepPaired("Close" + suffix, count, times.Close, baseline.Close);
  });
}

// The same for the preview inside a host window of 152 x 112, closed by taking the host away.
StartTimes PreviewOnce(const PackedCollection& packed) {
  platform::headless::HeadlessDesktop desktop;
  platform::TApplication application(desktop);
  packed.Prepare(desktop.System());
  const platform::WindowHandle host = desktop.AddForeignWindow("HostClass", "Display Properties", 152, 112);
  desktop.System().SetCommandLine("\"" + packed.Program() + "\" /p " + std::to_string(host));
  const std::string prefix = screensaver::TempPrefix(desktop.System());
  SettleLikeAnIdleComputer();
  StartTimes times;
  const auto start = Clock::now();
  std::unique_ptr<screensaver::BackgroundUnpacking> unpacking = screensaver::StartUnpackingCarriedFiles(desktop.System());
  fs::rename(prefix + screensaver::kFileListName, prefix + screensaver::kFileListOpenName);
  screensaver::TPreview* preview = nullptr;
  {
    const screensaver::RunningUnpackingScope running(unpacking.get());
    application.CreateForm(preview);
    preview->Show();
    bench::PumpUntil(desktop, [&] { return desktop.ControlWindowOf(*preview->ShowView).Paints > 0; });
  }
  times.FirstFrame = SecondsSince(start);
  bench::PumpFor(desktop, 500, 10);
  const auto closing = Clock::now();
  desktop.DestroyForeignWindow(host);
  unpacking.reset();
  times.Close = SecondsSince(closing);
  if (!fs::is_empty(packed.TempPath())) throw std::runtime_error("the close left files behind");
  return times;
}

void PreviewFirstFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Iterate(state, [&] {
    const auto [times, baseline] = WithBaseline(count, [](const PackedCollection& packed, int) { return PreviewOnce(packed); });
    state.SetIterationTime(times.FirstFrame);
    KeepPaired("PreviewFirstFrame", count, times.FirstFrame, baseline.FirstFrame);
    KeepPaired("PreviewClose", count, times.Close, baseline.Close);
  });
}

void FirstFrame(benchmark::State& state) { StartAndClose(state, false); }
void FirstFrameAllFirst(benchmark::State& state) { StartAndClose(state, true); }

void List(benchmark::State& state) {
  PackedCollection& packed = Packed(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out;
    maker::ListCarriedFiles(packed.Program(), out);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void Extract(benchmark::State& state) {
  PackedCollection& packed = Packed(static_cast<int>(state.range(0)));
  platform::headless::HeadlessDesktop desktop;
  packed.Prepare(desktop.System());
  desktop.System().SetModuleFileName(packed.Setup());
  for (auto _ : state) {
    setup::CarriedScreensaver(desktop.System()).ExtractCarriedScreensaver();
  }
}

class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!bench::TimedIterations(run)) continue;
      KeepFastest(bench::RegisteredName(run), run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    ConsoleReporter::ReportRuns(runs);
  }

  static void Print() {
    auto ms = [](const std::string& name) {
      const auto found = Seconds().find(name);
      return found == Seconds().end() ? 0.0 : found->second * 1e3;
    };
    // Against the starts of 10 made between the large ones where there are such, else against
    // the benchmark of 10.
    auto ratio = [&](const std::string& name, int count) {
      const std::string large = name + "/" + std::to_string(count);
      const double baseline = Seconds().contains(large + "/baseline") ? ms(large + "/baseline") : ms(name + "/10");
      return baseline > 0 ? ms(large) / baseline : 0.0;
    };
    std::printf("\n%-22s %12s %12s %14s %14s\n", "", "10", "360", "2000", "2000 / 10");
    for (const char* row : {"FirstFrameAllFirst", "FirstFrame", "ScreenBack", "CloseAllFirst", "Close",
                            "PreviewFirstFrame", "PreviewClose", "List", "Extract"}) {
      const std::string name = row;
      std::printf("%-22s %9.2f ms %9.2f ms %11.2f ms %13.2fx   (360 / 10: %.2fx)\n", row, ms(name + "/10"),
                  ms(name + "/360"), ms(name + "/2000"), ratio(name, 2000), ratio(name, 360));
    }
    std::printf("\nBytes a start writes (every carried file and the list file):");
    for (const int count : kCounts) std::printf("  %d: %.0f", count, BytesWritten()[count]);
    std::printf("\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The first starts of a process pay for loading its code and its first allocations: a few
  // starts before the baseline's keep that out of it.
  benchmark::RegisterBenchmark("WarmUp", FirstFrame)->Arg(kCounts[0])->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("WarmUpPreview", PreviewFirstFrame)->Arg(kCounts[0])->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
  // Grouped by collection, so that each is packed once.
  for (const int count : kCounts) {
    benchmark::RegisterBenchmark("FirstFrameAllFirst", FirstFrameAllFirst)->Arg(count)->UseManualTime()->Iterations(count == 2000 ? 2 : 5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstFrame", FirstFrame)->Arg(count)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PreviewFirstFrame", PreviewFirstFrame)->Arg(count)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("List", List)->Arg(count)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Extract", Extract)->Arg(count)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  }
  Summary reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Summary::Print();
  benchmark::Shutdown();
  return 0;
}
