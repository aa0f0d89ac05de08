#pragma once
// A disk that fills up: while a FileSizeLimit lives, no file of this process grows beyond the
// given size. A write that crosses the limit writes what fits and the next one fails with
// EFBIG, as a write to a full disk fails half way. The signal the system would send for it is
// ignored meanwhile.

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace test_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &FPrevious);
    rlimit limited = FPrevious;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    FPreviousHandler = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FPrevious);
    ::signal(SIGXFSZ, FPreviousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit FPrevious{};
  sighandler_t FPreviousHandler = SIG_DFL;
};

}  // namespace test_support
