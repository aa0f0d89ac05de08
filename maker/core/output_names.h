#pragma once
// The names a build gives its files when it is told none: the screensaver after its title, and
// the setup program (or the screensaver alone) beside it.

#include <string>

namespace maker {

// A plain file name made from text (the maker's UTF-8): characters a Windows file name cannot
// hold become "_", trailing dots and blanks go (the Windows file system drops them), and a
// name left empty is "Screensaver".
std::string PlainFileName(const std::string& text);

// The carried screensaver's name: the plain name of the title in the Windows code page, ".scr".
std::string ScreensaverFileName(const std::string& title);

// The output of a build given no name for it: TITLE-Setup.exe, or TITLE.scr for the
// screensaver alone, TITLE being the title's plain name.
std::string DefaultOutputName(const std::string& title, bool screensaverOnly);

}  // namespace maker
