#pragma once
// Case in the names and words the programs compare: ASCII letters only, as the system compares
// file names and the options compare keywords.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace saver {

inline std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace saver
