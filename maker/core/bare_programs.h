#pragma once
// The bare setup program and screensaver the maker packs pictures onto. A maker made for people
// carries them in its own file, appended behind its executable image in a container like the
// ones it writes, so that the one file is all a person needs.

#include <optional>
#include <string>

#include "maker/core/temporary_folder.h"

namespace maker {

inline constexpr const char* kCarriedSetupName = "Setup.exe";
inline constexpr const char* kCarriedScreensaverName = "Saver.scr";

struct BarePrograms {
  std::string Setup;  // UTF-8 paths
  std::string Screensaver;
};

// Unpacks the bare programs the file at carrierSystemPath (a path in the system's own terms, see
// SystemPath) carries into folder; none when it carries no container. Raises EMakerError when
// it carries a container without both programs, or one that does not read.
std::optional<BarePrograms> UnpackCarriedPrograms(const std::string& carrierSystemPath, const TemporaryFolder& folder);

}  // namespace maker
