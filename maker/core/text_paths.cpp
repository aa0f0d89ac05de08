/*
 * Converts between UTF-8 text and paths through char8_t strings, which std::filesystem takes as
 * UTF-8 on every system.
 */
#include "maker/core/text_paths.h"

namespace maker {

std::filesystem::path PathFromText(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextFromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace maker
