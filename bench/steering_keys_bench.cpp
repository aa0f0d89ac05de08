// The keys that steer the show, against the hold timer's tick, on the headless backend with a
// 1920 x 1080 and a 3840 x 2160 display, for three 12-megapixel photographs (4000 x 3000) as a
// phone takes them, with the demo's other settings (pictures stretched to fit, step 22, delay
// 40), the keys steering, and the held picture still or in gentle motion.
//
//   Tick/<screen>/<motion>    the baseline: from the hold timer's tick to the first frame of the
//                             next picture on the window, after a hold of one second
//   Right/<screen>/<motion>   from the Right key to the first frame of the next picture, after a
//                             hold of one second (its decode ahead has ended by then; it is not
//                             one of the turns the show keeps)
//   Left/<screen>/<motion>    from the Left key to the first frame of the picture before, pressed
//                             as soon as the picture a Right brought holds (the decode of the
//                             one after it is still under way)
//
// The summary gives each key's time in milliseconds and as a ratio to the tick's in the same run;
// a key should bring its picture within 50 ms. None of this is a test.
//
// The photographs are made from the sample photographs with ImageMagick's convert into a scratch
// folder, with some noise so that they compress like real photographs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/headless_show.h"
#include "bench/photo_scratch.h"
#include "bench/ratio_report.h"
#include "platform/system_values.h"
#include "show_files/show_fields.h"

namespace {

namespace fs = std::filesystem;
namespace key = platform::virtual_key;
namespace dat = show_files::saver_dat;
using bench::Clock;

constexpr int kHoldMilliseconds = 1000;
constexpr int kPhotos = 3;
constexpr double kAnswerMilliseconds = 50;
const char* const kPhotoSize = "4000x3000";

struct Screen {
  std::uint32_t Width;
  std::uint32_t Height;
  std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};
const Screen kScreens[] = {{1920, 1080}, {3840, 2160}};

struct Motion {
  const char* Name;
  show_files::MotionChoice Choice;
};
const Motion kMotions[] = {{"still", show_files::MotionChoice::Still}, {"gentle", show_files::MotionChoice::Gentle}};

bench::PhotoScratch& Folder() {
  static bench::PhotoScratch scratch("steering-bench", SAMPLE_PICTURES, kPhotoSize, {{"old.jpg"}, {"new.jpg"}, {"old.jpg", "-flop "}});
  return scratch;
}

std::vector<std::string> ReadDemoLines(const std::string& name) {
  std::ifstream file(std::string(DEMO_CONTENT) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  return joined;
}

// The demo's settings, with every optional line up to the keys' at its default but the motion's
// and the keys', which steer.
std::string Settings(show_files::MotionChoice motion) {
  std::vector<std::string> lines = ReadDemoLines("saver.dat");
  lines.resize(static_cast<std::size_t>(dat::Keys.Line), "0");
  lines[dat::Motion.Line - 1] = show_files::StoredChoice(motion);
  lines[dat::Keys.Line - 1] = show_files::StoredChoice(show_files::KeyChoice::Steer);
  return Joined(lines);
}

// The demo's first picture record for each photograph.
std::string PictureRecords() {
  const std::vector<std::string> demo = ReadDemoLines("saver.pic");
  const std::vector<std::string> record(demo.begin(), demo.begin() + 5);
  std::vector<std::string> records;
  for (int number = 1; number <= kPhotos; ++number) records.insert(records.end(), record.begin(), record.end());
  return Joined(records);
}

enum class Timed { Tick, Right, Left };

void Steer(benchmark::State& state, Screen screen, Motion motion, Timed timed) {
  bench::CarriedPictureShow show(screen.Width, screen.Height, Folder().TempPath(), Settings(motion.Choice),
                                 PictureRecords(), Folder().Pictures(), kPhotoSize, kPhotos);
  // The first picture comes up before the window has its size, and so at its own; the tick that
  // replaces it is left out. The record's hold is two seconds: the ticks come from here.
  show.TickAfterHold(kHoldMilliseconds);
  for (auto _ : state) {
    if (timed == Timed::Tick) {
      state.SetIterationTime(show.TickAfterHold(kHoldMilliseconds));
      continue;
    }
    // Right brings a picture the show has not kept (it keeps the one before and the one shown),
    // so the prefetched one; Left the one it kept. The second Right, untimed, leaves the show a
    // picture on, so that the next Right again brings one not kept.
    const int before = show.Saver->Slides().PicIndex();
    show.Hold(kHoldMilliseconds);
    const double right = show.KeyToFrame(key::kRight);
    const double left = show.KeyToFrame(key::kLeft);
    const bool leftCameBack = show.Saver->Slides().PicIndex() == before;
    show.KeyToFrame(key::kRight);
    if (!leftCameBack) {
      state.SkipWithError("Left did not bring back the picture before");
      break;
    }
    state.SetIterationTime(timed == Timed::Right ? right : left);
  }
}

std::string Name(const char* what, const Screen& screen, const Motion& motion) {
  return std::string(what) + "/" + screen.Name() + "/" + motion.Name;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const struct {
    const char* Name;
    Timed What;
  } timings[] = {{"Tick", Timed::Tick}, {"Right", Timed::Right}, {"Left", Timed::Left}};
  for (const Screen& screen : kScreens) {
    for (const Motion& motion : kMotions) {
      for (const auto& timing : timings) {
        benchmark::RegisterBenchmark(Name(timing.Name, screen, motion).c_str(), Steer, screen, motion, timing.What)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  bench::RememberingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-10s %-7s %9s %9s %9s %9s %9s\n", "screen", "motion", "tick", "right", "x tick", "left", "x tick");
  for (const Screen& screen : kScreens) {
    for (const Motion& motion : kMotions) {
      const double tick = reporter.RealSeconds(Name("Tick", screen, motion)) * 1e3;
      const double right = reporter.RealSeconds(Name("Right", screen, motion)) * 1e3;
      const double left = reporter.RealSeconds(Name("Left", screen, motion)) * 1e3;
      std::printf("%-10s %-7s %9.1f %9.1f %9.2f %9.1f %9.2f\n", screen.Name().c_str(), motion.Name, tick, right,
                  tick > 0 ? right / tick : 0.0, left, tick > 0 ? left / tick : 0.0);
    }
  }
  std::printf("(ms from the hold timer's tick or the key to the brought picture's first frame; a key should\n"
              "answer within %.0f ms)\n",
              kAnswerMilliseconds);
  benchmark::Shutdown();
  return 0;
}
