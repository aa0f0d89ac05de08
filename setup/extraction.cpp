/*
 * Copies the first carried entry into the system directory and works out the paths it is found
 * under afterwards. ExtractCarriedScreensaver has to run before either path is asked for, since
 * they are built from the SystemDir and BaseName it sets.
 */
#include "setup/extraction.h"

#include "common/errors.h"
#include "container/reader.h"

namespace setup {

std::string WithoutExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || name.find_first_of("\\:", dot) != std::string::npos) return name;
  return name.substr(0, dot);
}

std::string CarriedScreensaver::InstalledPath() const {
  if (!FSystem.IsWow64Process()) return ExtractedPath();
  std::string folder = FSystem.GetSystemWow64DirectoryA();
  if (folder.empty()) return ExtractedPath();
  if (folder.back() != '\\') folder += '\\';
  return folder + BaseName + ".scr";
}

void CarriedScreensaver::ExtractCarriedScreensaver() {
  SystemDir = FSystem.GetSystemDirectoryA();
  if (SystemDir.empty()) throw saver::EOSError("Cannot find the Windows system directory; nothing was installed");
  if (SystemDir.back() != '\\') SystemDir += '\\';

  auto carried = container::ReadContainerTrailer(FSystem.GetModuleFileNameA());
  if (!carried) return;
  // Only the first entry is read, whatever the entry count says.
  const container::EntryHeader entry = container::ReadEntryHeader(carried->File);
  BaseName = WithoutExtension(entry.Name);
  container::CopyEntryData(carried->File, entry.DataSize, SystemDir + entry.Name);
  // Set only once the copy has returned: a copy that throws leaves this false although BaseName is
  // already filled, so BaseName alone does not prove there is a file.
  FExtracted = true;
  carried->File.Close();
}

}  // namespace setup
