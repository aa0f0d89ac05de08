#pragma once
// A scratch folder with small pictures and stand-ins for the bare programs, for the maker's tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/bitmap.h"
#include "codecs/bmp_format.h"
#include "codecs/png_writer.h"
#include "codecs/jpeg_encoder.h"
#include "tests/support/filled_bitmap.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace maker_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

using Outcome = test_support::ProgramRun;

// Runs a program as a user would from a shell, without input.
inline Outcome RunProgram(const std::string& program, const std::string& arguments) {
  return test_support::RunCommandLine("'" + program + "' " + arguments);
}

using test_support::Filled;

// The bare programs are not PE files here: the container writer then takes a file whole as
// the program image, which is all these tests need.
class MakerFolder : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(FFolder / "photos");
    fs::create_directories(FFolder / "out");
    WriteBytes(In("Setup.exe"), "bare setup program");
    WriteBytes(In("Saver.scr"), "bare screensaver program");
  }

  std::string In(const std::string& name) const { return (FFolder / name).string(); }
  std::string Photo(const std::string& name) const { return (FFolder / "photos" / name).string(); }

  void SaveJpeg(const std::string& path, const graphics::Bitmap& bitmap) const {
    const auto bytes = codecs::EncodeJpeg(bitmap, 90);
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
  }

  // Names of the files in out/, sorted.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FFolder / "out")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::ScratchFolder FScratch{"saver-maker-test"};
  fs::path FFolder = FScratch.Path();
};

}  // namespace maker_test
