#pragma once
// Building and inspecting containers: what the packing tool does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace container {

struct PackInput {
  std::string Name;        // the name stored in the entry header
  std::string SourcePath;  // the file whose bytes the entry carries
};

struct PackResult {
  std::uint32_t FirstEntryOffset = 0;
  std::vector<std::string> Warnings;  // things the user should know; the output was written
};

// The packed file may not reach 2 GiB: a reader positions with signed 32-bit offsets.
inline constexpr std::int64_t kMaxPackedSize = std::int64_t{1} << 31;
// An entry's size is an unsigned 32-bit number.
inline constexpr std::int64_t kMaxEntrySize = (std::int64_t{1} << 32) - 1;

// Writes outputPath: the executable image of programPath followed by a container of the
// inputs in order. Bytes of the program behind its image are left out (with a warning).
// Everything is checked before anything is written; the output is written to a temporary
// file beside it and renamed, so a failure leaves no half-written output. Raises EPackError.
PackResult AppendContainer(const std::string& programPath, const std::string& outputPath,
                           const std::vector<PackInput>& inputs);

struct ListedEntry {
  std::string Name;
  std::uint32_t DataSize = 0;
  std::int64_t HeaderOffset = 0;
};

struct ContainerListing {
  std::uint32_t FirstEntryOffset = 0;
  std::int32_t EntryCount = 0;
  std::vector<ListedEntry> Entries;  // as far as they could be read
  std::string Problem;               // empty when the container is sound
};

// The entries of the container at the end of path; std::nullopt when it carries none.
// Raises saver::EInOutError when the file cannot be read at all.
std::optional<ContainerListing> ListContainer(const std::string& path);

}  // namespace container
