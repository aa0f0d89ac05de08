// The picture change of a show that pairs portraits and blurs the bands, against today's show,
// on the headless backend with a 1920 x 1080 and a 3840 x 2160 display, for two 12-megapixel
// portrait photographs (3000 x 4000) as a phone takes them, with the demo's other settings
// (pictures stretched to fit, "Appear and Contract to middle", step 22, delay 40).
//
//   TickToFrame/<screen>/<show>    from the hold timer's tick to the first frame of the next
//                                  picture on the window, after a hold of one second
//   Change/<screen>/<show>         from the tick until the next picture holds: the whole change
//   Decode/<screen>                the prefetch worker's decode of one photo for the screen
//   Framing/<screen>               the worker's framing of a decoded pair: both blurred copies
//                                  and both photos fitted into the screen-sized picture
//
// <show> is "today" (a settings file without the new lines: one picture at a time, bands in
// the background colour) or "paired" (portraits pair, fill blur: each tick brings the pair).
// The summary gives the framed show's figures as ratios to today's, and the framing as a share
// of the picture change and of the decode, all measured in the same run. None of this is a test.
//
// The photographs are made from the sample photographs with ImageMagick's convert into a
// scratch folder, with some noise so that they compress like real photographs.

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

#include "bench/headless_show.h"
#include "bench/photo_scratch.h"
#include "bench/run_name.h"
#include "codecs/picture.h"
#include "screensaver/show/framed_picture.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::SecondsSince;

constexpr int kHoldMilliseconds = 1000;
const char* const kPhotoSize = "3000x4000";

struct Screen {
  std::uint32_t Width;
  std::uint32_t Height;
  std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};
const Screen kScreens[] = {{1920, 1080}, {3840, 2160}};

std::map<std::string, double>& Measured() {
  static std::map<std::string, double> measured;
  return measured;
}

bench::PhotoScratch& Folder() {
  static bench::PhotoScratch scratch("framed-bench", SAMPLE_PICTURES, kPhotoSize, {{"old.jpg"}, {"new.jpg"}});
  return scratch;
}

std::string ReadDemoFile(const std::string& name) {
  std::ifstream file(std::string(DEMO_CONTENT) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The demo's settings, and for the framed show the lines that follow: every monitor, every start
// at the first picture, portraits paired, the bands blurred.
std::string Settings(bool framed) { return ReadDemoFile("saver.dat") + (framed ? "0\r\n0\r\n1\r\n1\r\n" : ""); }

graphics::StretchTarget Target(const Screen& screen) {
  return {static_cast<int>(screen.Width), static_cast<int>(screen.Height), true};
}

void ShowTicks(benchmark::State& state, Screen screen, bool framed, bool wholeChange) {
  bench::TwoPictureShow show(screen.Width, screen.Height, Folder().TempPath(), Settings(framed),
                             ReadDemoFile("saver.pic"), Folder().Pictures(), kPhotoSize);
  show.TickAfterHold(kHoldMilliseconds);
  for (auto _ : state) {
    if (!wholeChange) {
      state.SetIterationTime(show.TickAfterHold(kHoldMilliseconds));
      continue;
    }
    show.Hold(kHoldMilliseconds);
    const auto start = Clock::now();
    show.Saver->HoldTimerTimer(*show.Saver->HoldTimer);
    show.PumpUntil([&] { return show.Holding(); });
    state.SetIterationTime(SecondsSince(start));
  }
}

void Decode(benchmark::State& state, Screen screen) {
  for (auto _ : state) benchmark::DoNotOptimize(codecs::LoadPictureFile(Folder().Photo(1), Target(screen)).Width());
}

void Framing(benchmark::State& state, Screen screen) {
  const graphics::Bitmap left = codecs::LoadPictureFile(Folder().Photo(1), Target(screen));
  const graphics::Bitmap right = codecs::LoadPictureFile(Folder().Photo(2), Target(screen));
  const screensaver::Framing framing{static_cast<int>(screen.Width), static_cast<int>(screen.Height), true, true, {}};
  for (auto _ : state) benchmark::DoNotOptimize(screensaver::FramedPair(left, right, framing).Width());
}

class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!bench::TimedIterations(run)) continue;
      Measured()[bench::RegisteredName(run)] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  static void Print() {
    std::printf("\n%-10s %12s %12s %8s %12s %12s %8s %10s %10s %10s %10s\n", "screen", "tick today", "tick paired",
                "x today", "chg today", "chg paired", "x today", "decode", "framing", "/change", "/decode");
    for (const Screen& screen : kScreens) {
      auto at = [&](const std::string& name) { return Measured()[name + "/" + screen.Name()]; };
      const double tickToday = Measured()["TickToFrame/" + screen.Name() + "/today"];
      const double tickPaired = Measured()["TickToFrame/" + screen.Name() + "/paired"];
      const double changeToday = Measured()["Change/" + screen.Name() + "/today"];
      const double changePaired = Measured()["Change/" + screen.Name() + "/paired"];
      const double decode = at("Decode");
      const double framing = at("Framing");
      std::printf("%-10s %12.1f %12.1f %8.2f %12.1f %12.1f %8.2f %10.1f %10.1f %10.3f %10.2f\n", screen.Name().c_str(),
                  tickToday, tickPaired, tickToday > 0 ? tickPaired / tickToday : 0.0, changeToday, changePaired,
                  changeToday > 0 ? changePaired / changeToday : 0.0, decode, framing,
                  changeToday > 0 ? framing / changeToday : 0.0, decode > 0 ? framing / (2 * decode) : 0.0);
    }
    std::printf("(ms; framing: the worker's work for a pair beyond decoding its two photos; /change: a share of\n"
                "today's whole picture change; /decode: a share of decoding the pair's two photos)\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const Screen& screen : kScreens) {
    for (const bool framed : {false, true}) {
      const std::string show = screen.Name() + (framed ? "/paired" : "/today");
      benchmark::RegisterBenchmark(("TickToFrame/" + show).c_str(), ShowTicks, screen, framed, false)
          ->UseManualTime()
          ->Iterations(6)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Change/" + show).c_str(), ShowTicks, screen, framed, true)
          ->UseManualTime()
          ->Iterations(4)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("Decode/" + screen.Name()).c_str(), Decode, screen)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(("Framing/" + screen.Name()).c_str(), Framing, screen)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
  }
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  Summary::Print();
  benchmark::Shutdown();
  return 0;
}
