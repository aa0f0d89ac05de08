#pragma once
// The screensaver's full-screen show on the headless desktop, with the GUI thread's message loop
// run by hand, for the benchmarks that time it. Portable: the Windows build of the timing
// programs uses it too.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "screensaver/temp_prefix.h"
#include "screensaver/forms/show_window.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Pumps messages until the condition holds. An error box means the show failed, and a show that
// has not got there after a minute is stuck: either way a figure would mean nothing.
template <class Condition>
void PumpUntil(platform::headless::HeadlessDesktop& desktop, Condition condition) {
  const auto start = Clock::now();
  while (!condition()) {
    if (!desktop.System().MessageBoxes().empty()) {
      throw std::runtime_error("the show failed: " + desktop.System().MessageBoxes().front().Text);
    }
    if (SecondsSince(start) > 60) throw std::runtime_error("the show did not get there within a minute");
    desktop.ProcessMessages();
    desktop.WaitMessage(1);
  }
}

// Pumps messages for the given time, waking at least every wakeMilliseconds.
inline void PumpFor(platform::headless::HeadlessDesktop& desktop, int milliseconds, int wakeMilliseconds) {
  const auto start = Clock::now();
  while (SecondsSince(start) * 1000 < milliseconds) {
    desktop.ProcessMessages();
    desktop.WaitMessage(wakeMilliseconds);
  }
}

// The show window on a desktop of its own. The caller puts the files in place, then opens it;
// closing it deletes the files its list names.
struct HeadlessShow {
  HeadlessShow() = default;
  HeadlessShow(const HeadlessShow&) = delete;
  HeadlessShow& operator=(const HeadlessShow&) = delete;
  ~HeadlessShow() {
    if (Saver != nullptr) Saver->Close();
  }

  void Open() {
    Application.CreateForm(Saver);
    Saver->Show();
  }

  template <class Condition>
  void PumpUntil(Condition condition) {
    bench::PumpUntil(Desktop, condition);
  }
  void Hold(int milliseconds) { PumpFor(Desktop, milliseconds, 10); }
  int Paints() const { return Desktop.ControlWindowOf(*Saver->ShowView).Paints; }
  bool Holding() const { return !Saver->ShowView->Busy() && Saver->HoldTimer->Enabled(); }

  // Holds the picture shown, then ticks the hold timer by hand (the record's own hold may be
  // longer) and waits for the next picture to be held: the seconds from the tick to the first
  // frame of its transition on the window.
  double TickAfterHold(int holdMilliseconds) {
    Hold(holdMilliseconds);
    const int paintsBefore = Paints();
    const auto start = Clock::now();
    Saver->HoldTimerTimer(*Saver->HoldTimer);
    PumpUntil([&] { return Paints() > paintsBefore; });
    const double seconds = SecondsSince(start);
    PumpUntil([&] { return Holding(); });
    return seconds;
  }

  // Releases the key on the show and waits for the picture it brings to be held: the seconds
  // from the key to the first frame of that picture's transition on the window. The key's
  // handler starts the transition before it returns, so every frame after it is the new one's
  // (none of a held picture's motion).
  double KeyToFrame(std::uint16_t key) {
    const int paintsBefore = Paints();
    const auto start = Clock::now();
    Desktop.KeyUp(key);
    PumpUntil([&] { return Paints() > paintsBefore; });
    const double seconds = SecondsSince(start);
    PumpUntil([&] { return Holding(); });
    return seconds;
  }

  platform::headless::HeadlessDesktop Desktop;
  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
};

// The show on a display of the given size, opened as the program opens it on the settings given
// and the carried pictures pictures/<size>-1.jpg ... pictures/<size>-<count>.jpg, in tempPath
// (ending in a separator). Its first picture is held when the constructor returns.
struct CarriedPictureShow : HeadlessShow {
  CarriedPictureShow(std::uint32_t width, std::uint32_t height, const std::string& tempPath,
                     const std::string& settings, const std::string& pictureRecords,
                     const std::filesystem::path& pictures, const std::string& size, int count) {
    namespace fs = std::filesystem;
    Desktop.System().SetTempPath(tempPath);
    Desktop.System().SetDisplayMode({32, width, height, 60, 0});
    const std::string prefix = screensaver::TempPrefix(Desktop.System());
    std::ofstream(prefix + "saver.dat", std::ios::binary) << settings;
    std::ofstream(prefix + "saver.pic", std::ios::binary) << pictureRecords;
    std::string list = prefix + "saver.dat\r\n" + prefix + "saver.pic\r\n";
    for (int number = 1; number <= count; ++number) {
      const std::string picture = prefix + std::to_string(number) + ".jpg";
      fs::copy_file(pictures / (size + "-" + std::to_string(number) + ".jpg"), picture,
                    fs::copy_options::overwrite_existing);
      list += picture + "\r\n";
    }
    std::ofstream(prefix + screensaver::kFileListOpenName, std::ios::binary) << list;
    Open();
    PumpUntil([&] { return Holding(); });
  }
};

// The same with two pictures, pictures/<size>-1.jpg and pictures/<size>-2.jpg.
struct TwoPictureShow : CarriedPictureShow {
  TwoPictureShow(std::uint32_t width, std::uint32_t height, const std::string& tempPath, const std::string& settings,
                 const std::string& pictureRecords, const std::filesystem::path& pictures, const std::string& size)
      : CarriedPictureShow(width, height, tempPath, settings, pictureRecords, pictures, size, 2) {}
};

}  // namespace bench
