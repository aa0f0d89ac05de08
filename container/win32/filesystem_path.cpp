/*
 * Decodes the path from the system's ANSI code page into UTF-16, measuring first and converting
 * second.
 */
#include "container/filesystem_path.h"

#include <windows.h>

namespace container {

std::filesystem::path FileSystemPath(const std::string& path) {
  // MultiByteToWideChar rejects a length of zero.
  if (path.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
  return wide;
}

}  // namespace container
