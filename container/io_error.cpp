#include "container/io_error.h"

#include "common/errors.h"

namespace container {
namespace {

struct SystemErrorText {
  int SystemError;
  const char* Message;
};

constexpr SystemErrorText kSystemErrorTexts[] = {
    {kErrorFileNotFound, "File not found"},
    {kErrorPathNotFound, "Invalid filename"},
    {kErrorTooManyOpenFiles, "Too many open files"},
    {kErrorAccessDenied, "File access denied"},
};

}  // namespace

std::string IoErrorMessage(int systemError) {
  for (const auto& row : kSystemErrorTexts) {
    if (row.SystemError == systemError) return row.Message;
  }
  return "I/O error " + std::to_string(systemError);
}

void RaiseIoError(int systemError) {
  throw saver::EInOutError(IoErrorMessage(systemError), systemError);
}

// Code 0 because a short transfer has no system error number to pass on.
void RaiseReadBeyondEnd() { throw saver::EInOutError("Read beyond end of file", 0); }

void RaiseDiskFull() { throw saver::EInOutError("Disk full", 0); }

}  // namespace container
