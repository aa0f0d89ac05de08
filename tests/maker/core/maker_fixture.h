#pragma once
// A scratch folder with small pictures and stand-ins for the bare programs, for the maker's tests.

#include <stdlib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/bitmap.h"
#include "codecs/bmp_format.h"
#include "graphics/canvas.h"
#include "codecs/png_writer.h"
#include "codecs/jpeg_encoder.h"
#include "tests/support/program_run.h"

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

inline graphics::Bitmap Filled(int width, int height, graphics::Color colour) {
  graphics::Bitmap bitmap(width, height);
  graphics::Canvas(bitmap).fill({0, 0, width, height}, colour);
  return bitmap;
}

// The bare programs are not PE files here: the container writer then takes a file whole as
// the program image, which is all these tests need.
class MakerFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "saver-maker-test-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    fs::create_directories(folder_ / "photos");
    fs::create_directories(folder_ / "out");
    WriteBytes(In("Setup.exe"), "bare setup program");
    WriteBytes(In("Saver.scr"), "bare screensaver program");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string In(const std::string& name) const { return (folder_ / name).string(); }
  std::string Photo(const std::string& name) const { return (folder_ / "photos" / name).string(); }

  void SaveJpeg(const std::string& path, const graphics::Bitmap& bitmap) const {
    const auto bytes = codecs::EncodeJpeg(bitmap, 90);
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
  }

  // Names of the files in out/, sorted.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "out")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

}  // namespace maker_test
