#pragma once
// Where the executable image of a program file ends, so that a container is appended
// directly behind it and not behind leftovers such as an earlier overlay.

#include <cstdint>

#include "container/binary_file.h"

namespace container {

// For a PE file: the end of its headers, of its sections' raw data and of its COFF symbol
// and string tables, whichever is furthest. Any other file is an image as a whole.
// Raises EPackError when a PE file's tables point past its end.
std::int64_t ExecutableImageLength(BinaryFile& program);

}  // namespace container
