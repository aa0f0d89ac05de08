#pragma once
// What the maker's window remembers between runs, under the current user's key of the
// project: the window's size, the folder photos and lists were last taken from and the one the last build went to.

#include <optional>
#include <string>

#include "common/registry_root.h"
#include "platform/operating_system.h"

namespace maker_window {

inline const std::string kMemoryKey = saver::RegistryKeyUnder("Screensaver Maker");

struct WindowMemory {
  int Width = 1000;
  int Height = 680;
  std::string LastFolder;
  std::string LastBuildFolder;  // where the last setup program was built
};

// The remembered values; defaults for what is missing or unreadable.
WindowMemory ReadWindowMemory(platform::OperatingSystem& system);
// A refused write is left alone: nothing the user made depends on it.
void WriteWindowMemory(platform::OperatingSystem& system, const WindowMemory& memory);

}  // namespace maker_window
