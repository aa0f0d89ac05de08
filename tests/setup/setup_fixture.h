#pragma once
// A setup program on the headless backend, started on a program file written by the test.
//
// The test's temporary folder stands for the machine. The system reports
// "<folder>/system32" as its system directory; the program joins names to it with "\", so
// on this machine an extracted file lands in the folder as "system32\<name>".

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "setup/setup_dialog.h"
#include "setup/extraction.h"
#include "tests/support/scratch_folder.h"

namespace setup_test {

namespace fs = std::filesystem;

struct Entry {
  std::string Name;
  std::string Data;
};

inline std::string LittleEndian32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A program image followed by a container of entries; dataSizeExcess adds to the first
// entry's stated size, to make its data run past the end of the file.
inline std::string CarryingProgram(const std::vector<Entry>& entries, std::int32_t entryCount,
                                   std::uint32_t dataSizeExcess = 0) {
  std::string file = "MZ stands in for a program image";
  const auto firstEntryOffset = static_cast<std::uint32_t>(file.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    std::string name(255, '?');  // bytes behind the name are ignored
    name.replace(0, entry.Name.size(), entry.Name);
    const auto dataSize = static_cast<std::uint32_t>(entry.Data.size()) + (i == 0 ? dataSizeExcess : 0);
    file += static_cast<char>(entry.Name.size()) + name + LittleEndian32(dataSize) + entry.Data;
  }
  file += LittleEndian32(firstEntryOffset) + LittleEndian32(static_cast<std::uint32_t>(entryCount));
  file += std::string("\x06XRT1.0", 7) + '\0';
  return file;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The machine the program runs on: a fresh folder, and a headless window system whose
// system names the program file and the system directory inside that folder.
struct Machine {
  Machine() {
    Desktop.System().SetSystemDirectory(SystemDirectory);
    Desktop.System().SetModuleFileName(ProgramPath.string());
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  test_support::ScratchFolder Scratch{"setup-test"};
  fs::path Folder = Scratch.Path();
  std::string SystemDirectory = (Folder / "system32").string();
  fs::path ProgramPath = Folder / "Setup.exe";
  platform::headless::HeadlessDesktop Desktop;
};

class SetupTest : public ::testing::Test, protected Machine {
 protected:
  platform::headless::HeadlessSystem& System() { return Desktop.System(); }
  void WriteProgram(const std::string& bytes) { WriteFile(ProgramPath, bytes); }
  // Where the program puts a file of this name in the system directory.
  std::string InSystemDirectory(const std::string& name) const { return SystemDirectory + "\\" + name; }
  // The files in the folder besides the program.
  std::vector<std::string> WrittenFiles() const {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(Folder)) {
      if (file.path() != ProgramPath) names.push_back(file.path().filename().string());
    }
    return names;
  }

  // The program's start-up: the application, the dialog as the main form, the loop (which
  // returns at once in the headless window system, leaving the dialog on the screen).
  void Start() {
    Application.Initialize();
    Application.CreateForm(Dialog, Screensaver);
    Application.Run();
  }
  const platform::headless::Window& WindowOf(const platform::TControl& control) const {
    return Desktop.WindowOf(control);
  }

  setup::CarriedScreensaver Screensaver{Desktop.System()};
  platform::TApplication Application{Desktop};
  setup::TSetupDialog* Dialog = nullptr;
};

}  // namespace setup_test
