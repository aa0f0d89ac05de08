#include "screensaver/temp_prefix.h"

#include "common/errors.h"
#include "show_files/carried_files.h"

namespace screensaver {

std::string TempPrefix(platform::OperatingSystem& system) {
  const std::string folder = system.GetTempPathA();
  // Without a folder the names would land in whatever the current directory is (the system
  // directory, when the Display control panel starts us): better to say so.
  if (folder.empty()) throw saver::EOSError("Cannot find the temporary folder");
  return folder + std::string(show_files::kUnpackedNamePrefix);
}

}  // namespace screensaver
