#pragma once
// Which files the maker takes as pictures, and the names they are carried under.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codecs/picture_formats.h"

namespace maker {

// The row of the format the file's extension names (any case, codecs/picture_formats.h),
// whether this build reads it or not; nullptr for other files.
const codecs::PictureFormatRow* FormatOfPictureFile(std::string_view path);

struct CollectedFiles {
  std::vector<std::string> Pictures;  // in the order given, each folder in natural name order
  std::vector<std::string> Skipped;   // files in folders that are no pictures, for a note
};

// The pictures among paths, which name files or folders. A file that is named directly must be
// a picture by its extension; a missing path or such a file raises EMakerError.
CollectedFiles CollectPictureFiles(const std::vector<std::string>& paths);

// "photo2.jpg" before "photo10.jpg": runs of digits compare by their value, the rest by
// character, ignoring case.
bool NaturalNameLess(std::string_view a, std::string_view b);

// The name with "_" for every character a Windows file name cannot hold.
std::string WindowsFileName(std::string name);

// Gives every name a form the screensaver loads and the Windows file system keeps apart: a
// character a Windows file name cannot hold becomes "_", and where two names (or a name and
// one of reserved, the carried settings files) differ only by case, "-2", "-3", ... is put
// before the extension of the later one.
std::vector<std::string> MakeNamesUnique(const std::vector<std::string>& names,
                                         const std::vector<std::string>& reserved);

}  // namespace maker
