#include "screensaver/unpacking.h"

#include <cstdint>
#include <string>

#include "container/reader.h"
#include "screensaver/temp_prefix.h"

namespace screensaver {

void UnpackCarriedFiles(platform::OperatingSystem& system, platform::TStringList& FileList) {
  const std::string prefix = TempPrefix(system);
  auto carried = container::ReadContainerTrailer(system.GetModuleFileNameA());
  if (!carried) return;
  for (std::int32_t entry = 0; entry < carried->EntryCount; ++entry) {
    const container::EntryHeader header = container::ReadEntryHeader(carried->File);
    const std::string target = prefix + header.Name;
    FileList.Add(target);
    container::CopyEntryData(carried->File, header.DataSize, target);
  }
  carried->File.Close();
  FileList.SaveToFile(prefix + kFileListName);
}

}  // namespace screensaver
