#pragma once
// In a photo list, the spaces and tabs around a row, a field or an option's value do not count.

#include <string>

namespace maker {

// The text without the spaces and tabs at either end; empty when it holds nothing else.
inline std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace maker
