#pragma once
// The programs keep text in single bytes of the Windows code page (Windows-1252 on the
// systems they are made for); this machine's names and arguments are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace maker {

// The text in Windows-1252; none when it holds a character that code page lacks or is no
// valid UTF-8. Text in plain ASCII comes back unchanged.
std::optional<std::string> ToWindowsText(std::string_view utf8);

// The same for a file name: a character the code page lacks becomes "_".
std::string ToWindowsFileName(std::string_view utf8);

// The same for a text that is shown as well as the code page can (a photo's own description):
// a character it lacks becomes "?".
std::string ToWindowsTextShown(std::string_view utf8);

// Windows-1252 text for this machine's terminal; bytes the code page leaves undefined show as "?".
std::string FromWindowsText(std::string_view windows);

}  // namespace maker
