#pragma once
// The screensaver program on the headless backend, started on a program file written by the
// test. A scratch folder stands for the machine: it holds the program ("Saver.scr"), the files
// the program is packed from ("sources/"), and the folder the system reports as its temporary
// folder ("temp/").

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "container/writer.h"
#include "platform/headless/desktop.h"
#include "platform/last_chance.h"
#include "screensaver/program.h"
#include "screensaver/temp_prefix.h"
#include "tests/support/scratch_folder.h"

namespace shell_test {

namespace fs = std::filesystem;

struct CarriedFile {
  std::string Name;
  std::string Data;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ShellMachine {
 public:
  ShellMachine() {
    fs::create_directory(Temp);
    fs::create_directory(Sources);
    System().SetModuleFileName(Program.string());
    System().SetTempPath(Temp.string() + "/");
  }
  ShellMachine(const ShellMachine&) = delete;
  ShellMachine& operator=(const ShellMachine&) = delete;

  platform::headless::HeadlessSystem& System() { return Desktop.System(); }

  // The program, packed with these files as the packing tool packs them.
  void CarryFiles(const std::vector<CarriedFile>& files) {
    const fs::path image = Sources / "image.exe";
    WriteFile(image, "MZ stands in for the screensaver's program image");
    std::vector<container::PackInput> inputs;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const fs::path source = Sources / std::to_string(i);
      WriteFile(source, files[i].Data);
      inputs.push_back({files[i].Name, source.string()});
    }
    container::AppendContainer(image.string(), Program.string(), inputs);
  }
  // The program as these bytes, for containers the packing tool would not make.
  void WriteProgram(const std::string& bytes) { WriteFile(Program, bytes); }

  // The command line Windows would pass: the program's path in quotes, then the arguments.
  void SetArguments(const std::string& arguments) {
    System().SetCommandLine("\"" + Program.string() + "\" " + arguments);
  }
  int Start() { return screensaver::RunScreensaver(Desktop); }

  // Where the program unpacks a carried file of this name.
  std::string Unpacked(const std::string& name) { return screensaver::TempPrefix(System()) + name; }
  // The temporary folder's files by name, with their contents ("<folder>" for a folder).
  std::map<std::string, std::string> TempFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& file : fs::directory_iterator(Temp)) {
      files[file.path().filename().string()] = file.is_directory() ? "<folder>" : ReadFile(file.path());
    }
    return files;
  }
  // The texts of the last-chance error boxes shown so far.
  std::vector<std::string> LastChanceErrors() {
    std::vector<std::string> texts;
    for (const auto& box : System().MessageBoxes()) {
      if (box.Caption == platform::kLastChanceCaption) texts.push_back(box.Text);
    }
    return texts;
  }

  test_support::ScratchFolder Scratch{"saver-shell"};
  fs::path Folder = Scratch.Path();
  fs::path Program = Folder / "Saver.scr";
  fs::path Sources = Folder / "sources";
  fs::path Temp = Folder / "temp";
  platform::headless::HeadlessDesktop Desktop;
};

}  // namespace shell_test
