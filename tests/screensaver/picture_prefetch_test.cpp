// The show decodes the next picture while the current one comes in and holds, and a picture much
// larger than the screen smaller: what it shows, and when it fails, stays what a load at the
// tick gives.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "codecs/picture.h"
#include "platform/application.h"
#include "screensaver/show/picture_prefetch.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/windows_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace windows_test;

std::string Photograph() {
  const auto path = std::filesystem::path(SOURCE_TREE) / "samples/pictures/old.jpg";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrefetchMachine : public Machine {
 public:
  void Start(const std::vector<std::string>& settings = Settings()) {
    CarrySettings(settings);
    CarryRecords({{"100", "1", "Swap"}, {"100", "1", "Swap"}});
    WriteFileList();
    Application.Initialize();
    Application.CreateForm(Saver);
    Saver->ShowView->SetThreaded(false);
    Application.Run();
  }
  const codecs::Picture& Shown() const { return Saver->ShowView->Picture(); }

  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
};

// Whatever happens to the next picture's file during the hold (its decode may be done, or still
// running), the tick shows the file as it is then, or fails with the error loading it gives.
TEST(PicturePrefetch, TheTickShowsTheFileAsItIsThenOrFailsAsLoadingItWould) {
  const struct {
    const char* Name;
    void (*Change)(const std::string& path);
    int ShownWidth;  // 0: the load fails and the first picture stays
  } cases[] = {
      {"left alone", [](const std::string&) {}, kPictureWidth + 1},
      {"replaced by another picture",
       [](const std::string& path) {
         codecs::SaveBmpFile(Filled(kPictureWidth + 7, 5, {1, 2, 3}), path);
       },
       kPictureWidth + 7},
      {"deleted", [](const std::string& path) { std::filesystem::remove(path); }, 0},
      {"spoiled", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "BM spoiled"; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PrefetchMachine show;
    show.CarryPictures(2);
    show.Start();
    ASSERT_EQ(show.Shown().Width(), kPictureWidth);
    const std::string next = show.Unpacked("2.bmp");
    c.Change(next);
    std::string expectedError;
    if (c.ShownWidth == 0) {
      try {
        codecs::Picture().LoadFromFile(next);
      } catch (const std::exception& error) {
        expectedError = error.what();
      }
    }
    EXPECT_TRUE(show.ErrorBoxes().empty()) << "nothing is reported before the tick";

    show.Desktop.ElapseTimers(1000);
    if (c.ShownWidth == 0) {
      ASSERT_EQ(show.ErrorBoxes().size(), 1u);
      EXPECT_EQ(show.ErrorBoxes()[0], expectedError + ".") << "the error report ends it with a full stop";
      EXPECT_EQ(show.Shown().Width(), kPictureWidth);
    } else {
      EXPECT_TRUE(show.ErrorBoxes().empty());
      EXPECT_EQ(show.Shown().Width(), c.ShownWidth);
      EXPECT_EQ(show.Saver->Slides().PicIndex(), 1);
    }
  }
}

// A 1024 x 768 photograph on the tests' 160 x 120 display: stretched, fitted or filling, it comes
// out at the size it is shown at; shown at its own size, whole. (The first picture comes up
// before the view has its size, and is decoded whole.)
TEST(PicturePrefetch, APhotographLargerThanTheScreenComesOutAtTheShownSizeOnlyWhenItIsStretched) {
  const struct {
    const char* Stretch;
    const char* Fine;
    int Width;
  } cases[] = {{"1", "1", 160}, {"1", "0", 160}, {"0", "1", 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stretch ") + c.Stretch + ", fine " + c.Fine);
    PrefetchMachine show;
    show.Carry("1.jpg", Photograph());
    show.Carry("2.jpg", Photograph());
    std::vector<std::string> settings = Settings();
    settings[3] = c.Stretch;
    settings[4] = c.Fine;
    show.Start(settings);
    show.Desktop.ElapseTimers(1000);
    EXPECT_EQ(show.Saver->Slides().PicIndex(), 1);
    EXPECT_EQ(show.Shown().Width(), c.Width);
    EXPECT_TRUE(show.ErrorBoxes().empty());
  }
}

// Holds every decode's worker until the test lets them go, and counts the decodes started. A
// worker let go of by no one gives up after a while and says so, so that a prefetch that waits
// where it should not fails instead of hanging.
class WorkerGate {
 public:
  std::function<void()> OnWorker() {
    return [this] {
      ++Started;
      if (open.wait_for(std::chrono::seconds(10)) != std::future_status::ready) HeldTooLong = true;
    };
  }
  void Open() { Opener.set_value(); }

  std::atomic<int> Started{0};
  std::atomic<bool> HeldTooLong{false};

 private:
  std::promise<void> Opener;
  std::shared_future<void> open = Opener.get_future().share();
};

// The show asks for the next picture when its transition starts and again when it holds: the
// decode under way for the same file and size goes on; one for another size is set aside without
// waiting for it, and its result is never shown.
TEST(PicturePrefetch, ADecodeUnderWayGoesOnForTheSameRequestAndIsSetAsideForAnother) {
  Machine files;
  files.CarryBitmap("a.bmp", Filled(30, 20, {1, 2, 3}));
  const std::string path = files.Unpacked("a.bmp");
  const graphics::StretchTarget large{300, 200, true};
  const graphics::StretchTarget small{60, 40, true};

  WorkerGate gate;
  {
    screensaver::PicturePrefetch prefetch(gate.OnWorker());
    prefetch.Start(path, large);
    prefetch.Start(path, large);
    prefetch.Start(path, small);
    prefetch.Start(path, small);
    gate.Open();
    EXPECT_EQ(prefetch.Take(path, small).Width(), 30);
  }
  // Counted once the prefetch is gone: it waits for the decode it set aside, which may not have
  // started before the one taken was done.
  EXPECT_EQ(gate.Started, 2);
  EXPECT_FALSE(gate.HeldTooLong) << "starting anew waited for the decode it replaced";

  WorkerGate unused;
  {
    screensaver::PicturePrefetch prefetch(unused.OnWorker());
    prefetch.Start(path, large);
    EXPECT_EQ(prefetch.Take(path, small).Width(), 30) << "another size is loaded at once";
    unused.Open();
  }
  EXPECT_FALSE(unused.HeldTooLong) << "taking another size waited for the decode under way";
}

// Closing while the next picture may still be decoding: the decode is waited for, and every
// unpacked file goes.
TEST(PicturePrefetch, AShowClosedDuringTheNextDecodeLeavesNoFileBehind) {
  PrefetchMachine show;
  show.Carry("1.jpg", Photograph());
  show.Carry("2.jpg", Photograph());
  show.Start();
  show.Desktop.KeyUp(platform::virtual_key::kSpace);
  EXPECT_EQ(show.FilesInFolder(), std::vector<std::string>{});
}

}  // namespace

namespace {

// A framed turn made during the hold stands only for the files as they are at the tick: a
// partner replaced by a landscape meanwhile is not shown, a partner left alone is.
TEST(PicturePrefetch, AFramedTurnTakesItsPartnerAsTheFileIsAtTheTick) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "partner replaced" : "partner left alone");
    test_support::ScratchFolder folder("framed-prefetch");
    const std::string first = folder.Prefix() + "first.bmp", partner = folder.Prefix() + "partner.bmp";
    codecs::SaveBmpFile(Filled(12, 20, {200, 0, 0}), first);
    codecs::SaveBmpFile(Filled(12, 20, {0, 200, 0}), partner);
    const screensaver::PicturePrefetch::Request request{
        first, graphics::StretchTarget{160, 120, true}, screensaver::Framing{160, 120, true, false, {}}, {partner}, {}};
    screensaver::PicturePrefetch prefetch;
    prefetch.Start(request);
    // Most likely the worker has read both files before the partner changes, and the check at
    // the tick finds it changed; if not, it decodes the new file. Either way: no pair.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (replaced) codecs::SaveBmpFile(Filled(20, 12, {0, 0, 200}), partner);
    const screensaver::FramedTurn turn = prefetch.Take(request);
    EXPECT_EQ(turn.Partner.has_value(), !replaced);
    EXPECT_EQ(turn.Picture.Width(), 160);
    EXPECT_EQ(turn.Picture.Pixel(replaced ? 80 : 39, 60), (graphics::Color{200, 0, 0})) << "alone in the middle, else on the left";
    EXPECT_EQ(turn.Picture.Pixel(120, 60), (replaced ? graphics::Color{0, 0, 0} : graphics::Color{0, 200, 0}));
  }
}

}  // namespace
