/*
 * Turns the command line into RenderOptions in two stages. The first splits the arguments into a
 * map of names and values, checking them against the option table, and the second converts each
 * value and checks how the options fit together. Each problem is reported by throwing UsageError
 * at the first one found, so a returned result has passed all the checks. Pictures and folders are
 * not touched here, only their names are taken over.
 */
#include "dev-tools/transition-render/render_options.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <map>
#include <optional>

#include "common/text_case.h"
#include "transition/show_style.h"

namespace render {
namespace {

// Used when neither --progress nor --sheet is given.
const std::vector<int> DefaultProgresses = {0, 1, 10, 25, 33, 50, 66, 75, 90, 99, 100};
// A contact sheet shows one moment of every style; half way shows most about each.
constexpr int DefaultSheetProgress = 50;

// Says whether an option must be followed by a value, which is all the splitting stage needs to
// know about it.
struct OptionRow {
  const char* Name;
  bool TakesValue;
};

// A name without a row here is refused as unknown, so a new option needs a row as well as its
// handling in ParseRenderOptions.
const OptionRow Options[] = {
    {"--old", true},      {"--new", true},   {"--step", true},    {"--style", true},
    {"--progress", true}, {"--seed", true},  {"--out-dir", true}, {"--sheet", true},
    {"--help", false},
};

// Returns a pointer into the static table, or null for a name that is not in it.
const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : Options) {
    if (name == row.Name) return &row;
  }
  return nullptr;
}

// A whole decimal number without sign or spaces, within low..high.
std::int64_t ParseNumber(const std::string& text, std::int64_t low, std::int64_t high, const std::string& what) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars would accept a leading minus, so the digits are checked separately and "-5" is
  // reported as not a whole number. The cast is needed because std::isdigit is undefined for
  // negative char values.
  const bool allDigits = !text.empty() && std::all_of(first, last, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  const auto [end, error] = std::from_chars(first, last, value);
  // An overflow is let through here on purpose of the message: a long row of digits is still a
  // whole number and is reported as out of range below.
  if (!allDigits || (error != std::errc() && error != std::errc::result_out_of_range) || end != last) {
    throw UsageError(what + " \"" + text + "\" is not a whole number");
  }
  // The overflow must be tested as well as the value, because std::from_chars leaves value at 0
  // when the number does not fit. Twenty nines would otherwise pass as 0 wherever 0 is allowed.
  if (error == std::errc::result_out_of_range || value < low || value > high) {
    throw UsageError(what + " " + text + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
  }
  return value;
}

// "N[,N...]": numbers in low..high; a number given twice is kept once, at its first place.
std::vector<int> ParseNumberList(const std::string& text, int low, int high, const std::string& what) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Catches an empty text, a doubled comma and a trailing one: for "5," the second round starts
    // at the end of the text and gets an empty item.
    if (item.empty()) throw UsageError("empty entry in the " + what + " list \"" + text + "\"");
    const int number = static_cast<int>(ParseNumber(item, low, high, what));
    // "3,1,3" becomes 3, 1. Dropping repeats avoids rendering the same frame file twice, and lets
    // "50,50" count as the single progress a sheet needs.
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

std::vector<int> ParseStyles(const std::string& text) {
  if (text == "all") {
    std::vector<int> all(transition::StyleCount);
    // The numbers run from 0 without holes, so the index is also the style.
    for (int style = 0; style < transition::StyleCount; ++style) all[style] = style;
    return all;
  }
  return ParseNumberList(text, 0, transition::StyleCount - 1, "style");
}

bool EndsWithPng(const std::string& path) {
  // Without this test, size() - 4 would wrap round for a shorter name and substr would throw.
  if (path.size() < 4) return false;
  return saver::Lowercase(path.substr(path.size() - 4)) == ".png";
}

// Splits "--name=value" and "--name value" into name and value, refusing repeats.
std::map<std::string, std::string> CollectOptions(const std::vector<std::string>& arguments) {
  std::map<std::string, std::string> given;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    std::string name = arguments[index];
    std::optional<std::string> value;
    // Only arguments that begin with "--" are split, and at the first equals sign, so
    // "--old=a=b.bmp" gives the value "a=b.bmp".
    if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.erase(equals);
    }
    const OptionRow* option = FindOption(name);
    if (option == nullptr) {
      throw UsageError(name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument \"" + name + "\"");
    }
    // Checked after the split, so "--step 4 --step=5" is caught as a repeat although the two are
    // written differently.
    if (given.count(name) != 0) throw UsageError(name + " is given more than once");
    if (!option->TakesValue) {
      if (value) throw UsageError(name + " takes no value");
      // The empty string only marks the option as present; the lookup later tests for the entry,
      // not its text.
      given[name] = "";
      continue;
    }
    if (!value) {
      if (index + 1 >= arguments.size()) throw UsageError(name + " needs a value");
      // The next argument is taken whatever it looks like, so a file name that begins with dashes
      // can be given this way. The increment keeps it from being read as an option.
      value = arguments[++index];
    }
    // Covers both "--old=" and an empty argument after the name, so the later code can rely on
    // stored values having text.
    if (value->empty()) throw UsageError(name + " needs a value");
    given[name] = *value;
  }
  return given;
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments) {
  const std::map<std::string, std::string> given = CollectOptions(arguments);
  // Returns a pointer into the map, or null when the option was not given. The pointers stay valid
  // because the map is const and lives until the function returns.
  const auto value = [&given](const char* name) -> const std::string* {
    const auto found = given.find(name);
    return found == given.end() ? nullptr : &found->second;
  };

  RenderOptions options;
  // Help is answered before the required options are checked, so it works alone. The splitting
  // stage has already run, so an unknown option beside it is still an error.
  if (value("--help")) {
    options.Help = true;
    return options;
  }

  const std::string* oldPath = value("--old");
  const std::string* newPath = value("--new");
  if (!oldPath) throw UsageError("--old is required: the picture the transition starts from");
  if (!newPath) throw UsageError("--new is required: the picture the transition brings in");
  options.OldPath = *oldPath;
  options.NewPath = *newPath;

  if (const std::string* text = value("--step")) options.Step = static_cast<int>(ParseNumber(*text, 1, 100, "step"));
  options.Styles = ParseStyles(value("--style") ? *value("--style") : "all");
  if (const std::string* text = value("--seed")) {
    // ParseNumber works in 64 bits, so the whole unsigned 32-bit range can be checked before the
    // cast.
    options.Seed = static_cast<std::uint32_t>(ParseNumber(*text, 0, UINT32_MAX, "seed"));
  }
  if (const std::string* text = value("--out-dir")) options.OutDir = *text;
  if (const std::string* text = value("--sheet")) {
    if (!EndsWithPng(*text)) throw UsageError("the contact sheet is a PNG file: its name must end in .png");
    options.SheetPath = *text;
  }

  const std::string* progressText = value("--progress");
  if (progressText) {
    options.Progresses = ParseNumberList(*progressText, 0, 100, "progress");
  } else {
    // The default depends on the sheet, so this has to come after --sheet has been read.
    options.Progresses = options.SheetPath.empty() ? DefaultProgresses : std::vector<int>{DefaultSheetProgress};
  }

  // At least one output is needed; both may be given, and the frames then go to files and tiles in
  // the same run.
  if (options.SheetPath.empty() && options.OutDir.empty()) {
    throw UsageError("--out-dir is required (or --sheet for a contact sheet)");
  }
  // Tests the finished list, after defaults and dropped repeats: "--sheet a.png --progress 25,50"
  // is refused, and a sheet without --progress passes with its one default.
  if (!options.SheetPath.empty() && options.Progresses.size() != 1) {
    throw UsageError("a contact sheet shows one progress: give --progress with a single value");
  }
  return options;
}

