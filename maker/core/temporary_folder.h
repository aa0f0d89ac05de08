#pragma once
// A folder of the maker's own in the system's temporary folder, for the files it packs but was
// not given and the ones it unpacks to look at; removed with everything in it on every way out.

#include <cstddef>
#include <filesystem>
#include <string>

namespace maker {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Writes a file of that name (UTF-8) in the folder; its path (UTF-8).
  std::string Write(const std::string& name, const void* data, std::size_t size) const;
  std::string Path(const std::string& name) const;

 private:
  std::filesystem::path FPath;
};

}  // namespace maker
