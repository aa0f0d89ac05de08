/*
 * Turns a title into the file names of a build; a title of only dots, "...", is trimmed to nothing
 * and gives "Screensaver-Setup.exe".
 */
#include "maker/core/output_names.h"

#include "maker/core/picture_files.h"
#include "maker/core/text_encoding.h"

namespace maker {

std::string PlainFileName(const std::string& text) {
  std::string name = WindowsFileName(text);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.size() > 200) name.resize(200);
  return name.empty() ? "Screensaver" : name;
}

std::string ScreensaverFileName(const std::string& title) { return PlainFileName(ToWindowsFileName(title)) + ".scr"; }

// The name stays in UTF-8 here, while ScreensaverFileName converts the title first.
std::string DefaultOutputName(const std::string& title, bool screensaverOnly) {
  const std::string name = PlainFileName(title);
  return screensaverOnly ? name + ".scr" : name + "-Setup.exe";
}

}  // namespace maker
