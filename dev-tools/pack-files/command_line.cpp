#include "dev-tools/pack-files/command_line.h"

#include <filesystem>
#include <stdexcept>

namespace packer {

const char* const kUsage =
    "Usage:\n"
    "  pack-files append --exe PROGRAM --out OUTPUT [FILE | NAME=FILE]...\n"
    "  pack-files list PACKED\n"
    "  pack-files --help\n"
    "\n"
    "append  Writes OUTPUT: the executable image of PROGRAM followed by a container that\n"
    "        holds the FILEs in the order given. Each is stored under its base name, or\n"
    "        under NAME when written NAME=FILE (a path that itself contains \"=\" can be\n"
    "        given as ./PATH). Bytes of PROGRAM behind its executable image are left out.\n"
    "        OUTPUT is replaced only when everything has been written.\n"
    "list    Prints the entries of the container PACKED carries: size in bytes and name.\n"
    "\n"
    "Exit status: 0 on success, 1 on failure, 2 on wrong arguments.\n";

namespace {

// NAME=FILE when there is an "=" with no "/" before it; otherwise the whole text is a path.
container::PackInput ParseInput(const std::string& argument) {
  const auto equals = argument.find('=');
  if (equals != std::string::npos && argument.find('/') > equals) {
    return {argument.substr(0, equals), argument.substr(equals + 1)};
  }
  return {std::filesystem::path(argument).filename().string(), argument};
}

CommandLine ParseAppend(const std::vector<std::string>& arguments) {
  CommandLine line;
  line.command = Command::Append;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!optionsEnded && (argument == "--exe" || argument == "--out")) {
      if (i + 1 == arguments.size()) throw std::invalid_argument(argument + " needs a file name");
      (argument == "--exe" ? line.Program : line.Output) = arguments[++i];
    } else if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.starts_with("-") && argument != "-") {
      throw std::invalid_argument("unknown option " + argument);
    } else {
      line.Inputs.push_back(ParseInput(argument));
    }
  }
  if (line.Program.empty()) throw std::invalid_argument("append needs --exe PROGRAM");
  if (line.Output.empty()) throw std::invalid_argument("append needs --out OUTPUT");
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw std::invalid_argument("no command given");
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h" || command == "help") return {};
  if (command == "append") return ParseAppend(arguments);
  if (command == "list") {
    if (arguments.size() != 2) throw std::invalid_argument("list takes one file: list PACKED");
    CommandLine line;
    line.command = Command::List;
    line.Packed = arguments[1];
    return line;
  }
  throw std::invalid_argument("unknown command " + command);
}

}  // namespace packer
