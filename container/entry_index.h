#pragma once
// Where each entry of a container stands, found by walking the entry headers without copying
// any data: a reader that writes its entries in another order than the file's (the screensaver
// writes the files it needs first) seeks to each entry's data.

#include <cstdint>
#include <string>
#include <vector>

#include "container/binary_file.h"

namespace container {

struct IndexedEntry {
  std::string Name;
  std::uint32_t DataSize = 0;
  std::int64_t DataOffset = 0;  // from the start of the file
};

// The entryCount entries from the file's position on (none when it is 0 or negative), each
// header read and its data stepped over; the file is left behind the last entry's data. Fails
// as copying the entries in order would: a header or data that reaches past the end of the
// file as "Read beyond end of file", a name that would leave the folder as "Invalid filename".
std::vector<IndexedEntry> IndexEntries(BinaryFile& file, std::int32_t entryCount);

}  // namespace container
