#pragma once
// Files and byte strings for the container tests. Containers are spelled out byte
// by byte here, independently of the library's own encoding, so a layout fault shows.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include "common/errors.h"
#include "container/reader.h"
#include "tests/support/scratch_folder.h"

namespace container_test {

namespace fs = std::filesystem;

using test_support::ScratchFolder;

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every regular file directly in folder, by name, with its content.
inline std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  return files;
}

inline std::string Le32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// A 260-byte entry header. The name field behind the name holds `filler`, which readers ignore.
inline std::string Header(const std::string& name, std::uint32_t dataSize, char filler = '\0') {
  std::string header(1, static_cast<char>(name.size()));
  header += name;
  header.resize(256, filler);
  return header + Le32(dataSize);
}

inline std::string Entry(const std::string& name, const std::string& data, char filler = '\0') {
  return Header(name, static_cast<std::uint32_t>(data.size()), filler) + data;
}

// The 16-byte trailer; `signature` is the 8 bytes from the length byte on.
inline std::string Trailer(std::uint32_t firstEntryOffset, std::int32_t entryCount,
                           const std::string& signature = std::string("\6XRT1.0\0", 8)) {
  return Le32(firstEntryOffset) + Le32(static_cast<std::uint32_t>(entryCount)) + signature;
}

// What a reader that unpacks EntryCount entries (as the screensaver does) ends with.
struct ReadOutcome {
  bool HasContainer = false;
  std::string Error;  // empty when the reading completed
  int ErrorCode = 0;
  friend bool operator==(const ReadOutcome&, const ReadOutcome&) = default;
  friend void PrintTo(const ReadOutcome& outcome, std::ostream* out) {
    *out << (outcome.HasContainer ? "container" : "no container") << ", error \"" << outcome.Error
         << "\" (" << outcome.ErrorCode << ")";
  }
};

inline ReadOutcome NoContainer() { return {false, "", 0}; }
inline ReadOutcome Completed() { return {true, "", 0}; }
// Failed before a container was found, or while its entries were read.
inline ReadOutcome FailedAtTrailer(const std::string& message, int code) {
  return {false, message, code};
}
inline ReadOutcome FailedInEntries(const std::string& message, int code = 0) {
  return {true, message, code};
}

inline ReadOutcome UnpackAll(const std::string& packedPath, const std::string& prefix) {
  ReadOutcome outcome;
  try {
    auto container = container::ReadContainerTrailer(packedPath);
    if (!container) return outcome;
    outcome.HasContainer = true;
    for (std::int32_t i = 0; i < container->EntryCount; ++i) {
      const container::EntryHeader header = container::ReadEntryHeader(container->File);
      container::CopyEntryData(container->File, header.DataSize, prefix + header.Name);
    }
    container->File.Close();
  } catch (const saver::EInOutError& error) {
    outcome.Error = error.what();
    outcome.ErrorCode = error.ErrorCode();
  }
  return outcome;
}

}  // namespace container_test
