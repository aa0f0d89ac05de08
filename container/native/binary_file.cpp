// File operations on a POSIX system. errno values are translated into the Windows error
// numbers, so that the messages match those of the Windows build.

#include "container/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "container/io_error.h"

namespace container {
namespace {

struct ErrnoTranslation {
  int ErrnoValue;
  int SystemError;
};

constexpr ErrnoTranslation kErrnoTranslations[] = {
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {ENAMETOOLONG, kErrorPathNotFound},
    {ELOOP, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EROFS, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EBADF, 6},   // invalid handle
    {ENOMEM, 8},  // not enough memory
    {EBUSY, 32},  // sharing violation
    {ETXTBSY, 32},
    {EEXIST, 80},   // file exists
    {EINVAL, 87},   // invalid parameter
    {ENOSPC, 112},  // disk full
    {EFBIG, 112},
    {EIO, 1117},  // device I/O error
};

// The Windows number for errno; a value without a counterpart keeps its own number.
int SystemErrorFor(int errnoValue) {
  for (const auto& row : kErrnoTranslations) {
    if (row.ErrnoValue == errnoValue) return row.SystemError;
  }
  return errnoValue;
}

[[noreturn]] void RaiseErrno(int errnoValue) { RaiseIoError(SystemErrorFor(errnoValue)); }

bool DirectoryExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string ParentDirectory(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int OpenOrRaise(const std::string& path, int flags) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor >= 0) return descriptor;
  const int error = errno;
  // Windows tells a missing directory (3) from a missing file (2); a file being created
  // can only miss its directory.
  if (error == ENOENT && ((flags & O_CREAT) != 0 || !DirectoryExists(ParentDirectory(path)))) {
    RaiseIoError(kErrorPathNotFound);
  }
  RaiseErrno(error);
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

BinaryFile BinaryFile::OpenForReading(const std::string& path) {
  BinaryFile file(OpenOrRaise(path, O_RDONLY));
  // A directory opens for reading here but not on Windows, where access is denied.
  struct stat status {};
  if (::fstat(Descriptor(file.FHandle), &status) == 0 && S_ISDIR(status.st_mode)) {
    RaiseIoError(kErrorAccessDenied);
  }
  return file;
}

BinaryFile BinaryFile::CreateForWriting(const std::string& path) {
  return BinaryFile(OpenOrRaise(path, O_WRONLY | O_CREAT | O_TRUNC));
}

BinaryFile BinaryFile::CreateNew(const std::string& path) {
  return BinaryFile(OpenOrRaise(path, O_WRONLY | O_CREAT | O_EXCL));
}

void BinaryFile::ReadExactly(void* buffer, std::size_t count) {
  auto* next = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t got = ::read(Descriptor(FHandle), next, count);
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (got == 0) RaiseReadBeyondEnd();
    next += got;
    count -= static_cast<std::size_t>(got);
  }
}

void BinaryFile::ReadExactlyAt(std::int64_t position, void* buffer, std::size_t count) {
  if (position < 0) RaiseIoError(kErrorNegativeSeek);
  auto* next = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t got = ::pread(Descriptor(FHandle), next, count, static_cast<off_t>(position));
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (got == 0) RaiseReadBeyondEnd();
    next += got;
    position += got;
    count -= static_cast<std::size_t>(got);
  }
}

void BinaryFile::WriteAll(const void* data, std::size_t count) {
  const auto* next = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t written = ::write(Descriptor(FHandle), next, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (written == 0) RaiseDiskFull();
    next += written;
    count -= static_cast<std::size_t>(written);
  }
}

void BinaryFile::Seek(std::int64_t position) {
  // lseek answers EINVAL; the Windows call reports the negative seek as such.
  if (position < 0) RaiseIoError(kErrorNegativeSeek);
  if (::lseek(Descriptor(FHandle), static_cast<off_t>(position), SEEK_SET) < 0) RaiseErrno(errno);
}

std::int64_t BinaryFile::Position() const {
  const off_t position = ::lseek(Descriptor(FHandle), 0, SEEK_CUR);
  if (position < 0) RaiseErrno(errno);
  return position;
}

std::int64_t BinaryFile::Size() const {
  struct stat status {};
  if (::fstat(Descriptor(FHandle), &status) != 0) RaiseErrno(errno);
  return status.st_size;
}

void BinaryFile::Close() {
  if (!IsOpen()) return;
  const int descriptor = Descriptor(std::exchange(FHandle, kClosed));
  // The descriptor is released even when close reports an error; it must not be retried.
  if (::close(descriptor) != 0 && errno != EINTR) RaiseErrno(errno);
}

void BinaryFile::CloseQuietly() noexcept {
  if (IsOpen()) ::close(Descriptor(std::exchange(FHandle, kClosed)));
}

}  // namespace container
