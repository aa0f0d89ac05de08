// A long run of the transition view on the headless backend: many transitions, each with a
// random style, step, view size and picture size, driven by the animation thread, by the
// message-pumping loop or by the host writing Progress (manual), some reversed and some
// stopped half way. The process's resident memory is measured after the first 100 transitions
// and at the end; what the view leaks per transition shows as the difference.
//
// Usage: view_soak [TRANSITIONS [SEED]]   (default 10000 transitions, seed 1)
// Prints both figures; exit code 1 when the end figure exceeds the first by more than the
// margin (memory is not judged in a sanitizer build, whose allocator keeps freed memory), 2 when
// a transition does not end.

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "common/sanitizers.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/desktop.h"
#include "transition/view/transition_view.h"

namespace {

// The sanitizers hold memory of their own (freed blocks in quarantine, shadow), so the resident
// figure is judged only without them.
constexpr bool kMemoryJudged = !saver::kAddressSanitizer && !saver::kThreadSanitizer;

// The growth allowed between the two figures.
constexpr long kMarginKiB = 2048;
constexpr int kFirstMeasure = 100;

enum class Driver { Thread, Loop, Manual };

// Resident memory in KiB, after the allocator has handed back what it holds free, so that the
// figure is what the program keeps, not what the allocator kept for later.
long ResidentKiB() {
  ::malloc_trim(0);
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
 public:
  explicit Soak(unsigned seed) : FRandom(seed) {
    FApplication.CreateForm(FForm);
    FForm->SetBounds(0, 0, 400, 300);
    FView = FForm->AddControl<transition::TTransitionView>();
    FView->SetDelay(0);
    FView->OnComplete = [this](platform::TObject&) { ++FCompleted; };
    FForm->Show();
  }

  // One transition with random settings, to its end or stopped half way; false when it hung.
  bool RunOne() {
    FView->SetAutoSize(Chance(4));
    FView->SetBounds(0, 0, Between(1, 400), Between(1, 300));
    FView->SetStretch(Chance(2));
    FView->SetStretchFine(Chance(3));
    FView->SetCenter(Chance(2));
    FView->SetReverse(Chance(10));
    FView->SetStyle(static_cast<transition::TShowStyle>(Between(0, 127)));
    FView->SetStep(Between(1, 100));
    if (Chance(20)) {
      FView->SetBgMode(static_cast<transition::TBackgroundMode>(Between(0, 3)));
      FView->BgPicture().SetGraphic(Picture(Between(1, 64), Between(1, 64)));
    }
    FView->Picture().SetGraphic(Picture(Between(1, 500), Between(1, 400)));

    const auto driver = static_cast<Driver>(Between(0, 2));
    const bool stopHalfway = Chance(8);
    FView->SetManual(driver == Driver::Manual);
    FView->SetThreaded(driver == Driver::Thread);
    FView->Execute();
    switch (driver) {
      case Driver::Thread:
        if (stopHalfway) {
          FDesktop.ProcessMessages();
          FView->Stop();
        }
        if (!ServeUntilIdle()) return false;
        break;
      case Driver::Loop:
        break;  // ended when Execute returned
      case Driver::Manual:
        for (int progress = Between(0, 30); FView->Busy() && progress < 100; progress += Between(1, 40)) {
          FView->SetProgress(progress);
          if (stopHalfway) break;
        }
        if (stopHalfway) {
          FView->Stop();
        } else {
          FView->SetProgress(100);
          FView->SetManual(false);  // hands the end back to the loop, which completes it
        }
        break;
    }
    FStopped += stopHalfway;
    if (FView->Busy()) FView->Stop();
    return true;
  }

  int Completed() const { return FCompleted; }
  int Stopped() const { return FStopped; }

 private:
  bool Chance(int oneIn) { return Between(1, oneIn) == 1; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
  graphics::Bitmap Picture(int width, int height) {
    graphics::Bitmap bitmap(width, height);
    const auto shade = [this] { return static_cast<std::uint8_t>(Between(0, 255)); };
    graphics::Canvas(bitmap).Fill({0, 0, width, height}, {shade(), shade(), shade()});
    graphics::Canvas(bitmap).Fill({0, 0, width / 2, height / 2}, {shade(), shade(), shade()});
    return bitmap;
  }
  bool ServeUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (FView->Busy()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      FDesktop.ProcessMessages();
      if (FView->Busy()) FDesktop.HandOffs().WaitForCall(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::mt19937 FRandom;
  platform::headless::HeadlessDesktop FDesktop;
  platform::TApplication FApplication{FDesktop};
  platform::TForm* FForm = nullptr;
  transition::TTransitionView* FView = nullptr;
  int FCompleted = 0;
  int FStopped = 0;
};

}  // namespace

int main(int count, char** arguments) {
  const int transitions = count > 1 ? std::atoi(arguments[1]) : 10000;
  const unsigned seed = count > 2 ? static_cast<unsigned>(std::atoi(arguments[2])) : 1;
  if (transitions < kFirstMeasure) {
    std::fprintf(stderr, "Usage: view_soak [TRANSITIONS (%d or more) [SEED]]\n", kFirstMeasure);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  long first = 0;
  {
    Soak soak(seed);
    for (int i = 1; i <= transitions; ++i) {
      if (!soak.RunOne()) {
        std::printf("transition %d did not end\n", i);
        return 2;
      }
      if (i == kFirstMeasure) first = ResidentKiB();
    }
    const long last = ResidentKiB();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d transitions (%d completed, %d asked to stop half way) in %.1f s\n", transitions, soak.Completed(),
                soak.Stopped(), seconds);
    std::printf("resident memory after %d: %ld KiB, at the end: %ld KiB, difference %+ld KiB\n", kFirstMeasure,
                first, last, last - first);
    if (!kMemoryJudged) {
      std::printf("memory not judged in a sanitizer build\n");
      return 0;
    }
    const bool flat = last - first <= kMarginKiB;
    std::printf("%s (margin %ld KiB)\n", flat ? "flat" : "GROWING", kMarginKiB);
    return flat ? 0 : 1;
  }
}
