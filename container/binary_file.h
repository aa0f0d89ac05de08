#pragma once
// An open file of bytes: the file operations the container reader and writer need, with
// every failure raised as saver::EInOutError (see io_error.h). Closed by its destructor on
// every way out; Close() does it early and reports a failure.

#include <cstddef>
#include <cstdint>
#include <string>

namespace container {

class BinaryFile {
 public:
  // An existing file, read only.
  static BinaryFile OpenForReading(const std::string& path);
  // A new empty file for writing; an existing file of that name is truncated.
  static BinaryFile CreateForWriting(const std::string& path);
  // A new file for writing that must not exist yet ("I/O error 80" when it does).
  static BinaryFile CreateNew(const std::string& path);

  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile();

  // Exactly count bytes, or "Read beyond end of file" when the file ends first.
  void ReadExactly(void* buffer, std::size_t count);
  // The same from the given position, in one call to the system where a walk over many small
  // pieces would take three (seek, read, ask the position). Where the file stands afterwards
  // differs between systems: seek before reading on.
  void ReadExactlyAt(std::int64_t position, void* buffer, std::size_t count);
  // Exactly count bytes, or "Disk full" when fewer were written.
  void WriteAll(const void* data, std::size_t count);
  // Positions from the start of the file. A position beyond the end is accepted (the next
  // read comes back short); a negative one fails with "I/O error 131".
  void Seek(std::int64_t position);
  std::int64_t Position() const;
  std::int64_t Size() const;
  void Close();
  bool IsOpen() const { return FHandle != kClosed; }

 private:
  static constexpr std::intptr_t kClosed = -1;
  explicit BinaryFile(std::intptr_t handle) : FHandle(handle) {}
  void CloseQuietly() noexcept;

  std::intptr_t FHandle = kClosed;  // a descriptor natively, a HANDLE on Windows
};

}  // namespace container
