/*
 * Turns a command line whose photos come from a list into one that names them itself, ready for
 * ParseMakerCommandLine. WithPhotosFromList reads the list once and puts its photos, then its "#="
 * options, between the command word and the remaining arguments. ListOptions collects those
 * options and has each parsed by itself first, so that an error can name the line of the list it
 * comes from.
 */
#include "maker/core/list_build.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "maker/core/list_spacing.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/core/option_table.h"
#include "maker/core/picture_list.h"
#include "maker/core/saver_settings.h"
#include "maker/core/text_paths.h"
#include "show_files/text_lines.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

// One "#=" line's option, parsed alone with stand-ins for what a build needs (a link target
// stands in for the one a caption needs, which another line may give).
void CheckAlone(const std::vector<std::string>& option, const std::string& where) {
  const std::string& name = option[0];
  // Another list, or the usage in place of a build, makes no sense inside a list.
  const MakerOption* row = FindMakerOption(name);
  if (name == "--help" || (row && !row->InList)) throw EMakerError(where + ": " + name + " cannot be given in a list");
  std::vector<std::string> arguments = {"build", "photo.jpg", "--title", "Title", "--link-target", "x"};
  arguments.insert(arguments.end(), option.begin(), option.end());
  BuildRequest parsed;
  try {
    parsed = ParseMakerCommandLine(arguments, "").Build;
  } catch (const UsageError& error) {
    throw EMakerError(where + ": " + error.what());
  }
  // A flag with something after it: the rest would be read as a photo.
  if (parsed.Photos.size() != 1) throw EMakerError(where + ": " + name + " takes no value, not \"" + option[1] + "\"");
}

std::string ReadListFile(const std::string& path) {
  std::ifstream file(PathFromText(path), std::ios::binary);
  if (!file) throw EMakerError("cannot read the list " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::vector<std::string>> ListOptions(const std::string& text, const std::string& fileName) {
  std::vector<std::vector<std::string>> options;
  const std::vector<std::string> rows = show_files::SplitLines(text);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const std::string row = Trimmed(rows[index]);
    if (!row.starts_with(kListOptionMark)) continue;
    // Rows of every kind count, from 1, so the number matches what an editor shows.
    const std::string where = fileName + " line " + std::to_string(index + 1);
    const std::string setting = Trimmed(row.substr(kListOptionMark.size()));
    // Only the first blank separates: "--title My Garden" becomes "--title" and "My Garden", so a
    // value with spaces needs no quotes, and quotes would stay part of it.
    const std::size_t space = setting.find_first_of(" \t");
    std::vector<std::string> option = {setting.substr(0, space)};
    if (space != std::string::npos) option.push_back(Trimmed(setting.substr(space)));
    if (!option[0].starts_with("--")) {
      throw EMakerError(where + ": a \"#=\" line holds one option of build and its value, such as "
                        "\"#= --title Garden\"; not \"" + setting + "\"");
    }
    CheckAlone(option, where);
    options.push_back(std::move(option));
  }
  return options;
}

std::vector<std::string> WithPhotosFromList(const std::vector<std::string>& arguments) {
  const std::string listPath = ListGivingThePhotos(arguments);
  // No list gives the photos, so the arguments go on unchanged.
  if (listPath.empty()) return arguments;
  const std::string text = ReadListFile(listPath);
  std::vector<std::string> expanded = {arguments.front()};
  // A relative path starts with a folder, so that a name beginning with "-" stays a photo.
  const fs::path listFolder = PathFromText(listPath).parent_path();
  const fs::path folder = listFolder.empty() ? fs::path(".") : listFolder;
  for (const PictureListLine& line : ParsePictureList(text, listPath)) {
    const fs::path photo = folder / PathFromText(line.Picture);
    // With an error code, status reports a missing file in its result instead of throwing, so the
    // refusals below can name the list's line.
    std::error_code error;
    const fs::file_status status = fs::status(photo, error);
    const std::string where = listPath + " line " + std::to_string(line.LineNumber) + ": " + TextFromPath(photo);
    if (fs::is_directory(status)) throw EMakerError(where + " is a folder; a list names its photos one a line");
    if (!fs::exists(status)) throw EMakerError(where + " is not there");
    expanded.push_back(TextFromPath(photo));
  }
  // Only the command word is there, so the list held no picture lines.
  if (expanded.size() == 1) throw EMakerError(listPath + " names no photos: one a line, PICTURE | STYLE | STEP | HOLD");
  for (const std::vector<std::string>& option : ListOptions(text, listPath)) {
    expanded.insert(expanded.end(), option.begin(), option.end());
  }
  // The caller's own arguments follow the list's options, so the parser meets them last. The
  // command word is left out here because it already stands in front.
  expanded.insert(expanded.end(), arguments.begin() + 1, arguments.end());
  return expanded;
}

}  // namespace maker
