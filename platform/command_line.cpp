#include "platform/command_line.h"

#include <cstddef>

namespace platform {
namespace {

bool IsSeparator(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }
bool IsArgumentCharacter(char c) { return static_cast<unsigned char>(c) > ' '; }

// Reads the argument that starts at or after position and moves position past it. An empty
// result means the command line has ended (a NUL ends it too).
std::string NextArgument(const std::string& line, std::size_t& position) {
  const auto at = [&](std::size_t k) { return k < line.size() ? line[k] : '\0'; };
  for (;;) {
    while (IsSeparator(at(position))) ++position;
    if (at(position) == '"' && at(position + 1) == '"')
      position += 2;
    else
      break;
  }
  std::string argument;
  while (IsArgumentCharacter(at(position))) {
    if (at(position) == '"') {
      ++position;
      while (at(position) != '\0' && at(position) != '"') argument += line[position++];
      if (at(position) == '"') ++position;
    } else {
      argument += line[position++];
    }
  }
  return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::size_t position = 0;
  std::vector<std::string> arguments{NextArgument(commandLine, position)};
  for (std::string argument = NextArgument(commandLine, position); !argument.empty();
       argument = NextArgument(commandLine, position)) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

int ParamCount(OperatingSystem& system) {
  return static_cast<int>(SplitCommandLine(system.GetCommandLineA()).size()) - 1;
}

// Argument 0 is the program's file as the system names it, not as the command line spells it.
std::string ParamStr(OperatingSystem& system, int index) {
  if (index == 0) return system.GetModuleFileNameA();
  const std::vector<std::string> arguments = SplitCommandLine(system.GetCommandLineA());
  if (index < 0 || index >= static_cast<int>(arguments.size())) return {};
  return arguments[static_cast<std::size_t>(index)];
}

}  // namespace platform
