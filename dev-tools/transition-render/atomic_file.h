#pragma once
// Writing a file so that it appears whole or not at all.

#include <functional>
#include <string>

namespace render {

// Calls write with a temporary name in path's folder, then renames the result to path. When
// write or the rename fails, the temporary file is removed and the error goes on.
void WriteFileAtomically(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write);

}  // namespace render
