// pack-files: builds the programs that carry files, and shows what a program carries.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "dev-tools/pack-files/command_line.h"
#include "container/writer.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

int Append(const packer::CommandLine& line) {
  const container::PackResult result =
      container::AppendContainer(line.Program, line.Output, line.Inputs);
  for (const std::string& warning : result.Warnings)
    std::fprintf(stderr, "pack-files: warning: %s\n", warning.c_str());
  std::printf("%s: %zu %s behind %u bytes of program\n", line.Output.c_str(), line.Inputs.size(),
              line.Inputs.size() == 1 ? "entry" : "entries", result.FirstEntryOffset);
  return kSuccess;
}

int List(const packer::CommandLine& line) {
  const auto listing = container::ListContainer(line.Packed);
  if (!listing) {
    std::fprintf(stderr, "pack-files: %s carries no container\n", line.Packed.c_str());
    return kFailure;
  }
  std::printf("%s: %d %s, the first at offset %u\n", line.Packed.c_str(), listing->EntryCount,
              listing->EntryCount == 1 ? "entry" : "entries", listing->FirstEntryOffset);
  for (const container::ListedEntry& entry : listing->Entries) {
    std::printf("%12u  %s\n", entry.DataSize, entry.Name.c_str());
  }
  if (!listing->Problem.empty()) {
    std::fprintf(stderr, "pack-files: %s: damaged container: %s\n", line.Packed.c_str(),
                 listing->Problem.c_str());
    return kFailure;
  }
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  packer::CommandLine line;
  try {
    line = packer::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "pack-files: %s\n\n%s", error.what(), packer::kUsage);
    return kUsageError;
  }
  try {
    switch (line.command) {
      case packer::Command::Help:
        std::fputs(packer::kUsage, stdout);
        return kSuccess;
      case packer::Command::Append:
        return Append(line);
      case packer::Command::List:
        return List(line);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pack-files: %s\n", error.what());
  }
  return kFailure;
}
