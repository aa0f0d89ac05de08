#pragma once
// The program's arguments, split from the command line as the window library splits it:
// arguments are separated by blanks and control characters (every character up to " "),
// double quotes group blanks into one argument and are removed, and two adjacent double
// quotes with nothing between them are skipped as if absent.

#include <string>
#include <vector>

#include "platform/operating_system.h"

namespace platform {

// Every argument of commandLine, the program's name (argument 0) included.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The number of arguments after the program's name.
int ParamCount(OperatingSystem& system);
// Argument index; 0 is the program's name; beyond the last, an empty text.
std::string ParamStr(OperatingSystem& system, int index);

}  // namespace platform
