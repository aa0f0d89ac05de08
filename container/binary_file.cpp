#include "container/binary_file.h"

#include <utility>

// Ownership of the handle, the same on every system; opening, reading, writing and closing
// live in native/ and win32/.
namespace container {

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : FHandle(std::exchange(other.FHandle, kClosed)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    FHandle = std::exchange(other.FHandle, kClosed);
  }
  return *this;
}

BinaryFile::~BinaryFile() { CloseQuietly(); }

}  // namespace container
