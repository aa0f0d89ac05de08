#pragma once
// The machine the screensaver's windows run on in these tests: a scratch folder that the
// headless system reports as its temporary folder, into which a test "unpacks" carried files
// as the screensaver's start does ("$" + name, and the list file naming them), a small display
// so that frames stay cheap, and a scripted clock.
//
// Pictures are bitmaps whose width tells them apart: picture k is kPictureWidth + k pixels wide.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "codecs/bmp_format.h"
#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/operating_system.h"
#include "platform/system_values.h"
#include "screensaver/temp_prefix.h"
#include "tests/support/filled_bitmap.h"
#include "tests/support/scratch_folder.h"

namespace windows_test {

namespace fs = std::filesystem;

inline constexpr int kPictureWidth = 20;
inline constexpr int kPictureHeight = 12;

// The carried settings, as a demo would have them; the resolution is left alone.
inline std::vector<std::string> Settings() {
  return {"0", "1024", "768", "1", "1", "0", "Garden", "Visit the garden", "http://example.com/garden",
          "16777215", "0"};
}

// A transition list record.
struct Record {
  std::string StepSize = "100";
  std::string HoldSeconds = "2";
  std::string TransitionStyle = "Appear and Contract to middle";
};

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string Records(const std::vector<Record>& records) {
  std::vector<std::string> lines;
  for (const Record& record : records) {
    lines.insert(lines.end(), {record.StepSize, record.HoldSeconds, record.TransitionStyle, " ", " "});
  }
  return Lines(lines);
}

using test_support::Filled;

class Machine {
 public:
  Machine() {
    System().SetTempPath(FFolder.Prefix());
    System().SetDisplayMode({32, 160, 120, 60, 0});
    // Time moves only as the test says (and while a transition waits between its steps).
    Desktop.TestClock().Script();
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  platform::headless::HeadlessSystem& System() { return Desktop.System(); }

  // The path the screensaver gives a carried file: the temporary prefix and the name.
  std::string Unpacked(const std::string& name) { return screensaver::TempPrefix(System()) + name; }
  // Writes a carried file as the start unpacks it, and lists it.
  std::string Carry(const std::string& name, const std::string& bytes) {
    const std::string path = Unpacked(name);
    std::ofstream(path, std::ios::binary) << bytes;
    Listed.push_back(path);
    return path;
  }
  void CarryBitmap(const std::string& name, const graphics::Bitmap& bitmap) {
    codecs::SaveBmpFile(bitmap, Unpacked(name));
    Listed.push_back(Unpacked(name));
  }
  // Pictures 1.bmp, 2.bmp, ... each kPictureWidth + k pixels wide.
  void CarryPictures(int count) {
    for (int k = 0; k < count; ++k) {
      CarryBitmap(std::to_string(k + 1) + ".bmp", Filled(kPictureWidth + k, kPictureHeight, {40, 80, 120}));
    }
  }
  void CarrySettings(const std::vector<std::string>& lines) { Carry("saver.dat", Lines(lines)); }
  void CarryRecords(const std::vector<Record>& records) { Carry("saver.pic", Records(records)); }
  // The list file as the windows open it, naming every carried file in order.
  void WriteFileList() {
    std::ofstream(Unpacked(screensaver::kFileListOpenName), std::ios::binary) << Lines(Listed);
  }

  // The names of the files in the temporary folder.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(FFolder.Path())) names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool Exists(const std::string& name) { return fs::exists(Unpacked(name)); }

  // The error boxes shown so far, by their text.
  std::vector<std::string> ErrorBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : System().MessageBoxes()) texts.push_back(box.Text);
    return texts;
  }

  std::vector<std::string> Listed;
  platform::headless::HeadlessDesktop Desktop;

 private:
  test_support::ScratchFolder FFolder{"saver-windows"};
};

}  // namespace windows_test
