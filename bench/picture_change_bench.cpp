// The pause between two pictures of the full-screen show, on the headless backend with a
// 1920 x 1080 display and the demo's settings (pictures stretched to fit, "Appear and Contract
// to middle", step 22, delay 40), for JPEG pictures of three sizes: 1024 x 768, a 24-megapixel
// 6000 x 4000 photograph and a 108-megapixel 12000 x 9000 one, as phones now make.
//
//   Decode/<size>        the baseline: decoding one of the pictures whole from its file
//   TickToFrame/<size>   from the hold timer's tick to the first frame of the next picture's
//                        transition on the window, after a hold of one second (the tick after
//                        the first picture, which comes up before the window has its size, is
//                        not measured)
//
// The summary gives each tick-to-frame time against the view's frame delay (40 ms) and as a
// ratio to the whole decode measured in the same run. None of this is a test.
//
// The pictures are made from the sample photographs with ImageMagick's convert into a scratch
// folder, with some noise so that they compress like real photographs; PICTURE_BENCH_FOLDER
// names a folder that holds them already (1024x768-1.jpg, 1024x768-2.jpg, 6000x4000-1.jpg, ...).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "codecs/picture.h"
#include "bench/headless_show.h"
#include "bench/run_name.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::SecondsSince;

constexpr int kHoldMilliseconds = 1000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr double kFrameDelayMilliseconds = 40;

struct PictureSize {
  int Width;
  int Height;
  std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};

const PictureSize kSizes[] = {{1024, 768}, {6000, 4000}, {12000, 9000}};

std::map<std::string, double>& Measured() {
  static std::map<std::string, double> measured;
  return measured;
}

// The scratch folder with the pictures, and the temporary folder the show reads them from.
class Scratch {
 public:
  Scratch() {
    if (const char* given = std::getenv("PICTURE_BENCH_FOLDER")) {
      FPictures = given;
    } else {
      FPictures = fs::temp_directory_path() / ("picture-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
      fs::create_directories(FPictures);
      FOwned = true;
      MakePictures();
    }
    FTemp = FPictures / ("temp-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(FTemp);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(FOwned ? FPictures : FTemp, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::string Picture(const PictureSize& size, int number) const {
    return (FPictures / (size.Name() + "-" + std::to_string(number) + ".jpg")).string();
  }
  const fs::path& Pictures() const { return FPictures; }
  std::string TempPath() const { return FTemp.string() + "/"; }

 private:
  void MakePictures() const {
    const std::string samples = SAMPLE_PICTURES;
    const char* sources[] = {"old.jpg", "new.jpg"};
    for (const PictureSize& size : kSizes) {
      for (int number = 1; number <= 2; ++number) {
        const std::string command = "convert \"" + samples + "/" + sources[number - 1] + "\" -resize " + size.Name() +
                                    "! -attenuate 0.4 +noise Gaussian -quality 90 \"" + Picture(size, number) + "\"";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the pictures: " + command);
      }
    }
  }

  fs::path FPictures;
  fs::path FTemp;
  bool FOwned = false;
};

Scratch& Folder() {
  static Scratch scratch;
  return scratch;
}

std::string ReadDemoFile(const std::string& name) {
  std::ifstream file(std::string(DEMO_CONTENT) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Decode(benchmark::State& state, PictureSize size) {
  const std::string path = Folder().Picture(size, 1);
  for (auto _ : state) {
    codecs::Picture picture;
    picture.LoadFromFile(path);
    benchmark::DoNotOptimize(picture.Width());
  }
}

void TickToFrame(benchmark::State& state, PictureSize size) {
  bench::TwoPictureShow show(kScreenWidth, kScreenHeight, Folder().TempPath(), ReadDemoFile("saver.dat"),
                             ReadDemoFile("saver.pic"), Folder().Pictures(), size.Name());
  // The first picture comes up before the window has its size, and so at its own; the first
  // tick, which replaces it, is left out of the measurement. The record's hold is two seconds:
  // the ticks come from here, not from the timer.
  show.TickAfterHold(kHoldMilliseconds);
  for (auto _ : state) state.SetIterationTime(show.TickAfterHold(kHoldMilliseconds));
}

class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!bench::TimedIterations(run)) continue;
      Measured()[bench::RegisteredName(run)] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  static void Print() {
    std::printf("\n%-10s %14s %16s %12s %14s\n", "picture", "decode ms", "tick->frame ms", "x decode", "x delay 40");
    for (const PictureSize& size : kSizes) {
      const double decode = Measured()["Decode/" + size.Name()];
      const double tick = Measured()["TickToFrame/" + size.Name()];
      std::printf("%-10s %14.1f %16.1f %12.2f %14.2f\n", size.Name().c_str(), decode, tick,
                  decode > 0 ? tick / decode : 0.0, tick / kFrameDelayMilliseconds);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const PictureSize& size : kSizes) {
    benchmark::RegisterBenchmark(("Decode/" + size.Name()).c_str(), Decode, size)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("TickToFrame/" + size.Name()).c_str(), TickToFrame, size)
        ->UseManualTime()
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);
  }
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  Summary::Print();
  benchmark::Shutdown();
  return 0;
}
