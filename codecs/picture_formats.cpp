/*
 * Looks up a file extension in kPictureFormats and builds the user's texts and the dialog pattern
 * from the same table. The two name lists first group the chosen rows by format and then join the
 * groups, while the pattern takes the rows one by one. A choice that accepts no row gives an empty
 * text.
 */
#include "codecs/picture_formats.h"

#include <vector>

#include "common/text_case.h"

namespace codecs {
namespace {

// Each chosen format once, in table order, with its extensions as named by the rows.
struct NamedFormat {
  std::string_view Name;
  std::vector<std::string_view> Extensions;
};

std::vector<NamedFormat> ChosenFormats(const PictureFormatChoice& chosen) {
  std::vector<NamedFormat> formats;
  for (const PictureFormatRow& row : kPictureFormats) {
    if (!chosen(row)) continue;
    // Only the last group is compared, so rows sharing a FormatName must stay adjacent in the
    // table: a second "JPEG" row placed after ".bmp" would list JPEG twice.
    if (formats.empty() || formats.back().Name != row.FormatName) formats.push_back({row.FormatName, {}});
    formats.back().Extensions.push_back(row.Extension);
  }
  return formats;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view lastJoin) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // With two parts only lastJoin appears, with one part no separator at all.
    if (i > 0) text.append(i + 1 == parts.size() ? lastJoin : std::string_view(", "));
    text.append(parts[i]);
  }
  return text;
}

}  // namespace

// Only the argument is lowercased, so a table row with a capital letter would never match. The
// returned pointer refers to the static table and stays valid.
const PictureFormatRow* PictureFormatOfExtension(std::string_view extension) {
  const std::string key = saver::Lowercase(extension);
  for (const PictureFormatRow& row : kPictureFormats) {
    if (key == row.Extension) return &row;
  }
  return nullptr;
}

std::string PictureFormatNames(const PictureFormatChoice& chosen, std::string_view lastJoin) {
  std::vector<std::string> names;
  for (const NamedFormat& format : ChosenFormats(chosen)) names.emplace_back(format.Name);
  return Joined(names, lastJoin);
}

std::string PictureFormatNamesWithExtensions(const PictureFormatChoice& chosen, std::string_view lastJoin) {
  std::vector<std::string> names;
  for (const NamedFormat& format : ChosenFormats(chosen)) {
    std::string name(format.Name);
    name.append(" (");
    for (std::size_t i = 0; i < format.Extensions.size(); ++i) {
      if (i > 0) name.append(", ");
      name.append(format.Extensions[i]);
    }
    names.push_back(name.append(")"));
  }
  return Joined(names, lastJoin);
}

std::string PictureFilePattern(const PictureFormatChoice& chosen) {
  std::string pattern;
  for (const PictureFormatRow& row : kPictureFormats) {
    if (!chosen(row)) continue;
    if (!pattern.empty()) pattern.append(";");
    pattern.append("*").append(row.Extension);
  }
  return pattern;
}

}  // namespace codecs
