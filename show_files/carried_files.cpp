/*
 * Splits paths into folder, name and extension, and sorts carried files into kinds by the first
 * matching row of kCarriedFileRules.
 */
#include "show_files/carried_files.h"

namespace show_files {

std::size_t FileNameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

std::string_view FileNameOf(std::string_view path) { return path.substr(FileNameStart(path)); }

std::string_view ExtensionOf(std::string_view path) {
  const std::size_t dot = path.find_last_of('.');
  // A dot before the file name belongs to a folder: in "C:\a.b\pic" the dot is at 4 and the name
  // starts at 7, so there is no extension.
  if (dot == std::string_view::npos || dot < FileNameStart(path)) return {};
  return path.substr(dot);
}

CarriedFile KindOfCarriedFile(std::string_view path, std::string_view namePrefix) {
  const std::string_view extension = ExtensionOf(path);
  const std::string_view fileName = FileNameOf(path);
  // substr stops at the end of a shorter name, which then just compares unequal; an empty prefix
  // matches every name.
  const bool prefixed = fileName.substr(0, namePrefix.size()) == namePrefix;
  const std::string_view carriedName = prefixed ? fileName.substr(namePrefix.size()) : std::string_view{};
  for (const CarriedFileRule& rule : kCarriedFileRules) {
    const bool extensionMatches = !rule.Extension.empty() && extension == rule.Extension;
    // Only the name rows need the prefix: given "$", "$about.bmp" is NotAPicture but a bare
    // "about.bmp" is a Picture.
    const bool nameMatches = !rule.Name.empty() && prefixed && carriedName == rule.Name;
    if (extensionMatches || nameMatches) return rule.Kind;
  }
  return CarriedFile::Picture;
}

}  // namespace show_files
