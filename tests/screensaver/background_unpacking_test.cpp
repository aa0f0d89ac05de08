// A show or preview start of a program that carries its pictures: the window comes up while the
// pictures are still being written, and every carried file is on disk when the first hold ends;
// a close meanwhile, a file that fails part way and a second start lose nothing.

#include "screensaver/background_unpacking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "codecs/bmp_format.h"
#include "platform/headless/desktop.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/shell_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace shell_test;
using platform::headless::HeadlessDesktop;
using screensaver::BackgroundUnpacking;

// Three pictures, told apart by their width; the third is the largest, more than one piece.
constexpr int kLargeWidth = 700;

std::string BitmapBytes(const fs::path& folder, int width, int height) {
  const fs::path path = folder / "picture.bmp";
  codecs::SaveBmpFile(windows_test::Filled(width, height, {40, 80, 120}), path.string());
  return ReadFile(path);
}

// Sets the observer for as long as it lives.
class ObservedPieces {
 public:
  explicit ObservedPieces(BackgroundUnpacking::PieceObserver observer) {
    BackgroundUnpacking::BeforeEachPiece = std::move(observer);
  }
  ~ObservedPieces() { BackgroundUnpacking::BeforeEachPiece = nullptr; }
  ObservedPieces(const ObservedPieces&) = delete;
  ObservedPieces& operator=(const ObservedPieces&) = delete;
};

// Waits on the writing thread until the writing is asked to stop, for at most ten seconds.
void WaitForStop(const std::function<bool()>& stopRequested) {
  const auto start = std::chrono::steady_clock::now();
  while (!stopRequested() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class PicturesMachine : public ShellMachine {
 public:
  PicturesMachine() {
    System().SetDisplayMode({32, 160, 120, 60, 0});
    windows_test::Record record;
    record.HoldSeconds = "1";
    Pictures = {BitmapBytes(Sources, 20, 12), BitmapBytes(Sources, 21, 12), BitmapBytes(Sources, kLargeWidth, 600)};
    CarryFiles({{"saver.dat", windows_test::Lines(windows_test::Settings())},
                {"saver.pic", windows_test::Records({record, record, record})},
                {"1.bmp", Pictures[0]},
                {"2.bmp", Pictures[1]},
                {"3.bmp", Pictures[2]}});
    // The windows open "FileList.tmp" and the start writes "filelist.tmp": one file on the
    // screensaver's own system, where names ignore case. A link stands in for that here; the
    // window deletes the link, so the file it names is left behind.
    fs::create_symlink("$filelist.tmp", Temp / "$FileList.tmp");
  }

  // Starts in this mode ("/s" or "/p"); the desktop then runs these steps, in order.
  int Start(const std::string& mode) {
    SetArguments(mode == "/p" ? "/p " + std::to_string(Host) : mode);
    return ShellMachine::Start();
  }

  platform::TForm* ShowOrPreview() {
    for (const char* caption : {"Saver", "Preview"}) {
      if (const auto* window = Desktop.FindForm(caption)) return static_cast<platform::TForm*>(window->Control);
    }
    return nullptr;
  }
  const screensaver::SlideShow* Slides() {
    platform::TForm* form = ShowOrPreview();
    if (auto* show = dynamic_cast<screensaver::TSaver*>(form)) return &show->Slides();
    if (auto* preview = dynamic_cast<screensaver::TPreview*>(form)) return &preview->Slides();
    return nullptr;
  }
  // Serves the window's messages until the condition holds or the window is gone (at most ten
  // seconds); answers whether the condition held.
  bool PumpUntil(HeadlessDesktop& shown, const std::function<bool()>& condition) {
    const auto start = std::chrono::steady_clock::now();
    while (ShowOrPreview() != nullptr && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      if (condition()) return true;
      shown.ProcessMessages();
      shown.WaitMessage(5);
    }
    return false;
  }
  // Closes the show by a key, the preview by taking its host away.
  void CloseWindow(HeadlessDesktop& shown) {
    platform::TForm* form = ShowOrPreview();
    if (dynamic_cast<screensaver::TSaver*>(form)) shown.KeyUpOn(*form, 'A');
    if (dynamic_cast<screensaver::TPreview*>(form)) shown.DestroyForeignWindow(Host);
  }
  // The temporary folder, without the list file the link leaves behind.
  std::map<std::string, std::string> LeftInTemp() {
    auto files = TempFiles();
    files.erase("$filelist.tmp");
    return files;
  }
  std::vector<std::string> ErrorBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : System().MessageBoxes()) texts.push_back(box.Text);
    return texts;
  }

  std::vector<std::string> Pictures;
  platform::WindowHandle Host = Desktop.AddForeignWindow("HostClass", "Display Properties", 152, 112);
};

TEST(ShowStart, EveryCarriedFileIsOnDiskWhenTheFirstHoldEnds) {
  for (const std::string mode : {"/s", "/p"}) {
    SCOPED_TRACE(mode);
    PicturesMachine machine;
    // The largest picture is written slowly, for longer than the first hold lasts.
    const ObservedPieces slow([](const container::IndexedEntry& entry, const std::function<bool()>&) {
      if (entry.Name == "3.bmp") std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    });
    std::optional<bool> thirdWrittenAtFirstPaint;
    std::map<std::string, std::string> atSecondPicture;
    machine.Desktop.WhenIdle([&](HeadlessDesktop& shown) {
      machine.PumpUntil(shown, [&] { return machine.Slides() && machine.Slides()->Lists().PicCount == 3; });
      // Nothing but the pictures the window asked for (the first, and the next to decode) is
      // written before the first picture is on the screen.
      thirdWrittenAtFirstPaint = fs::exists(machine.Temp / "$3.bmp");
      machine.PumpUntil(shown, [&] { return machine.Slides()->PicIndex() == 1; });
      atSecondPicture = machine.LeftInTemp();
      machine.CloseWindow(shown);
    });

    EXPECT_EQ(machine.Start(mode), 0);
    EXPECT_EQ(thirdWrittenAtFirstPaint, false);
    EXPECT_EQ(atSecondPicture.size(), 5u);
    EXPECT_EQ(atSecondPicture["$3.bmp"], machine.Pictures[2]);
    EXPECT_TRUE(machine.ErrorBoxes().empty());
    EXPECT_TRUE(machine.LeftInTemp().empty()) << "the close deletes every carried file";
  }
}

