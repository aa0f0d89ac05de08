#include "maker/core/maker_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "common/text_case.h"
#include "maker/core/maker_error.h"
#include "maker/core/style_choice.h"

namespace maker {
namespace {

std::optional<long long> WholeNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int NumberIn(const std::string& text, const std::string& option, long long low, long long high) {
  const auto value = WholeNumber(text);
  if (!value || *value < low || *value > high) {
    throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not \"" + text + "\"");
  }
  return static_cast<int>(*value);
}

// "WxH" with both sides from 1 to high.
std::pair<int, int> SizeOf(const std::string& text, const std::string& option, int high) {
  const std::size_t x = text.find_first_of("xX");
  const auto width = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(0, x));
  const auto height = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > high || *height > high) {
    throw UsageError(option + " takes a size WIDTHxHEIGHT, each side from 1 to " + std::to_string(high) +
                     " pixels, such as 1920x1080, not \"" + text + "\"");
  }
  return {static_cast<int>(*width), static_cast<int>(*height)};
}

// A word of a choice field's choices, stored as its value.
int ChoiceOption(const std::string& text, const std::string& option, const show_files::Field& field) {
  if (const show_files::FieldChoice* choice = show_files::ChoiceByWord(field, text)) {
    return show_files::NumberOf(choice->Value);
  }
  std::string words;
  for (const show_files::FieldChoice& choice : field.Choices)
    words += (words.empty() ? "" : ", ") + std::string(choice.Word);
  throw UsageError(option + " takes one of " + words + "; not \"" + text + "\"");
}

std::string StyleOption(const std::string& text) {
  try {
    return ChooseStyle(text);
  } catch (const EMakerError& error) {
    throw UsageError(std::string("--style: ") + error.what());
  }
}

// ", else FOLDER/NAME" for the usage, where a build folder is looked in.
std::string OrElseIn(const std::string& folder, const std::string& name) {
  return folder.empty() ? "" : ", else " + folder + "/" + name;
}

// The options of a build command line, read into build; false when it asks for the usage.
// What a build needs (pictures, a title) is checked by the caller.
bool ReadBuildArguments(const std::vector<std::string>& arguments, BuildOptions& build, bool& titleGiven,
                        bool& linkTargetGiven) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.empty() || argument[0] != '-' || argument == "-") {
      build.photos.push_back(argument);
      continue;
    }
    if (argument == "--help") return false;
    auto flag = [&](const char* name) { return argument == name; };
    if (flag("--no-stretch")) {
      build.settings.StretchPictures = false;
      continue;
    }
    if (flag("--no-fine-stretch")) {
      build.settings.FineStretch = false;
      continue;
    }
    if (flag("--no-fit")) {
      build.pictures.fit.reset();
      continue;
    }
    if (flag("--scr-only")) {
      build.screensaverOnly = true;
      continue;
    }
    if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
    const std::string& value = arguments[++i];
    if (flag("--title")) {
      build.settings.Title = value;
      titleGiven = true;
    } else if (flag("--out")) {
      build.output = value;
    } else if (flag("--style")) {
      build.defaults.TransitionStyle = StyleOption(value);
    } else if (flag("--step")) {
      build.defaults.StepSize = NumberIn(value, argument, 1, 100);
    } else if (flag("--hold")) {
      build.defaults.HoldSeconds = NumberIn(value, argument, 0, 2147483);  // the show counts milliseconds
    } else if (flag("--list")) {
      build.listPath = value;
    } else if (flag("--link-caption")) {
      build.settings.LinkCaption = value;
    } else if (flag("--link-target")) {
      build.settings.LinkTarget = value;
      linkTargetGiven = true;
    } else if (flag("--link-colors") || flag("--link-colours")) {
      const std::size_t comma = value.find(',');
      if (comma == std::string::npos) {
        throw UsageError(argument + " takes two colours, TEXT,PANEL, such as white,black");
      }
      build.settings.LinkTextColor = ParseColor(value.substr(0, comma), argument);
      build.settings.LinkPanelColor = ParseColor(value.substr(comma + 1), argument);
    } else if (flag("--background")) {
      build.settings.BackgroundColor = ParseColor(value, argument);
    } else if (flag("--resolution")) {
      const auto [width, height] = SizeOf(value, argument, 65535);
      build.settings.ChangeResolution = true;
      build.settings.ResolutionWidth = width;
      build.settings.ResolutionHeight = height;
    } else if (flag("--monitors")) {
      build.settings.Monitors = ChoiceOption(value, argument, show_files::saver_dat::Monitors);
    } else if (flag("--order")) {
      build.settings.Order = ChoiceOption(value, argument, show_files::saver_dat::Order);
    } else if (flag("--about")) {
      build.aboutPath = value;
    } else if (flag("--preview")) {
      build.previewPath = value;
    } else if (flag("--fit")) {
      const auto [width, height] = SizeOf(value, argument, 16384);
      build.pictures.fit = FitSize{width, height};
    } else if (flag("--quality")) {
      build.pictures.quality = NumberIn(value, argument, 1, 100);
    } else if (flag("--setup-program")) {
      build.setupProgram = value;
    } else if (flag("--screensaver-program")) {
      build.screensaverProgram = value;
    } else {
      throw UsageError("unknown option " + argument);
    }
  }
  return true;
}

}  // namespace

