#pragma once
// The command line of pack-files, taken apart.

#include <string>
#include <vector>

#include "container/writer.h"

namespace packer {

enum class Command { Help, Append, List };

struct CommandLine {
  Command command = Command::Help;
  std::string Program;                       // append: --exe
  std::string Output;                        // append: --out
  std::vector<container::PackInput> Inputs;  // append: the files in order
  std::string Packed;                        // list
};

extern const char* const kUsage;

// Raises std::invalid_argument with a message for the user when the arguments are wrong.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace packer
