#include "screensaver/unpacking.h"

#include <cstdint>
#include <string>

#include "container/entry_index.h"
#include "container/reader.h"
#include "screensaver/temp_prefix.h"
#include "show_files/carried_files.h"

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

std::unique_ptr<BackgroundUnpacking> StartUnpackingCarriedFiles(platform::OperatingSystem& system) {
  const std::string prefix = TempPrefix(system);
  const std::string ownPath = system.GetModuleFileNameA();
  auto carried = container::ReadContainerTrailer(ownPath);
  if (!carried) return nullptr;
  const std::string listPath = prefix + kFileListName;
  try {
    std::vector<container::IndexedEntry> entries = container::IndexEntries(carried->File, carried->EntryCount);
    auto unpacking = std::make_unique<BackgroundUnpacking>(prefix, ownPath, std::move(carried->File), std::move(entries));
    unpacking->WriteNow([](const container::IndexedEntry& entry) {
      return show_files::KindOfCarriedFile(entry.Name, "") != show_files::CarriedFile::Picture;
    });
    platform::TStringList FileList;
    for (const std::string& path : unpacking->Paths()) FileList.Add(path);
    FileList.SaveToFile(listPath);
    unpacking->StartWorker();
    return unpacking;
  } catch (...) {
    // As above: no list file may name files this start has not written.
    system.DeleteFileA(listPath);
    throw;
  }
}

}  // namespace screensaver
