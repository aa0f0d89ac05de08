#pragma once
// A --list file as the whole of a build: its "#=" lines carry options of build, and when the
// command line names no photos, its picture lines name them.

#include <string>
#include <string_view>
#include <vector>

namespace maker {

// Starts a list line that carries one option of build with its value, as "#= --title Garden".
// Older readers take such a line for a note.
inline constexpr std::string_view kListOptionMark = "#=";

// The options on the list's "#=" lines in the order of the lines, each with its value if it
// takes one. Each line is checked alone so that a fault names its line: raises EMakerError
// "FILE line N: reason".
std::vector<std::vector<std::string>> ListOptions(const std::string& text, const std::string& fileName);

// A build command line that names no photos but a --list file, with the photos of the list's
// picture lines (a relative path from the list's folder), in the list's order, and the
// options of its "#=" lines before the command line's own, so that those win. Any other
// command line comes back as it is. Raises EMakerError naming the list file, and the line,
// when the list cannot be read, holds a bad "#=" line or names a photo that is not there;
// UsageError for a malformed command line.
std::vector<std::string> WithPhotosFromList(const std::vector<std::string>& arguments);

}  // namespace maker
