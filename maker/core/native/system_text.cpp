// On POSIX systems a path is its bytes, and this system's names are UTF-8 already.

#include "maker/core/text_paths.h"

namespace maker {

std::string SystemPath(const std::string& text) { return text; }

std::string TextFromSystemPath(const std::string& systemPath) { return systemPath; }

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace maker