int ParseColor(const std::string& text, const std::string& option) {
  static const std::map<std::string, int> kNames = {{"black", 0},        {"white", 0xFFFFFF}, {"red", 0x0000FF},
                                                    {"green", 0x008000}, {"blue", 0xFF0000},  {"gray", 0x808080},
                                                    {"grey", 0x808080},  {"navy", 0x800000}, {"silver", 0xC0C0C0}};
  const std::string lower = saver::Lowercase(text);
  if (const auto named = kNames.find(lower); named != kNames.end()) return named->second;
  if (text.size() == 7 && text[0] == '#' &&
      std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); })) {
    const int rgb = std::stoi(text.substr(1), nullptr, 16);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);  // stored with red in the low byte
  }
  if (const auto value = WholeNumber(text); value && *value >= 0 && *value <= 0xFFFFFF) return static_cast<int>(*value);
  throw UsageError(option + " takes a colour as #RRGGBB (#FF0000 is red), a number 0 to 16777215 with red in the "
                   "low byte, or black, white, red, green, blue, gray, navy, silver; not \"" + text + "\"");
}

MakerCommandLine ParseMakerCommandLine(const std::vector<std::string>& arguments,
                                       const std::string& defaultProgramFolder) {
  MakerCommandLine line;
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") return line;
  const std::string& command = arguments[0];
  if (command == "styles") {
    if (arguments.size() > 1) throw UsageError("styles takes no arguments");
    line.command = MakerCommand::Styles;
    return line;
  }
  if (command == "list") {
    if (arguments.size() != 2) throw UsageError("list takes one file: saver-maker list FILE");
    line.command = MakerCommand::List;
    line.listedFile = arguments[1];
    return line;
  }
  if (command != "build") throw UsageError("unknown command \"" + command + "\"; the commands are build, list, styles");

  line.command = MakerCommand::Build;
  BuildOptions& build = line.build;
  build.programFolder = defaultProgramFolder;
  bool titleGiven = false, linkTargetGiven = false;
  if (!ReadBuildArguments(arguments, build, titleGiven, linkTargetGiven)) {
    line.command = MakerCommand::Help;
    return line;
  }
  if (build.photos.empty()) throw UsageError("no pictures given: name picture files or folders of them");
  if (!titleGiven || build.settings.Title.empty()) throw UsageError("--title TEXT is needed: the screensaver's name");
  if (!build.settings.LinkCaption.empty() && !linkTargetGiven) {
    throw UsageError("--link-caption needs --link-target URL: the link opens nothing without one");
  }
  const int background = build.settings.BackgroundColor;
  build.pictures.background = {static_cast<std::uint8_t>(background & 0xFF),
                               static_cast<std::uint8_t>((background >> 8) & 0xFF),
                               static_cast<std::uint8_t>((background >> 16) & 0xFF)};
  return line;
}

