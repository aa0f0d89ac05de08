#pragma once
// Where the full-screen show keeps its place between starts: a text value under the current
// user's registry key of this screensaver program, one value per screensaver, named after its
// title (the text itself names the file list it was made for: show_order.h).

#include <optional>
#include <string>

#include "common/registry_root.h"
#include "platform/operating_system.h"

namespace screensaver {

inline const std::string kKeptOrderKey = saver::RegistryKeyUnder("Show order");

// The kept text; nullopt when there is none or it cannot be read as text.
std::optional<std::string> ReadKeptOrder(platform::OperatingSystem& system, const std::string& title);
// Keeps text. A registry that refuses the write costs only the place: the next start begins
// afresh, and the show goes on without a word.
void WriteKeptOrder(platform::OperatingSystem& system, const std::string& title, const std::string& text);

}  // namespace screensaver
