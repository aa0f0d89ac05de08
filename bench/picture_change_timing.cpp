// The pause between two pictures of the show, timed by a loop of our own so that the same
// program runs natively and, built for Windows, under Wine; the Google Benchmark program
// picture_change_bench measures the same natively. The show runs on the
// headless backend with a 1920 x 1080 display and the demo's settings.
//
// For each picture size: the whole decode of one picture (the fastest of three), the size the
// decoder gives for the display and the fitting of a whole decode to the display's size, the
// prefetch on its own, and from the hold timer's tick to the first frame of the next picture on
// the window, after a hold, for several ticks (the first tick, which replaces the first picture,
// is left out: that one comes up before the window has its size). The prefetch decodes during
// the hold; a hold shorter than its decode leaves the rest of the decode to the tick.
//
// Usage: picture_change_timing FOLDER [TICKS] [HOLD_MS] [SIZE]; FOLDER holds SIZE-1.jpg and
// SIZE-2.jpg for each size (1024x768, 6000x4000, and 12000x9000 as phones now make), and gets a
// scratch folder for the show's files. The hold is one second (the shortest the settings allow)
// unless given; SIZE times that size only.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "graphics/decode_scale.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture.h"
#include "codecs/picture_file.h"
#include "bench/headless_show.h"
#include "screensaver/show/picture_prefetch.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr int kDefaultHoldMilliseconds = 1000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Measure(const fs::path& pictures, const std::string& size, int ticks, int holdMilliseconds) {
  const std::string first = (pictures / (size + "-1.jpg")).string();
  const graphics::StretchTarget screen{kScreenWidth, kScreenHeight, true};
  double decode = 1e9;
  double fit = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto start = Clock::now();
    graphics::Bitmap whole = codecs::LoadPictureFile(first);
    decode = std::min(decode, MillisecondsSince(start));
    start = Clock::now();
    const graphics::Bitmap fitted = graphics::FittedToShownSize(std::move(whole), screen);
    fit = std::min(fit, MillisecondsSince(start));
  }
  const std::vector<std::uint8_t> file = codecs::ReadPictureFile(first);
  auto start = Clock::now();
  const graphics::Bitmap reduced = codecs::DecodeJpeg(file, screen);
  const double reducedDecode = MillisecondsSince(start);

  // The prefetch alone: a decode for the screen on the worker thread, then what the tick does.
  screensaver::PicturePrefetch prefetch;
  start = Clock::now();
  prefetch.Start(first, screen);
  const double startCall = MillisecondsSince(start);
  prefetch.Cancel();  // waits for the worker; a cancelled prefetch is not taken
  const double prefetchDecode = MillisecondsSince(start);
  prefetch.Start(first, screen);
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(prefetchDecode * 1.5 + 100));
  start = Clock::now();
  const graphics::Bitmap taken = prefetch.Take(first, screen);
  const double take = MillisecondsSince(start);

  const fs::path temp = pictures / "show-temp";
  fs::create_directories(temp);
  std::vector<double> times;
  {
    // The record's own hold outlasts the one timed here, so that every tick comes from here and
    // none from the show's timer in the middle of a hold.
    const std::string recordHold = std::to_string(holdMilliseconds / 1000 + 60);
    const std::string record = "22\r\n" + recordHold + "\r\nAppear and Contract to middle\r\n \r\n \r\n";
    bench::TwoPictureShow show(kScreenWidth, kScreenHeight, temp.string() + "/",
                               "0\r\n1024\r\n768\r\n1\r\n1\r\n0\r\nShow\r\n \r\n \r\n0\r\n0\r\n", record + record,
                               pictures, size);
    show.TickAfterHold(holdMilliseconds);
    for (int tick = 0; tick < ticks; ++tick) times.push_back(show.TickAfterHold(holdMilliseconds) * 1000);
  }
  std::error_code ignored;
  fs::remove_all(temp, ignored);
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-10s whole decode %7.1f ms, fitting it to the screen %6.1f ms; for the screen the decoder gives "
              "%d x %d in %6.1f ms\n",
              size.c_str(), decode, fit, reduced.Width(), reduced.Height(), reducedDecode);
  std::printf("%-10s prefetch: start %.1f ms, decode on the worker %.1f ms, taking the finished %d x %d %.1f ms\n",
              size.c_str(), startCall, prefetchDecode, taken.Width(), taken.Height(), take);
  std::printf("%-10s hold %d ms, %s than the prefetch's decode\n", size.c_str(), holdMilliseconds,
              holdMilliseconds > prefetchDecode ? "longer" : "SHORTER");
  std::printf("%-10s tick to first frame: median %6.1f ms, fastest %6.1f ms, slowest %6.1f ms (", size.c_str(),
              sorted[sorted.size() / 2], sorted.front(), sorted.back());
  for (double time : times) std::printf(" %.1f", time);
  std::printf(" )\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_change_timing FOLDER [TICKS] [HOLD_MS] [SIZE]\n");
    return 2;
  }
  const int ticks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int hold = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultHoldMilliseconds;
  try {
    for (const std::string size : {"1024x768", "6000x4000", "12000x9000"}) {
      if (argc <= 4 || size == argv[4]) Measure(argv[1], size, ticks, hold);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picture_change_timing: %s\n", error.what());
    return 1;
  }
  return 0;
}
