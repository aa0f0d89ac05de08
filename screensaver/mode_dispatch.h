#pragma once
// Which of its modes the screensaver runs, chosen by the first letter of its first argument.

#include <string>

#include "platform/operating_system.h"

namespace screensaver {

enum class ScreensaverMode {
  Show,            // the full-screen show
  Preview,         // the show in miniature inside the window named by the second argument
  About,           // the about window, which stands in for configuration
  ChangePassword,  // the system's screensaver password change; no window
  UnpackOnly,      // nothing beyond the unpacking every start does
};

struct ModeRow {
  char Letter;
  ScreensaverMode Mode;
};

// The modes by the first character of ModeArgument.
inline constexpr ModeRow kModeTable[] = {
    {'A', ScreensaverMode::ChangePassword},
    {'C', ScreensaverMode::About},
    {'L', ScreensaverMode::UnpackOnly},
    {'P', ScreensaverMode::Preview},
    {'S', ScreensaverMode::Show},
};
// Any other first character, an argument that is only "-" or "/", and no argument at all.
inline constexpr ScreensaverMode kDefaultMode = ScreensaverMode::Show;

// The first argument with "a" to "z" upper-cased (nothing else changes) and one leading "-"
// or "/" removed: "/screen" gives "SCREEN", "--s" gives "-S".
std::string ModeArgument(const std::string& firstArgument);

// The table's mode for the first character of modeArgument; the default when it is empty.
ScreensaverMode ModeOf(const std::string& modeArgument);

// The mode the program's command line asks for.
ScreensaverMode ChosenMode(platform::OperatingSystem& system);

}  // namespace screensaver
