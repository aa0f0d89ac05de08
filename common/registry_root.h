#pragma once
// The project's key under the current user's registry: every program that keeps something
// between runs keeps it in a key of its own below this one.

#include <string>
#include <string_view>

namespace saver {

inline constexpr std::string_view kRegistryRoot = "Software\\PictureSaver";

// The key named subkey under the project's key.
inline std::string RegistryKeyUnder(std::string_view subkey) {
  return std::string(kRegistryRoot) + "\\" + std::string(subkey);
}

}  // namespace saver
