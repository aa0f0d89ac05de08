#pragma once
// The error classes of the system. The class says the kind; what() is the text the user sees.
// They live below every layer so that the container reader and the picture loaders can raise
// the same errors that the window library reports.

#include <stdexcept>
#include <string>

namespace saver {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation, with the system's error number (0 for a short read or write).
class EInOutError : public Exception {
 public:
  EInOutError(const std::string& message, int errorCode) : Exception(message), FErrorCode(errorCode) {}
  int ErrorCode() const { return FErrorCode; }

 private:
  int FErrorCode;
};

class EOutOfMemory : public Exception {
 public:
  EOutOfMemory() : Exception("Out of memory") {}
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EStringListError : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};
// A picture that cannot be read: unknown kind, corrupt, truncated or too large.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
// A failed operating-system call outside file input and output.
class EOSError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace saver
