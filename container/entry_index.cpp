#include "container/entry_index.h"

#include "container/io_error.h"
#include "container/reader.h"

namespace container {

std::vector<IndexedEntry> IndexEntries(BinaryFile& file, std::int32_t entryCount) {
  std::vector<IndexedEntry> entries;
  const std::int64_t fileSize = file.Size();
  for (std::int32_t entry = 0; entry < entryCount; ++entry) {
    EntryHeader header = ReadEntryHeader(file);
    const std::int64_t dataOffset = file.Position();
    if (header.DataSize > fileSize - dataOffset) RaiseReadBeyondEnd();
    entries.push_back({std::move(header.Name), header.DataSize, dataOffset});
    file.Seek(dataOffset + header.DataSize);
  }
  return entries;
}

}  // namespace container
