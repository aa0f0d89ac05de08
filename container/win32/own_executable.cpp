/*
 * Asks Windows for the path of the process's main module, which a null module handle stands for.
 */
#include "container/own_executable.h"

#include <windows.h>

#include <string>

#include "container/io_error.h"

namespace container {

std::string OwnExecutablePath() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0) RaiseIoError(static_cast<int>(::GetLastError()));
  return std::string(path, length);
}

}  // namespace container
