#pragma once
// Where the screensaver's carried files live while it runs: the temporary folder as the system
// reports it, followed by "$". Every unpacked file and the file list are TempPrefix + a name.

#include <string>

#include "platform/operating_system.h"

namespace screensaver {

// The file list's name as the unpacking writes it, and as the windows open it (the file
// system ignores case, so both name the same file).
inline constexpr char kFileListName[] = "filelist.tmp";
inline constexpr char kFileListOpenName[] = "FileList.tmp";

// GetTempPathA (a buffer of 260 characters) followed by "$".
std::string TempPrefix(platform::OperatingSystem& system);

}  // namespace screensaver
