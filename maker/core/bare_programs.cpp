/*
 * Walks the container in a file once, entry by entry, and copies the two bare programs it looks
 * for into a temporary folder, giving back their paths. Without a container the result is empty,
 * which leaves the caller free to look elsewhere.
 */
#include "maker/core/bare_programs.h"

#include "container/reader.h"
#include "maker/core/maker_error.h"
#include "maker/core/text_paths.h"

namespace maker {

std::optional<BarePrograms> UnpackCarriedPrograms(const std::string& carrierSystemPath, const TemporaryFolder& folder) {
  const std::string carrier = TextFromSystemPath(carrierSystemPath);
  try {
    std::optional<container::OpenContainer> carried = container::ReadContainerTrailer(carrierSystemPath);
    if (!carried) return std::nullopt;
    BarePrograms programs;
    for (std::int32_t entry = 0; entry < carried->EntryCount; ++entry) {
      const container::EntryHeader header = container::ReadEntryHeader(carried->File);
      std::string* target = header.Name == kCarriedSetupName         ? &programs.Setup
                            : header.Name == kCarriedScreensaverName ? &programs.Screensaver
                                                                     : nullptr;
      if (target == nullptr) {
        // Entries are read one behind another, so the data of an unwanted one has to be passed
        // over for the next header to be read at the right place.
        carried->File.Seek(carried->File.Position() + header.DataSize);
        continue;
      }
      *target = folder.Path(header.Name);
      container::CopyEntryData(carried->File, header.DataSize, SystemPath(*target));
    }
    carried->File.Close();
    // A path is set only when its entry is met, so an empty one stands for a missing program.
    if (programs.Setup.empty() || programs.Screensaver.empty()) {
      throw EMakerError(carrier + " carries files, but not both bare programs (" + kCarriedSetupName + " and " +
                        kCarriedScreensaverName + ")");
    }
    return programs;
  } catch (const saver::EInOutError& error) {
    throw EMakerError("the bare programs " + carrier + " carries do not read: " + error.what());
  }
}

}  // namespace maker
