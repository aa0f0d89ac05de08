/*
 * Turns the words of a saver-maker command line into a command and, for build, a filled
 * BuildRequest. ParseMakerCommandLine settles the short commands itself and hands build to
 * ReadBuildArguments, which finds each option in the option table and lets its row write into the
 * request. Rules that span several options are checked once all words are read.
 * ListGivingThePhotos makes the same walk on a scratch request, so both agree on what counts as a
 * photo.
 */
#include "maker/core/maker_options.h"

#include "codecs/picture_formats.h"
#include "maker/core/option_table.h"

namespace maker {
namespace {

// The options of a build command line, read into build; false when it asks for the usage.
// What a build needs (pictures, a title) is checked by the caller.
bool ReadBuildArguments(const std::vector<std::string>& arguments, BuildRequest& build, GivenOptions& given) {
  // Starts at 1 because arguments[0] is the word "build".
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty word and a lone "-" count as photos, not options.
    if (argument.empty() || argument[0] != '-' || argument == "-") {
      build.Photos.push_back(argument);
      continue;
    }
    if (argument == "--help") return false;
    const MakerOption* option = FindMakerOption(argument);
    // A flag leaves the next word alone: in "--no-fit a.jpg" the photo is still a.jpg.
    if (option && option->IsFlag()) {
      option->Apply(*option, argument, "", build, given);
      continue;
    }
    if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
    // The next word is the value whatever it looks like, so "--title --help" sets a title and asks
    // for no usage.
    const std::string& value = arguments[++i];
    if (!option) throw UsageError("unknown option " + argument);
    option->Apply(*option, argument, value, build, given);
  }
  return true;
}

}  // namespace

MakerCommandLine ParseMakerCommandLine(const std::vector<std::string>& arguments,
                                       const std::string& defaultProgramFolder) {
  MakerCommandLine line;
  // The line's Command starts as Help, so returning it untouched asks for the usage.
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") return line;
  const std::string& command = arguments[0];
  if (command == "styles") {
    if (arguments.size() > 1) throw UsageError("styles takes no arguments");
    line.Command = MakerCommand::Styles;
    return line;
  }
  if (command == "list") {
    if (arguments.size() != 2) throw UsageError("list takes one file: saver-maker list FILE");
    line.Command = MakerCommand::List;
    line.ListedFile = arguments[1];
    return line;
  }
  if (command != "build") throw UsageError("unknown command \"" + command + "\"; the commands are build, list, styles");

  line.Command = MakerCommand::Build;
  BuildRequest& build = line.Build;
  build.ProgramFolder = defaultProgramFolder;
  GivenOptions given;
  if (!ReadBuildArguments(arguments, build, given)) {
    // The request may be half filled here; only Command counts.
    line.Command = MakerCommand::Help;
    return line;
  }
  CheckWholeRequest(build, given);
  FinishRequest(build);
  return line;
}

// CheckWholeRequest is left out on purpose: a title may still come from the list's own "#=" lines.
std::string ListGivingThePhotos(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != "build") return "";
  BuildRequest build;
  GivenOptions given;
  if (!ReadBuildArguments(arguments, build, given)) return "";
  // With --list given twice the later path stands, since its row assigns.
  return build.Photos.empty() ? build.ListPath : "";
}

std::string MakerUsage(const std::string& defaultProgramFolder) {
  return "saver-maker: makes a picture screensaver and the setup program that installs it.\n"
         "\n"
         "  saver-maker build PHOTOS... --title TEXT [--out FILE] [options]\n"
         "  saver-maker build --list FILE [options]   the photos and options the list names\n"
         "  saver-maker list FILE     what a setup program or screensaver carries\n"
         "  saver-maker styles        the 128 transition styles by number and name\n"
         "\n"
         "PHOTOS are " + codecs::PictureFormatNames(codecs::ReadByThisBuild, " and ") +
         " files, or folders of them (taken in natural name order).\n"
         "Every picture is decoded before anything is written.\n"
         "\n"
         "Options of build:\n" +
         OptionUsage(defaultProgramFolder) +
         "\n"
         "Example:\n"
         "  saver-maker build ~/Pictures/Garden --title Garden --out Garden-Setup.exe\n";
}

}  // namespace maker
