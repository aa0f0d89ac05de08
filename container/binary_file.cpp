#include "container/binary_file.h"

#include <utility>

// Ownership of the handle, the same on every system; opening, reading, writing and closing
// live in native/ and win32/.
namespace container {

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    handle_ = std::exchange(other.handle_, kClosed);
  }
  return *this;
}

BinaryFile::~BinaryFile() { CloseQuietly(); }

}  // namespace container
