/*
 * Turns the first command-line argument into a mode: ChosenMode passes it through ModeArgument to
 * ModeOf, which looks only at the first character left, so "/p:123" and "-Preview" both select
 * Preview.
 */
#include "screensaver/mode_dispatch.h"

#include "platform/command_line.h"

namespace screensaver {

std::string ModeArgument(const std::string& firstArgument) {
  std::string argument = firstArgument;
  for (char& character : argument) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
  // The empty check has to come first, since front() on an empty string is undefined.
  if (!argument.empty() && (argument.front() == '-' || argument.front() == '/')) argument.erase(0, 1);
  return argument;
}

ScreensaverMode ModeOf(const std::string& modeArgument) {
  if (modeArgument.empty()) return kDefaultMode;
  for (const ModeRow& row : kModeTable) {
    if (row.Letter == modeArgument.front()) return row.Mode;
  }
  return kDefaultMode;
}

ScreensaverMode ChosenMode(platform::OperatingSystem& system) {
  if (platform::ParamCount(system) == 0) return kDefaultMode;
  return ModeOf(ModeArgument(platform::ParamStr(system, 1)));
}

}  // namespace screensaver
