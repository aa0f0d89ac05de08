#pragma once
// The maker keeps every path as UTF-8 text, on every system, because that is what its names,
// titles and messages are made of. These functions cross from that text to the file system.
//
// The C++ library of the Windows build reads a narrow std::filesystem::path neither as UTF-8
// nor as the user's code page, so every path is made from UTF-8 explicitly.

#include <filesystem>
#include <string>
#include <vector>

namespace maker {

std::filesystem::path PathFromText(const std::string& text);
std::string TextFromPath(const std::filesystem::path& path);

// The path as the narrow file functions take it (fopen, the container's file operations): the
// text itself natively, the user's code page on Windows. Raises EMakerError for a character
// that code page has no place for.
std::string SystemPath(const std::string& text);
// Back from such a path (the maker's own file, as the system names it) to UTF-8 text.
std::string TextFromSystemPath(const std::string& systemPath);

// The program's arguments as UTF-8 text: argv natively; on Windows the wide command line, so
// that a name outside the console's code page arrives intact. Console output is UTF-8 there too.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace maker
