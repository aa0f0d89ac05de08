#pragma once
// A scratch folder for tests that read and write files.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

// A fresh, empty folder under the system's temporary folder, owned by the object: removed with
// everything in it when the object goes, however the test ends. The purpose names the folder,
// so that one left behind by a test killed half-way says whose it was.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view purpose = "test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(purpose) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder " + pattern);
    FPath = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The path of name inside the folder, as the code under test takes paths.
  std::string operator/(const std::string& name) const { return (FPath / name).string(); }
  // The folder with a separator behind it: the prefix that readers and the headless system's
  // temporary folder join names to.
  std::string Prefix() const { return FPath.string() + "/"; }

  // Writes the file name inside the folder and returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::string path = *this / name;
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
  }
  std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

 private:
  std::filesystem::path FPath;
};

}  // namespace test_support
