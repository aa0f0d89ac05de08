#pragma once
// A path as the container's file operations take it (the system's narrow encoding: the bytes
// themselves natively, the user's code page on Windows) for std::filesystem, whose narrow
// paths the Windows build's C++ library reads in neither.

#include <filesystem>
#include <string>

namespace container {

std::filesystem::path FileSystemPath(const std::string& path);

}  // namespace container
