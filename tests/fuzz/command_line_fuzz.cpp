// An arbitrary command line split into the program's arguments, read through ParamCount and
// ParamStr as the screensaver reads them, and the mode it chooses from them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "platform/command_line.h"
#include "platform/headless/headless_system.h"
#include "screensaver/mode_dispatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::headless::HeadlessSystem system;
  const std::string commandLine(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments = platform::SplitCommandLine(commandLine);

  fuzz::Expect(!arguments.empty(), "no program name");
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    fuzz::Expect(k == 0 || !argument.empty(), "an empty argument after the program name");
    fuzz::Expect(argument.find('"') == std::string::npos, "a quote kept in an argument");
    fuzz::Expect(argument.find('\0') == std::string::npos, "a NUL in an argument");
  }

  system.SetCommandLine(commandLine);
  const int count = platform::ParamCount(system);
  fuzz::Expect(count == static_cast<int>(arguments.size()) - 1, "ParamCount differs from the split");
  // Each ParamStr splits the whole line again: the first arguments and the last stand for all.
  for (const int index : {1, 2, count}) {
    if (index < 1 || index > count) continue;
    fuzz::Expect(platform::ParamStr(system, index) == arguments[static_cast<std::size_t>(index)],
                 "ParamStr differs from the split");
  }
  fuzz::Expect(platform::ParamStr(system, count + 1).empty(), "an argument beyond the last");
  fuzz::Expect(platform::ParamStr(system, -1).empty(), "an argument before the program name");

  const std::string modeArgument = screensaver::ModeArgument(platform::ParamStr(system, 1));
  screensaver::ModeOf(modeArgument);
  screensaver::ChosenMode(system);
  return 0;
}
