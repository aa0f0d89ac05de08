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
  const std::string listPath = prefix + kFileListName;
  try {
    for (std::int32_t entry = 0; entry < carried->EntryCount; ++entry) {
      const container::EntryHeader header = container::ReadEntryHeader(carried->File);
      const std::string target = prefix + header.Name;
      FileList.Add(target);
      container::CopyEntryData(carried->File, header.DataSize, target);
    }
    carried->File.Close();
    FileList.SaveToFile(listPath);
  } catch (...) {
    // Whatever list file is there now names files this start did not write whole: an earlier
    // start's names files this one may have replaced part way, one cut short by a full disk
    // ends in a path that was never written. A window that found it would show broken files.
    system.DeleteFileA(listPath);
    throw;
  }
}

}  // namespace screensaver
