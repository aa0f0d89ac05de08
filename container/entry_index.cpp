#include "container/entry_index.h"

#include "container/format.h"
#include "container/io_error.h"
#include "container/reader.h"

namespace container {

std::vector<IndexedEntry> IndexEntries(BinaryFile& file, std::int32_t entryCount) {
  std::vector<IndexedEntry> entries;
  if (entryCount > 0) entries.reserve(static_cast<std::size_t>(entryCount));
  const std::int64_t fileSize = file.Size();
  // One positioned read per header: a screensaver of a whole photo library has thousands, and
  // its start waits for this walk.
  std::int64_t headerOffset = file.Position();
  for (std::int32_t entry = 0; entry < entryCount; ++entry) {
    EntryHeader header = ReadEntryHeaderAt(file, headerOffset);
    const std::int64_t dataOffset = headerOffset + static_cast<std::int64_t>(kEntryHeaderSize);
    if (header.DataSize > fileSize - dataOffset) RaiseReadBeyondEnd();
    entries.push_back({std::move(header.Name), header.DataSize, dataOffset});
    headerOffset = dataOffset + header.DataSize;
  }
  file.Seek(headerOffset);
  return entries;
}

}  // namespace container