// What ends a start part way: the window closes, whatever was written is deleted, and a failure
// is reported once the window has gone, as a failing start has always been.
TEST(ShowStart, AnEndDuringTheWritingDeletesEverythingWrittenSoFar) {
  const struct {
    const char* Description;
    std::function<void(PicturesMachine&)> Prepare;
    std::function<void(PicturesMachine&, const container::IndexedEntry&, const std::function<bool()>&)> BeforePiece;
    std::size_t DiskSpace;  // the largest file the disk takes; 0: no limit
    bool ClosedByUser;
    int ExitCode;
    std::vector<std::string> Errors;
    std::map<std::string, std::string> Left;
  } cases[] = {
      {"a close while the last picture waits to be written", nullptr,
       [](PicturesMachine&, const container::IndexedEntry& entry, const std::function<bool()>& stopRequested) {
         if (entry.Name == "3.bmp") WaitForStop(stopRequested);
       },
       0, true, 0, {}, {}},
      {"a picture the folder refuses",
       [](PicturesMachine& machine) { fs::create_directory(machine.Temp / "$3.bmp"); }, nullptr, 0, false, 1,
       {"EInOutError: File access denied."}, {{"$3.bmp", "<folder>"}}},
      {"a disk that fills up half way through a picture", nullptr, nullptr, 100000, false, 1,
       {"EInOutError: I/O error 112."}, {}},
      {"a program file cut short while a picture is read from it", nullptr,
       [](PicturesMachine& machine, const container::IndexedEntry& entry, const std::function<bool()>&) {
         if (entry.Name == "3.bmp") fs::resize_file(machine.Program, static_cast<std::uintmax_t>(entry.DataOffset) + 1000);
       },
       0, false, 1, {"EInOutError: Read beyond end of file."}, {}},
  };
  for (const std::string mode : {"/s", "/p"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(mode + ": " + c.Description);
      PicturesMachine machine;
      if (c.Prepare) c.Prepare(machine);
      const ObservedPieces observed([&](const container::IndexedEntry& entry, const std::function<bool()>& stop) {
        if (c.BeforePiece) c.BeforePiece(machine, entry, stop);
      });
      bool firstPictureShown = false;
      machine.Desktop.WhenIdle([&](HeadlessDesktop& shown) {
        firstPictureShown = machine.PumpUntil(shown, [&] { return machine.Slides() != nullptr; });
        if (c.ClosedByUser) {
          machine.CloseWindow(shown);
        } else {
          machine.PumpUntil(shown, [] { return false; });  // until the window closes itself
        }
      });
      int exitCode = -1;
      {
        std::optional<test_support::FileSizeLimit> disk;
        if (c.DiskSpace > 0) disk.emplace(c.DiskSpace);
        exitCode = machine.Start(mode);
      }
      EXPECT_TRUE(firstPictureShown);
      EXPECT_EQ(machine.ShowOrPreview(), nullptr);
      EXPECT_EQ(exitCode, c.ExitCode);
      EXPECT_EQ(machine.LastChanceErrors(), c.Errors);
      EXPECT_EQ(machine.LeftInTemp(), c.Left);
    }
  }
}

// A preview runs while a full-screen show of the same screensaver starts, writes the same files
// and deletes them when it closes: the preview goes on through every picture without an error.
TEST(ShowStart, ASecondStartLosesNothingThePreviewShows) {
  PicturesMachine machine;
  int secondExitCode = -1;
  std::vector<int> shownAfterSecond;
  machine.Desktop.WhenIdle([&](HeadlessDesktop& shown) {
    machine.PumpUntil(shown, [&] { return machine.Slides() && machine.Slides()->PicIndex() == 1; });
    // The second start runs to its end inside the preview's message loop.
    fs::create_symlink("$filelist.tmp", machine.Temp / "$FileList.tmp");
    shown.WhenIdle([&](HeadlessDesktop& second) {
      machine.PumpUntil(second, [&] { return machine.Slides() && machine.Slides()->PicIndex() == 1; });
      machine.CloseWindow(second);
    });
    secondExitCode = machine.Start("/s");
    for (int picture : {2, 0, 1}) {
      machine.PumpUntil(shown, [&] { return machine.Slides() && machine.Slides()->PicIndex() == picture; });
      shownAfterSecond.push_back(machine.Slides() ? machine.Slides()->PicIndex() : -1);
    }
    machine.CloseWindow(shown);
  });

  EXPECT_EQ(machine.Start("/p"), 0);
  EXPECT_EQ(secondExitCode, 0);
  EXPECT_EQ(shownAfterSecond, (std::vector<int>{2, 0, 1}));
  EXPECT_TRUE(machine.ErrorBoxes().empty());
  EXPECT_TRUE(machine.LeftInTemp().empty());
}

}  // namespace
