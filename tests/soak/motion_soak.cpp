// A long show with its pictures moving, on two monitors of the headless backend, on the test's
// clock: every minute of the show runs its hold timer, its transitions and some 3,600 motion
// frames a monitor. The process's resident memory is measured after the first minute and at the
// end; what the show keeps per picture or per frame shows as the difference. (The headless
// backend has no system drawing objects; under Wine the Windows programs' own are watched by the
// monitors test.)
//
// Usage: motion_soak [MINUTES]   (default 60)
// Prints the figures; exit code 1 when the end figure exceeds the first by more than the margin
// (not judged in a sanitizer build), 2 when the show stopped moving.

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "common/sanitizers.h"
#include "platform/application.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

constexpr bool kMemoryJudged = !saver::kAddressSanitizer && !saver::kThreadSanitizer;
constexpr long kMarginKiB = 2048;

long ResidentKiB() {
  ::malloc_trim(0);
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

graphics::Bitmap Waves(int width, int height, int period) {
  graphics::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(128 + 100 * std::sin(2 * std::numbers::pi * x / period)),
                             static_cast<std::uint8_t>(128 + 100 * std::sin(2 * std::numbers::pi * y / period)), 90});
    }
  }
  return bitmap;
}

}  // namespace

int main(int count, char** arguments) {
  const int minutes = count > 1 ? std::atoi(arguments[1]) : 60;
  if (minutes < 2) {
    std::fprintf(stderr, "Usage: motion_soak [MINUTES (2 or more)]\n");
    return 2;
  }
  windows_test::Machine machine;
  machine.System().SetMonitors({{0, 0, 160, 120, true}, {160, 0, 480, 240, false}});
  std::vector<std::string> settings = windows_test::Settings();
  settings.insert(settings.end(), {"0", "0", "2"});  // every monitor, from the first picture, lively
  machine.CarrySettings(settings);
  machine.CarryRecords({{"10", "7", "Fade"}, {"25", "11", "Expand from bottom"}, {"5", "13", "Slide in from top"}});
  machine.CarryBitmap("1.bmp", Waves(640, 480, 30));
  machine.CarryBitmap("2.bmp", Waves(300, 600, 24));  // a portrait
  machine.CarryBitmap("3.bmp", Waves(800, 300, 40));  // a panorama
  machine.WriteFileList();

  platform::TApplication application(machine.Desktop);
  screensaver::TSaver* saver = nullptr;
  application.Initialize();
  application.CreateForm(saver);
  saver->ShowView->SetThreaded(false);
  application.Run();
  long frames = 0;
  saver->Motion()->OnFrameDrawn = [&](const transition::TTransitionView&, const transition::Framing&, std::uint32_t) {
    ++frames;
  };

  const auto started = std::chrono::steady_clock::now();
  long first = 0;
  for (int minute = 1; minute <= minutes; ++minute) {
    const long before = frames;
    machine.Desktop.ElapseTimers(60 * 1000);
    if (frames - before < 1000) {
      std::printf("minute %d drew only %ld motion frames\n", minute, frames - before);
      return 2;
    }
    if (minute == 1) first = ResidentKiB();
  }
  const long last = ResidentKiB();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%d minutes of the show on two monitors: %ld motion frames, %.1f s to run\n", minutes, frames, seconds);
  std::printf("resident memory after the first minute: %ld KiB, at the end: %ld KiB, difference %+ld KiB\n", first,
              last, last - first);
  if (kMemoryJudged && last - first > kMarginKiB) {
    std::printf("FAIL: the show grew by more than %ld KiB\n", kMarginKiB);
    return 1;
  }
  return 0;
}
