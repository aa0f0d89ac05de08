// File operations through the Windows file API; its error numbers are reported as they are.

#include "container/binary_file.h"

#include <windows.h>

#include <utility>

#include "container/io_error.h"

namespace container {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

[[noreturn]] void RaiseLastError() { RaiseIoError(static_cast<int>(::GetLastError())); }

// Sharing is for reading only, so while the file is open here no other open for writing succeeds.
std::intptr_t CreateOrRaise(const std::string& path, DWORD access, DWORD disposition) {
  const HANDLE handle = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) RaiseLastError();
  return reinterpret_cast<std::intptr_t>(handle);
}

// SetFilePointer with a 64-bit distance; the answer is the new position.
std::int64_t MoveFilePointer(HANDLE handle, std::int64_t distance, DWORD method) {
  // The distance travels in two halves: 0x180000000 goes as high 1 and low 0x80000000, and a
  // negative one keeps its sign in the high half.
  LONG high = static_cast<LONG>(distance >> 32);
  ::SetLastError(NO_ERROR);
  const DWORD low =
      ::SetFilePointer(handle, static_cast<LONG>(distance & 0xFFFFFFFF), &high, method);
  // 0xFFFFFFFF is also a valid low half of a position, so the return value alone proves no
  // failure; the last error, cleared before the call, decides.
  if (low == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR) RaiseLastError();
  // low is unsigned, so widening it leaves the high half untouched.
  return static_cast<std::int64_t>(high) << 32 | low;
}

}  // namespace

BinaryFile BinaryFile::OpenForReading(const std::string& path) {
  return BinaryFile(CreateOrRaise(path, GENERIC_READ, OPEN_EXISTING));
}

BinaryFile BinaryFile::CreateForWriting(const std::string& path) {
  return BinaryFile(CreateOrRaise(path, GENERIC_WRITE, CREATE_ALWAYS));
}

BinaryFile BinaryFile::CreateNew(const std::string& path) {
  return BinaryFile(CreateOrRaise(path, GENERIC_WRITE, CREATE_NEW));
}

void BinaryFile::ReadExactly(void* buffer, std::size_t count) {
  DWORD got = 0;
  if (!::ReadFile(Handle(FHandle), buffer, static_cast<DWORD>(count), &got, nullptr))
    RaiseLastError();
  if (got != count) RaiseReadBeyondEnd();
}

void BinaryFile::ReadExactlyAt(std::int64_t position, void* buffer, std::size_t count) {
  if (position < 0) RaiseIoError(kErrorNegativeSeek);
  // On a handle opened for plain reading the offset in OVERLAPPED makes the read positioned
  // and synchronous.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD got = 0;
  if (!::ReadFile(Handle(FHandle), buffer, static_cast<DWORD>(count), &got, &at)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) RaiseReadBeyondEnd();
    RaiseLastError();
  }
  if (got != count) RaiseReadBeyondEnd();
}

void BinaryFile::WriteAll(const void* data, std::size_t count) {
  DWORD written = 0;
  if (!::WriteFile(Handle(FHandle), data, static_cast<DWORD>(count), &written, nullptr)) {
    RaiseLastError();
  }
  if (written != count) RaiseDiskFull();
}

void BinaryFile::Seek(std::int64_t position) {
  MoveFilePointer(Handle(FHandle), position, FILE_BEGIN);
}

std::int64_t BinaryFile::Position() const {
  return MoveFilePointer(Handle(FHandle), 0, FILE_CURRENT);
}

std::int64_t BinaryFile::Size() const {
  DWORD high = 0;
  ::SetLastError(NO_ERROR);
  const DWORD low = ::GetFileSize(Handle(FHandle), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) RaiseLastError();
  return static_cast<std::int64_t>(high) << 32 | low;
}

void BinaryFile::Close() {
  if (!IsOpen()) return;
  if (!::CloseHandle(Handle(std::exchange(FHandle, kClosed)))) RaiseLastError();
}

void BinaryFile::CloseQuietly() noexcept {
  if (IsOpen()) ::CloseHandle(Handle(std::exchange(FHandle, kClosed)));
}

}  // namespace container
