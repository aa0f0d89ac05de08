/*
 * Asks the kernel, through the /proc/self/exe link, which file is running.
 */
#include "container/own_executable.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "container/io_error.h"

namespace container {

std::string OwnExecutablePath() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) RaiseIoError(errno == ENOENT ? kErrorFileNotFound : kErrorAccessDenied);
  // readlink adds no terminator, so the returned length alone ends the path.
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace container
