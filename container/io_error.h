#pragma once
// The I/O errors of the container's file operations, with the system's texts. Both builds
// report the Windows error numbers, so that a user sees the same message from either.

#include <string>

namespace container {

// The Windows error numbers the readers meet.
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorPathNotFound = 3;
inline constexpr int kErrorTooManyOpenFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorNegativeSeek = 131;

// "File not found", "Invalid filename", ..., or "I/O error %d" for a number without a text.
std::string IoErrorMessage(int systemError);

// Raise saver::EInOutError for a failed system call with this error number.
[[noreturn]] void RaiseIoError(int systemError);
// A read that returned fewer bytes than asked.
[[noreturn]] void RaiseReadBeyondEnd();
// A write that wrote fewer bytes than asked.
[[noreturn]] void RaiseDiskFull();

}  // namespace container
