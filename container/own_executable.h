#pragma once
// The path of the running program's own executable file, which carries its container.

#include <string>

namespace container {

std::string OwnExecutablePath();

}  // namespace container