std::string ListGivingThePhotos(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != "build") return "";
  BuildOptions build;
  bool titleGiven = false, linkTargetGiven = false;
  if (!ReadBuildArguments(arguments, build, titleGiven, linkTargetGiven)) return "";
  return build.photos.empty() ? build.listPath : "";
}

std::string MakerUsage(const std::string& defaultProgramFolder) {
  return "saver-maker: makes a picture screensaver and the setup program that installs it.\n"
         "\n"
         "  saver-maker build PHOTOS... --title TEXT [--out FILE] [options]\n"
         "  saver-maker build --list FILE [options]   the photos and options the list names\n"
         "  saver-maker list FILE     what a setup program or screensaver carries\n"
         "  saver-maker styles        the 128 transition styles by number and name\n"
         "\n"
         "PHOTOS are JPEG, BMP and PNG files, or folders of them (taken in natural name order).\n"
         "Every picture is decoded before anything is written.\n"
         "\n"
         "Options of build:\n"
         "  --title TEXT              the screensaver's name (its file is TEXT.scr); needed\n"
         "  --out FILE                the setup program to write (default: TITLE-Setup.exe, or\n"
         "                            TITLE.scr with --scr-only)\n"
         "  --style NAME|NUMBER|Random  the transition of every picture (default:\n"
         "                            \"Appear and Contract to middle\"); the first picture always\n"
         "                            comes in with \"Swap\" when the show starts\n"
         "  --step N                  progress per animation step, 1 to 100 (default 22)\n"
         "  --hold SECONDS            how long each picture stays (default 2; 0: for good)\n"
         "  --list FILE               per-picture settings, one line a picture:\n"
         "                              PICTURE | STYLE | STEP | HOLD\n"
         "                            PICTURE is the file name as given; an empty or left-out\n"
         "                            field keeps the default; lines starting with # are notes.\n"
         "                            Without PHOTOS the list's lines name them (a relative path\n"
         "                            from the list's folder), and its lines \"#= OPTION VALUE\"\n"
         "                            give options of build; those on the command line win\n"
         "  --link-caption TEXT --link-target URL   the about window's link\n"
         "  --link-colors TEXT,PANEL  the link's colours (default white,black)\n"
         "  --background COLOR        where no picture covers the screen (default black);\n"
         "                            #RRGGBB, a name, or the stored number\n"
         "  --no-stretch              show pictures at their own size, not scaled to the screen\n"
         "  --no-fine-stretch         scale with the plain filter instead of the smooth one\n"
         "  --resolution WxH          switch the display to W x H while the show runs\n"
         "  --monitors all|primary    show on every monitor (default), or on the primary one with\n"
         "                            the others black\n"
         "  --order first|continue|shuffle  where a start begins: always at the first picture,\n"
         "                            after the picture the last start showed (default), or\n"
         "                            every picture once in a random order, going on between starts\n"
         "  --about about.bmp         the about window's picture (BMP)\n"
         "  --preview preview.bmp     the preview's picture (BMP)\n"
         "  --fit WxH                 scale larger pictures down to fit (default 3840x2160) and\n"
         "                            carry them as JPEG; smaller ones are carried as they are\n"
         "  --no-fit                  carry every picture at its own size\n"
         "  --quality Q               JPEG quality of scaled and PNG pictures, 1 to 100 (default 90)\n"
         "  --scr-only                write the screensaver alone, without the setup program\n"
         "  --setup-program FILE      the bare setup program (default: the one this maker carries" +
         OrElseIn(defaultProgramFolder, "Setup.exe") + ")\n"
         "  --screensaver-program FILE  the bare screensaver (default: the one this maker carries" +
         OrElseIn(defaultProgramFolder, "Saver.scr") + ")\n"
         "\n"
         "Example:\n"
         "  saver-maker build ~/Pictures/Garden --title Garden --out Garden-Setup.exe\n";
}

}  // namespace maker
