#pragma once
// The lines of the text files a screensaver carries and the maker reads and writes (saver.dat,
// saver.pic, the file list, the photo lists): how a line ends when written, and how a text is
// read back into lines.

#include <string>
#include <string_view>
#include <vector>

namespace show_files {

inline constexpr std::string_view kLineEnd = "\r\n";

// The lines of text, their ends removed. CR LF, a lone CR and a lone LF each end a line, as
// files edited on any system may have them; a last line without an end still counts, and an
// empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace show_files