// Limits and defaults are written out by hand in this text, so a change to DefaultProgresses,
// DefaultSheetProgress or a range in ParseRenderOptions has to be repeated here.
std::string UsageText() {
  return "Usage: transition-render --old OLD --new NEW [--step S] [--style N[,N...]|all]\n"
         "                         [--progress P[,P...]] [--seed K] --out-dir DIR\n"
         "       transition-render --old OLD --new NEW [--style ...] [--progress P] --sheet FILE.png\n"
         "\n"
         "Renders frames of the transitions from OLD to NEW (BMP or JPEG files). The frame has the\n"
         "size of NEW; OLD is stretched to it when the sizes differ.\n"
         "\n"
         "  --old OLD           picture shown before the transition\n"
         "  --new NEW           picture the transition brings in\n"
         "  --step S            progress added per animation step, 1..100 (default 4); the bar\n"
         "                      styles use it to decide when a bar is complete\n"
         "  --style LIST        style numbers 0..127, separated by commas, or all (default all)\n"
         "  --progress LIST     progress values 0..100, separated by commas\n"
         "                      (default 0,1,10,25,33,50,66,75,90,99,100; 50 for --sheet)\n"
         "  --seed K            seed of the random generator, set again before every frame, so\n"
         "                      the random styles repeat from run to run (default 1)\n"
         "  --out-dir DIR       writes DIR/SSS-PPP.bmp (style, progress) for every frame, 24-bit BMP;\n"
         "                      the folder is made when it does not exist\n"
         "  --sheet FILE.png    writes one contact sheet of the chosen styles at one progress,\n"
         "                      16 labelled tiles a row, in style order\n"
         "  --help              prints this text\n"
         "\n"
         "Exit status: 0 on success, 2 for a bad command line, 1 when a picture cannot be read or\n"
         "a file cannot be written. Every file appears whole or not at all.\n";
}

}  // namespace render
