/*
 * Hands the path's bytes to std::filesystem as they are, without any conversion.
 */
#include "container/filesystem_path.h"

namespace container {

std::filesystem::path FileSystemPath(const std::string& path) { return path; }

}  // namespace container
